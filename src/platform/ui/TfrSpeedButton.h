#pragma once
// The flat speed button of the preview and print windows: a glyph and an optional caption,
// no focus, a raised edge only while the mouse is over it (flat look), a sunken one while
// pressed or down. A button with a group index other than 0 stays down when clicked ("down"
// is Qt's checked state) and releases the buttons of its group on the same parent; the
// down button of a group goes up on a click only when the group allows all up.

#include <QAbstractButton>
#include <QPixmap>

namespace fr {

class TfrSpeedButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit TfrSpeedButton(QWidget* parent = nullptr);

    // Drawn at its own size; a disabled button shows a greyed copy.
    void setGlyph(const QPixmap& glyph);
    const QPixmap& glyph() const { return glyph_; }

    int groupIndex() const { return groupIndex_; }
    // 0 makes a plain button that never stays down.
    void setGroupIndex(int index);
    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allow) { allowAllUp_ = allow; }
    bool isFlat() const { return flat_; }
    void setFlat(bool flat);
    // Pixels from the left edge to the glyph; -1 centres glyph and caption together.
    int margin() const { return margin_; }
    void setMargin(int pixels);
    // Pixels between glyph and caption.
    int spacing() const { return spacing_; }
    void setSpacing(int pixels);

    // Whether the mouse is over the button, as far as its look goes.
    bool isHighlighted() const { return highlighted_; }
    // Drops the highlight, as when the mouse was captured elsewhere before it left.
    void clearHighlight();

    QSize sizeHint() const override;

protected:
    // The glyph for the button's present state.
    virtual QPixmap currentGlyph() const;

    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void nextCheckState() override;

private:
    void releaseGroup();

    QPixmap glyph_;
    int groupIndex_ = 0;
    bool allowAllUp_ = false;
    bool flat_ = true;
    int margin_ = -1;
    int spacing_ = 4;
    bool highlighted_ = false;
};

}  // namespace fr
