/*
 * Builds a form from a printer's papers, bins and options, preselects what the given settings
 * hold, and turns the choices back into settings. The constructor stores in each control's item
 * data what settings() later needs: an index into papers_, a bin code or an option value.
 * settings_ itself is never changed; settings() works on a copy, so the caller decides whether an
 * accepted dialog takes effect. Option boxes are matched to options_ by position.
 */
#include "platform/printing/PrinterPropertiesDialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>
#include <cstdlib>

#include "platform/Rounding.h"

namespace fr {
namespace {

QString text(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A paper's size in tenths of a millimetre, as custom sizes are held.
QSize tenthsMm(const QPageSize& pageSize) {
    const QSizeF mm = pageSize.size(QPageSize::Millimeter);
    return {roundHalfEven(mm.width() * 10), roundHalfEven(mm.height() * 10)};
}

// Finds the list entry for the settings' paper, or -1. Standard papers match by code; custom ones
// all share one code, so they are compared by size.
int paperIndexOf(const std::vector<PrinterPaper>& papers, const DeviceSettings& settings) {
    const QSize custom(settings.customWidthTenthsMm(), settings.customLengthTenthsMm());
    for (std::size_t i = 0; i < papers.size(); ++i) {
        const PrinterPaper& paper = papers[i];
        if (settings.paperCode != kCustomPaperCode) {
            if (paper.code == settings.paperCode) return static_cast<int>(i);
            continue;
        }
        const QSize size = tenthsMm(paper.pageSize);
        // A tenth of a millimetre of difference is allowed for rounding: 2100 matches 2101 but not
        // 2102.
        if (std::abs(size.width() - custom.width()) <= 1 &&
            std::abs(size.height() - custom.height()) <= 1)
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

// The widgets are children of the dialog, so Qt deletes them with it and the member pointers own
// nothing.
PrinterPropertiesDialog::PrinterPropertiesDialog(const std::string& printer,
                                                 std::vector<PrinterPaper> papers,
                                                 std::vector<PrinterBin> bins,
                                                 std::vector<PrinterOption> options,
                                                 const DeviceSettings& settings, QWidget* parent)
    : QDialog(parent),
      papers_(std::move(papers)),
      bins_(std::move(bins)),
      options_(std::move(options)),
      settings_(settings) {
    setObjectName(QStringLiteral("PrinterPropertiesDialog"));
    setWindowTitle(QStringLiteral("%1 Properties").arg(text(printer)));
    auto* form = new QFormLayout(this);

    paper_ = new QComboBox(this);
    paper_->setObjectName(QStringLiteral("pageSizeCombo"));
    // The item carries the index and not the paper code, because several custom papers can share a
    // code.
    for (std::size_t i = 0; i < papers_.size(); ++i)
        paper_->addItem(text(papers_[i].name), static_cast<int>(i));
    // The extra entry added when nothing matches carries -1, which settings() reads as leaving the
    // paper alone.
    int current = paperIndexOf(papers_, settings_);
    if (current < 0) {
        // A size the printer lists under no name stays as it is unless another is chosen.
        paper_->addItem(QStringLiteral("Custom (%1 x %2 mm)")
                            .arg(settings_.customWidthTenthsMm() / 10.0)
                            .arg(settings_.customLengthTenthsMm() / 10.0),
                        -1);
        current = paper_->count() - 1;
    }
    paper_->setCurrentIndex(current);
    form->addRow(QStringLiteral("Paper &size:"), paper_);

    auto* portrait = new QRadioButton(QStringLiteral("&Portrait"), this);
    portrait->setObjectName(QStringLiteral("portrait"));
    auto* landscape = new QRadioButton(QStringLiteral("&Landscape"), this);
    landscape->setObjectName(QStringLiteral("landscape"));
    orientation_ = new QButtonGroup(this);
    // The button ids are the enum's values, so settings() can cast the checked id straight back.
    orientation_->addButton(portrait, static_cast<int>(PaperOrientation::portrait));
    orientation_->addButton(landscape, static_cast<int>(PaperOrientation::landscape));
    (settings_.orientation == PaperOrientation::landscape ? landscape : portrait)->setChecked(true);
    auto* orientationRow = new QHBoxLayout;
    orientationRow->addWidget(portrait);
    orientationRow->addWidget(landscape);
    orientationRow->addStretch();
    form->addRow(QStringLiteral("Orientation:"), orientationRow);

    // Without bins there is no source box: source_ stays null and settings() keeps the source it
    // was given.
    if (!bins_.empty()) {
        source_ = new QComboBox(this);
        source_->setObjectName(QStringLiteral("paperSource"));
        source_->addItem(QStringLiteral("Printer default"), -1);
        for (const PrinterBin& bin : bins_)
            source_->addItem(text(bin.name), bin.code);
        // findData gives -1 for a source the printer does not list; the max turns that into entry
        // 0, the printer default.
        source_->setCurrentIndex(std::max(0, source_->findData(settings_.defaultSource)));
        form->addRow(QStringLiteral("Paper s&ource:"), source_);
    }

    // Adds exactly one box per option, in order, since settings() pairs optionBoxes_[i] with
    // options_[i].
    for (const PrinterOption& option : options_) {
        auto* box = new QComboBox(this);
        box->setObjectName(text(option.name));
        for (const PrinterOption::Choice& choice : option.choices)
            box->addItem(text(choice.label), text(choice.value));
        auto chosen = settings_.options.find(option.name);
        // A value set earlier goes before the printer's default. If the box lists neither, its
        // first choice is shown.
        const std::string& value =
            chosen != settings_.options.end() ? chosen->second : option.defaultValue;
        box->setCurrentIndex(std::max(0, box->findData(text(value))));
        form->addRow(text(option.label) + QLatin1Char(':'), box);
        optionBoxes_.push_back(box);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Starts from the original settings, so whatever the dialog does not show passes through
// unchanged. It can be called at any time and reflects the controls as they stand.
DeviceSettings PrinterPropertiesDialog::settings() const {
    DeviceSettings result = settings_;
    const int paper = paper_->currentData().toInt();
    if (paper >= 0) {
        const PrinterPaper& chosen = papers_[static_cast<std::size_t>(paper)];
        result.paperCode = chosen.code;
        // The code alone does not tell a custom paper's dimensions, so its size is stored with it;
        // for other papers the code is enough.
        if (chosen.code == kCustomPaperCode) result.setCustomSize(chosen.pageSize);
    }
    result.orientation = static_cast<PaperOrientation>(orientation_->checkedId());
    if (source_) result.defaultSource = source_->currentData().toInt();
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const PrinterOption& option = options_[i];
        const std::string value = optionBoxes_[i]->currentData().toString().toStdString();
        // Erasing matters when the settings came in with another value: if "sides" was set to
        // two-sided and the user goes back to the default, the old entry must not survive.
        if (value == option.defaultValue) {
            result.options.erase(option.name);
        } else {
            result.options[option.name] = value;
        }
    }
    return result;
}

}  // namespace fr
