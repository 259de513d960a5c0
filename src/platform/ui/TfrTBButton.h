#pragma once
// The tool-bar kind of the flat button. With GrayedInactive its glyph is shown in grey
// until the mouse is over it.

#include "platform/ui/TfrSpeedButton.h"

namespace fr {

class TfrTBButton : public TfrSpeedButton {
    Q_OBJECT

public:
    explicit TfrTBButton(QWidget* parent = nullptr);

    bool grayedInactive() const { return grayedInactive_; }
    void setGrayedInactive(bool grayed);

protected:
    QPixmap currentGlyph() const override;

private:
    bool grayedInactive_ = false;
};

}  // namespace fr
