/*
 * Shows the print choices and applies just the printer while the dialog is open. The constructor
 * builds the controls, connects them to the handlers, fills the printer list and notes which
 * printer was current. A choice in that list goes straight to ReportPrinter, so done has to undo
 * it when the dialog is not accepted. Copies, collation and page choices stay in the controls. The
 * collation picture is drawn by PB1Paint from two hidden labels, according to the state of
 * CollateCB.
 */
#include "preview/TfrPrintForm.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <algorithm>
#include <functional>
#include <limits>

#include "document/TfrPrinter.h"
#include "platform/CodePage.h"
#include "platform/FormatSettings.h"
#include "platform/QuotedText.h"
#include "platform/printing/PlatformPrinter.h"
#include "platform/ui/ErrorMessage.h"
#include "platform/ui/FormFont.h"
#include "platform/ui/TfrSpeedButton.h"
#include "preview/FormControls.h"
#include "preview/PrintDialogPictures.h"

namespace fr {
namespace {

// A label placed at its corner that takes the size of its text.
QLabel* autoSizeLabel(QWidget* parent, const char* name, QPoint at) {
    // No size is set here: LoadCaptions calls adjustSize on these labels once they have their
    // text.
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->move(at);
    return label;
}

// The paint box: whatever its owner paints.
class PaintBox : public QWidget {
public:
    PaintBox(QWidget* parent, std::function<void()> paint)
        : QWidget(parent), paint_(std::move(paint)) {}

protected:
    // PB1Paint opens a QPainter on this widget, which Qt allows only during its paint event, so
    // the callback must run from here and not directly from a handler.
    void paintEvent(QPaintEvent*) override { paint_(); }

private:
    std::function<void()> paint_;
};

// The printer list's items: the printer glyph, then the name.
class PrinterItemDelegate : public QStyledItemDelegate {
public:
    PrinterItemDelegate(QObject* parent, const QLabel& image)
        : QStyledItemDelegate(parent), image_(image) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect& rect = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& palette = option.palette;
        painter->fillRect(rect, selected ? palette.highlight() : palette.base());
        painter->drawPixmap(QPoint(rect.left() + 2, rect.top()), image_.pixmap());
        painter->setPen(selected ? palette.highlightedText().color() : palette.text().color());
        painter->setFont(option.font);
        // The glyph starts 2 pixels in and is 18 wide, so it ends at 20; text from 24 leaves a gap
        // of 4.
        const QRect textRect(rect.left() + 24, rect.top() + 1, rect.width() - 24,
                             rect.height() - 1);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignTop, index.data().toString());
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The 24 added here matches the text offset in paint, so long names are not cut; 16 is the
        // height of the glyph's label.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 24, 16};
    }

private:
    // Held by reference and read at each paint, so the label must live as long as the delegate is
    // in use.
    const QLabel& image_;
};

// A fixed-size wrapping label whose text does not fit in the substitute face gets a smaller
// size of it rather than losing its last line.
void fitWrappedText(QLabel& label) {
    QFont font = label.font();
    // Stops at the first size that fits, or at 8 pixels even if the text is still too tall. With
    // an 11 pixel font it tries 10, 9 and 8 in turn. A font sized in points reports a pixel size
    // of -1 and is left alone.
    while (font.pixelSize() > 8 && label.heightForWidth(label.width()) > label.height()) {
        font.setPixelSize(font.pixelSize() - 1);
        label.setFont(font);
    }
}

}  // namespace

TfrPrintForm::TfrPrintForm(QWidget* parent) : QDialog(parent) {
    setObjectName("TfrPrintForm");
    setFont(formFont());
    setFixedSize(485, 226);

    GroupBox1 = placed<QGroupBox>(this, "GroupBox1", {4, 8, 477, 49});
    Label4 = autoSizeLabel(GroupBox1, "Label4", {8, 20});
    Image1 = placed<QLabel>(GroupBox1, "Image1", {48, 21, 18, 16});
    Image1->setPixmap(printerGlyph());
    // Hidden labels such as this one just hold a picture: the delegate and the list items take the
    // pixmap from it.
    Image1->hide();
    CB1 = placed<QComboBox>(GroupBox1, "CB1", {72, 17, 305, 22});
    // The delegate draws the rows of the opened list; the closed box shows the icon given to
    // addItem.
    CB1->setItemDelegate(new PrinterItemDelegate(CB1, *Image1));
    CB1->setIconSize(QSize(18, 16));
    Label4->setBuddy(CB1);
    PropButton = placed<QPushButton>(GroupBox1, "PropButton", {392, 17, 75, 22});

    GroupBox2 = placed<QGroupBox>(this, "GroupBox2", {4, 68, 265, 117});
    RB1 = placed<QRadioButton>(GroupBox2, "RB1", {8, 20, 77, 17});
    RB1->setChecked(true);
    RB2 = placed<QRadioButton>(GroupBox2, "RB2", {8, 40, 93, 17});
    RB3 = placed<QRadioButton>(GroupBox2, "RB3", {8, 60, 77, 17});
    E2 = placed<QLineEdit>(GroupBox2, "E2", {88, 58, 165, 21});
    Label2 = placed<QLabel>(GroupBox2, "Label2", {8, 82, 249, 29});
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    GroupBox3 = placed<QGroupBox>(this, "GroupBox3", {280, 68, 201, 117});
    Label1 = autoSizeLabel(GroupBox3, "Label1", {8, 24});
    E1 = placed<QLineEdit>(GroupBox3, "E1", {128, 20, 49, 21});
    E1->setText(QStringLiteral("1"));
    Label1->setBuddy(E1);
    // Over the right end of the copies field.
    Panel1 = placed<QFrame>(GroupBox3, "Panel1", {158, 22, 17, 17});
    Panel1->setFrameShape(QFrame::NoFrame);
    // Two buttons 8 pixels high with 1 pixel between them fill the panel's height of 17.
    frSpeedButton1 = placed<TfrSpeedButton>(Panel1, "frSpeedButton1", {0, 0, 17, 8});
    frSpeedButton1->setGlyph(spinArrowGlyph(true));
    frSpeedButton1->setSpacing(0);
    frSpeedButton2 = placed<TfrSpeedButton>(Panel1, "frSpeedButton2", {0, 9, 17, 8});
    frSpeedButton2->setGlyph(spinArrowGlyph(false));
    CollateImg = placed<QLabel>(GroupBox3, "CollateImg", {16, 52, 74, 53});
    CollateImg->setPixmap(collatedCopiesPicture());
    CollateImg->hide();
    NonCollateImg = placed<QLabel>(GroupBox3, "NonCollateImg", {8, 60, 92, 40});
    NonCollateImg->setPixmap(uncollatedCopiesPicture());
    NonCollateImg->hide();
    PB1 = new PaintBox(GroupBox3, [this] { PB1Paint(); });
    PB1->setObjectName("PB1");
    PB1->setGeometry(8, 52, 92, 53);
    CollateCB = placed<QCheckBox>(GroupBox3, "CollateCB", {112, 62, 17, 17});
    CollateCB->setChecked(true);
    Label3 = placed<QLabel>(GroupBox3, "Label3", {132, 64, 61, 41});
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label3->setBuddy(CollateCB);

    Label5 = autoSizeLabel(this, "Label5", {4, 200});
    CB2 = placed<QComboBox>(this, "CB2", {48, 196, 155, 21});
    Label5->setBuddy(CB2);
    Button1 = placed<QPushButton>(this, "Button1", {326, 196, 75, 25});
    Button1->setDefault(true);
    Button2 = placed<QPushButton>(this, "Button2", {406, 196, 75, 25});

    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // preselecting a row below does not select a printer.
    connect(CB1, &QComboBox::activated, this, [this] { guarded(this, [this] { CB1Click(); }); });
    connect(PropButton, &QPushButton::clicked, this,
            [this] { guarded(this, [this] { PropButtonClick(); }); });
    // Connected to clicked, which setChecked does not emit. E2Click can therefore check RB3
    // without RB3Click moving the focus again.
    connect(RB3, &QRadioButton::clicked, this, [this] { RB3Click(); });
    connect(frSpeedButton1, &TfrSpeedButton::clicked, this,
            [this] { guarded(this, [this] { frSpeedButton1Click(); }); });
    connect(frSpeedButton2, &TfrSpeedButton::clicked, this,
            [this] { guarded(this, [this] { frSpeedButton2Click(); }); });
    // Unlike clicked, toggled also reports changes made by code, so the picture follows when a
    // caller sets the box.
    connect(CollateCB, &QCheckBox::toggled, this, [this] { CollateCBClick(); });
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
    E2->installEventFilter(this);
    Label3->installEventFilter(this);

    const CodePage& codePage = CodePage::ansi();
    PlatformPrinter& printer = Printer();
    // Rows keep the order of the printer list, because CB1Click passes the row number on as the
    // printer index.
    for (const std::string& name : printer.printers().lines()) {
        CB1->addItem(QIcon(Image1->pixmap()), codePage.toUnicode(name));
    }
    CB1->setCurrentIndex(printer.printerIndex());
    // The index is taken from ReportPrinter when there is one, as done hands it back to that same
    // object.
    InitialPrinterIndex = ReportPrinter ? ReportPrinter->PrinterIndex() : printer.printerIndex();
    CollateCBClick();
    // Has to run before CB2 is moved, since it gives Label5 its width. A label 33 pixels wide at x
    // 4 puts the list at 4 + 33 + 11 = 48.
    LoadCaptions();
    CB2->setCurrentIndex(0);
    // The list follows the label's text, whatever its length.
    CB2->move(Label5->x() + Label5->width() + 11, CB2->y());
    E1->setFocus();
}

TfrPrintForm::~TfrPrintForm() = default;

void TfrPrintForm::LoadCaptions() {
    setWindowTitle(ResourceText(53040));
    GroupBox1->setTitle(ResourceText(53041));
    PropButton->setText(ResourceText(53042));
    GroupBox3->setTitle(ResourceText(53043));
    GroupBox2->setTitle(ResourceText(53044));
    RB1->setText(ResourceText(53045));
    RB2->setText(ResourceText(53046));
    RB3->setText(ResourceText(53047));
    Label2->setText(ResourceText(53048));
    Label4->setText(ResourceText(53049));
    Label1->setText(ResourceText(53050));
    Label3->setText(ResourceText(53051));
    Label5->setText(ResourceText(53052));
    Button1->setText(ResourceText(55000));
    Button2->setText(ResourceText(55001));
    for (QLabel* label : {Label4, Label1, Label5})
        label->adjustSize();
    // fitWrappedText can only shrink the font, so a repeated call starts again from the dialog's
    // own size.
    Label2->setFont(font());
    fitWrappedText(*Label2);
    // Emptied first, or a second call would list the entries twice; a choice made in the list is
    // lost.
    CB2->clear();
    CB2->addItems({ResourceText(53053), ResourceText(53054), ResourceText(53055)});
}

// QDialog's accept and reject both end here, and Escape and the close box go through reject, so
// this one override covers every way out.
void TfrPrintForm::done(int result) {
    // Restored on closing only: while open, the dialog also loses the activation to the
    // printer's settings dialog, which must see the printer chosen here.
    if (result != QDialog::Accepted && ReportPrinter) {
        guarded(this, [this] { ReportPrinter->SelectPrinterByIndex(InitialPrinterIndex); });
    }
    QDialog::done(result);
}

void TfrPrintForm::CB1Click() {
    if (ReportPrinter) ReportPrinter->SelectPrinterByIndex(CB1->currentIndex());
}

void TfrPrintForm::PropButtonClick() {
    if (ReportPrinter) ReportPrinter->EditPrinterProperties();
}

void TfrPrintForm::E2Click() {
    RB3->setChecked(true);
}

void TfrPrintForm::RB3Click() {
    E2->setFocus();
}

// Reads the number in E1, adds the step and writes it back. If the conversion throws, setText is
// not reached. The sum is taken in 64 bits, so 2147483647 plus 1 does not overflow and is cut back
// to 2147483647. Stepping down from 1 gives 0, which is shown as 1; stepping up from -5 gives -4,
// because the lower bound applies to down steps alone.
void TfrPrintForm::stepCopies(int step) {
    const CodePage& codePage = CodePage::ansi();
    const std::int64_t copies =
        DecodingQuotedText(
            codePage,
            [&] { return static_cast<std::int64_t>(StrToInt(codePage.fromUnicode(E1->text()))); }) +
        step;
    // Up has no bound but the integer's own; down stops at 1.
    const std::int64_t shown =
        step < 0 && copies <= 0
            ? 1
            : std::min<std::int64_t>(copies, std::numeric_limits<std::int32_t>::max());
    E1->setText(QString::number(shown));
}

void TfrPrintForm::frSpeedButton1Click() {
    stepCopies(1);
}

void TfrPrintForm::frSpeedButton2Click() {
    stepCopies(-1);
}

void TfrPrintForm::Label3Click() {
    CollateCB->toggle();
}

// Asks for a repaint; the drawing itself happens later, in PB1Paint.
void TfrPrintForm::CollateCBClick() {
    PB1->update();
}

// The offsets put each picture where its hidden label lies in the group box: CollateImg at (16,
// 52) less PB1's corner (8, 52) gives (8, 0), and NonCollateImg at (8, 60) gives (0, 8). The
// background is filled first, so nothing of the other picture remains.
void TfrPrintForm::PB1Paint() {
    QPainter painter(PB1);
    painter.fillRect(PB1->rect(), palette().color(QPalette::Button));
    if (CollateCB->isChecked()) {
        painter.drawPixmap(8, 0, CollateImg->pixmap());
    } else {
        painter.drawPixmap(0, 8, NonCollateImg->pixmap());
    }
}

// Stands in for signals that line edits and labels do not have. The focus event is passed on, so
// E2 still gets its cursor, while presses on Label3 end here.
bool TfrPrintForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == E2 && event->type() == QEvent::FocusIn) E2Click();
    // The second click of a double click comes as the double click: each click toggles.
    if (watched == Label3 && (event->type() == QEvent::MouseButtonPress ||
                              event->type() == QEvent::MouseButtonDblClick)) {
        Label3Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace fr
