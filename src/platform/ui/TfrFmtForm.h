#pragma once
// The display-format dialog: how a value becomes text. It edits a display format code (bits
// 0-7 the decimal separator, 8-15 the decimals, 16-23 the sub-format, 24-27 the category: 0
// text, 1 number, 2 date, 3 time, 4 boolean) and a display format string, the pattern of the
// custom sub-format 4. The user picks a category, one of its formats or a pattern of their
// own, and for numbers the decimals and the separator.

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;

namespace fr {

class TfrFmtForm : public QDialog {
    Q_OBJECT

public:
    // The patterns of the date, time and boolean sub-formats 0 to 3 (the date list's fourth
    // sub-format is the system's long date, whatever the list holds there).
    TfrFmtForm(QStringList dateFormats, QStringList timeFormats, QStringList booleanFormats,
               QWidget* parent = nullptr);

    // Shows the format of code and text (code-page bytes). A category beyond boolean shows
    // as text.
    void SetFormat(std::int32_t code, const std::string& text);
    // The format as chosen. Bits the choice does not set (the separator and decimals outside
    // numbers) keep their preset values.
    std::int32_t FormatCode() const;
    std::string FormatText() const;

private:
    void ShowFormats(int category);
    void UpdateControls();

    QStringList dateFormats_;
    QStringList timeFormats_;
    QStringList booleanFormats_;
    std::int32_t presetCode_ = 0;
    QComboBox* categoryBox_ = nullptr;
    QListWidget* formatList_ = nullptr;
    QSpinBox* decimalsEdit_ = nullptr;
    QLineEdit* separatorEdit_ = nullptr;
    QLineEdit* patternEdit_ = nullptr;
};

}  // namespace fr
