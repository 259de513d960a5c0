/*
 * Edits a display format as a packed 32-bit code plus a pattern text. Bits 24 to 27 hold the
 * category, 16 to 23 the row in the format list, 8 to 15 the decimals and 0 to 7 the separator
 * byte. SetFormat spreads a code over the controls and FormatCode packs them again, so 0x0101022E
 * shows as Number, "Fixed", 2 decimals and "." and comes back unchanged. A change of category
 * refills the list, and each change of row updates which fields are enabled.
 */
#include "platform/ui/TfrFmtForm.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "platform/CodePage.h"

namespace fr {
namespace {

// These values are both the category bits of the code and the indexes in the category box, so its
// items must keep this order.
enum Category : int { kText = 0, kNumber = 1, kDate = 2, kTime = 3, kBoolean = 4 };
// The row of "Custom" in every list but Text's; ShowFormats pads short lists to keep it there.
constexpr int kCustom = 4;

// A list shorter than expected gives a blank row instead of an index out of range.
QString Entry(const QStringList& list, int index) {
    return index < list.size() ? list[index] : QString();
}

}  // namespace

TfrFmtForm::TfrFmtForm(QStringList dateFormats, QStringList timeFormats, QStringList booleanFormats,
                       QWidget* parent)
    : QDialog(parent),
      dateFormats_(std::move(dateFormats)),
      timeFormats_(std::move(timeFormats)),
      booleanFormats_(std::move(booleanFormats)) {
    setObjectName("TfrFmtForm");
    setWindowTitle("Display format");
    categoryBox_ = new QComboBox(this);
    categoryBox_->setObjectName("CategoryBox");
    categoryBox_->addItems({"Text", "Number", "Date", "Time", "Boolean"});
    formatList_ = new QListWidget(this);
    formatList_->setObjectName("FormatList");
    decimalsEdit_ = new QSpinBox(this);
    decimalsEdit_->setObjectName("DecimalsEdit");
    decimalsEdit_->setRange(0, 255);
    separatorEdit_ = new QLineEdit(this);
    separatorEdit_->setObjectName("SeparatorEdit");
    separatorEdit_->setMaxLength(1);
    patternEdit_ = new QLineEdit(this);
    patternEdit_->setObjectName("PatternEdit");
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("Buttons");

    auto* fields = new QFormLayout;
    fields->addRow("Category", categoryBox_);
    fields->addRow("Format", formatList_);
    fields->addRow("Decimals", decimalsEdit_);
    fields->addRow("Decimal separator", separatorEdit_);
    fields->addRow("Pattern", patternEdit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(buttons);

    // ShowFormats leaves no row chosen, so the first is selected afterwards; that selection does
    // emit its signal and updates the fields.
    connect(categoryBox_, &QComboBox::currentIndexChanged, this, [this](int category) {
        ShowFormats(category);
        formatList_->setCurrentRow(0);
    });
    connect(formatList_, &QListWidget::currentRowChanged, this, [this] { UpdateControls(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The box already stood at Text before the signal was connected, so the first fill has to be
    // done by hand.
    ShowFormats(kText);
    formatList_->setCurrentRow(0);
}

void TfrFmtForm::ShowFormats(int category) {
    // Clearing and filling would otherwise emit row changes for a half-built list; UpdateControls
    // is called once at the end instead.
    const QSignalBlocker quiet(formatList_);
    formatList_->clear();
    switch (category) {
        case kNumber:
            formatList_->addItems({"##0.##", "Fixed", "#,##0.##", "Fixed with thousands"});
            break;
        case kDate:
            formatList_->addItems({Entry(dateFormats_, 0), Entry(dateFormats_, 1),
                                   Entry(dateFormats_, 2), "Long date"});
            break;
        case kTime:
            formatList_->addItems(timeFormats_.mid(0, 4));
            break;
        case kBoolean:
            formatList_->addItems(booleanFormats_.mid(0, 4));
            break;
        default:
            formatList_->addItem("Text");
            break;
    }
    // With two time formats, rows 2 and 3 are blank and "Custom" still lands on row 4. Text has a
    // single row and no custom pattern.
    if (category != kText) {
        while (formatList_->count() < kCustom)
            formatList_->addItem(QString());
        formatList_->addItem("Custom");
    }
    UpdateControls();
}

void TfrFmtForm::UpdateControls() {
    const bool number = categoryBox_->currentIndex() == kNumber;
    // A custom number format takes its decimals from no field here, but its separator stays
    // editable.
    decimalsEdit_->setEnabled(number && formatList_->currentRow() != kCustom);
    separatorEdit_->setEnabled(number);
    patternEdit_->setEnabled(formatList_->currentRow() == kCustom);
}

void TfrFmtForm::SetFormat(std::int32_t code, const std::string& text) {
    // Kept so that FormatCode can return the low 16 bits unchanged for categories that do not edit
    // them.
    presetCode_ = code;
    const int category = (code >> 24) & 0xF;
    const int subFormat = (code >> 16) & 0xFF;
    // A category above 4 is shown as Text.
    categoryBox_->setCurrentIndex(category <= kBoolean ? category : kText);
    // Setting the index emits nothing when the category is the same, so the list is filled here in
    // any case, before the row is chosen.
    ShowFormats(categoryBox_->currentIndex());
    // A row the list does not have falls back to the first; for Text that is every row but 0.
    formatList_->setCurrentRow(subFormat < formatList_->count() ? subFormat : 0);
    decimalsEdit_->setValue((code >> 8) & 0xFF);
    const char separator = static_cast<char>(code & 0xFF);
    // A zero byte means no separator and shows as an empty field.
    separatorEdit_->setText(separator ? CodePage::ansi().toUnicode({&separator, 1}) : QString());
    patternEdit_->setText(CodePage::ansi().toUnicode(text));
    UpdateControls();
}

std::int32_t TfrFmtForm::FormatCode() const {
    const int category = categoryBox_->currentIndex();
    // Starts from the preset's decimals and separator; the row and category are always taken from
    // the controls. Unsigned arithmetic keeps the shifts free of sign effects.
    std::uint32_t code = static_cast<std::uint32_t>(presetCode_) & 0xFFFF;
    if (category == kNumber) {
        // Replaces the decimals byte and keeps the separator byte: 3 decimals over 0x022E give
        // 0x032E.
        code = static_cast<std::uint32_t>(decimalsEdit_->value()) << 8 | (code & 0xFF);
        const std::string separator = CodePage::ansi().fromUnicode(separatorEdit_->text());
        // A separator is one byte; anything else keeps the one there was.
        if (separator.size() == 1) code = (code & 0xFF00) | static_cast<std::uint8_t>(separator[0]);
    }
    const int row = formatList_->currentRow();
    // No selected row is -1, which would set all the upper bits, so it counts as row 0.
    code |= static_cast<std::uint32_t>(row < 0 ? 0 : row) << 16;
    code |= static_cast<std::uint32_t>(category) << 24;
    return static_cast<std::int32_t>(code);
}

std::string TfrFmtForm::FormatText() const {
    // The pattern is returned whichever row is selected, even while its field is disabled.
    return CodePage::ansi().fromUnicode(patternEdit_->text());
}

}  // namespace fr
