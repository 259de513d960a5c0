/*
 * Draws a button from background, edge, glyph and caption, and keeps the buttons of a group
 * exclusive. A click reaches nextCheckState, which decides whether the checked state may flip; the
 * flip emits toggled, and the slot connected in the constructor then releases the group's other
 * buttons. Enter and leave events keep highlighted_, which paintEvent reads for the raised edge.
 * paintEvent takes its picture from the virtual currentGlyph, so a derived class can change the
 * glyph without painting anything itself.
 */
#include "platform/ui/TfrSpeedButton.h"

#include <QEnterEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace fr {
namespace {

// The bottom and right lines come second, so the top-right and bottom-left corner pixels take
// bottomRight's colour.
void drawEdge(QPainter& painter, const QRect& rect, const QColor& topLeft,
              const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
}

}  // namespace

TfrSpeedButton::TfrSpeedButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::NoFocus);
    // Hanging the release on toggled covers clicks and setChecked calls alike. The others go up
    // with toggled(false), which this slot ignores, so the calls do not bounce back.
    connect(this, &QAbstractButton::toggled, this, [this](bool down) {
        if (down) releaseGroup();
    });
}

void TfrSpeedButton::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    updateGeometry();
    update();
}

void TfrSpeedButton::setGroupIndex(int index) {
    groupIndex_ = index;
    // Qt ignores setChecked on a button that is not checkable, so the button goes up, with its
    // toggled signal, before checkability is taken away.
    if (index == 0) setChecked(false);
    setCheckable(index != 0);
    // A button already down emits no toggled when it changes group, so its new group is released
    // here.
    if (isChecked()) releaseGroup();
}

void TfrSpeedButton::setFlat(bool flat) {
    flat_ = flat;
    update();
}

void TfrSpeedButton::setMargin(int pixels) {
    margin_ = pixels;
    updateGeometry();
    update();
}

void TfrSpeedButton::setSpacing(int pixels) {
    spacing_ = pixels;
    updateGeometry();
    update();
}

void TfrSpeedButton::clearHighlight() {
    highlighted_ = false;
    update();
}

void TfrSpeedButton::releaseGroup() {
    if (groupIndex_ == 0 || parentWidget() == nullptr) return;
    for (auto* other : parentWidget()->findChildren<TfrSpeedButton*>(Qt::FindDirectChildrenOnly)) {
        // setChecked does not pass through nextCheckState, so allowAllUp_ cannot hold the other
        // button down.
        if (other != this && other->groupIndex_ == groupIndex_) other->setChecked(false);
    }
}

void TfrSpeedButton::nextCheckState() {
    if (groupIndex_ == 0) return;
    if (isChecked() && !allowAllUp_) return;  // the group keeps this one down
    setChecked(!isChecked());
}

void TfrSpeedButton::enterEvent(QEnterEvent* event) {
    highlighted_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void TfrSpeedButton::leaveEvent(QEvent* event) {
    highlighted_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void TfrSpeedButton::changeEvent(QEvent* event) {
    // Disabling forgets the hover, so enabling the button later does not bring back a raised edge
    // left from before.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) highlighted_ = false;
    QAbstractButton::changeEvent(event);
}

QPixmap TfrSpeedButton::currentGlyph() const {
    if (isEnabled() || glyph_.isNull()) return glyph_;
    QStyleOption option;
    option.initFrom(this);
    return style()->generatedIconPixmap(QIcon::Disabled, glyph_, &option);
}

// With a 16 by 16 glyph, a caption of 30 by 15, spacing 4 and margin -1, the hint is 4 * 2 + 16 +
// 4 + 30 = 58 by 16 + 6 = 22 pixels.
QSize TfrSpeedButton::sizeHint() const {
    QSize glyphSize = glyph_.isNull() ? QSize() : glyph_.deviceIndependentSize().toSize();
    QSize textSize = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
    int gap = glyph_.isNull() || text().isEmpty() ? 0 : spacing_;
    int side = margin_ < 0 ? 4 : margin_;
    return {side * 2 + glyphSize.width() + gap + textSize.width(),
            std::max(glyphSize.height(), textSize.height()) + 6};
}

void TfrSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QRect edge = rect();  // QRect corners are inclusive: the outermost pixels
    const QPalette& colours = palette();
    bool sunken = isDown() || isChecked();
    // A button that stays down gets a dithered background inside its one-pixel edge; during a
    // press the sunken edge and the shifted content show without it.
    if (isChecked() && !isDown()) {
        painter.fillRect(rect().adjusted(1, 1, -1, -1),
                         QBrush(colours.color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (sunken) {
        drawEdge(painter, edge, colours.color(QPalette::Dark), colours.color(QPalette::Light));
    } else if (!flat_ || (highlighted_ && isEnabled())) {
        drawEdge(painter, edge, colours.color(QPalette::Light), colours.color(QPalette::Dark));
    }

    QPixmap glyph = currentGlyph();
    QSize glyphSize = glyph.isNull() ? QSize() : glyph.deviceIndependentSize().toSize();
    int textWidth = text().isEmpty() ? 0 : fontMetrics().horizontalAdvance(text());
    int gap = glyph.isNull() || text().isEmpty() ? 0 : spacing_;
    int x = margin_ < 0 ? (width() - glyphSize.width() - gap - textWidth) / 2 : margin_;
    int shift = sunken ? 1 : 0;  // pressed content moves down and right
    if (!glyph.isNull()) {
        painter.drawPixmap(x + shift, (height() - glyphSize.height()) / 2 + shift, glyph);
        x += glyphSize.width() + gap;
    }
    if (!text().isEmpty()) {
        painter.setPen(colours.color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::ButtonText));
        QRect textRect(x + shift, shift, width() - x, height());
        painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    }
}

}  // namespace fr
