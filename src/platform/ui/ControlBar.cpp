/*
 * Draws the bar's bands on each repaint from the current geometry of its visible child widgets, so
 * no list of bands is stored. A failure while painting is reported after the paint event has
 * returned.
 */
#include "platform/ui/ControlBar.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QTimer>

#include "platform/Exception.h"
#include "platform/ui/ErrorMessage.h"

namespace fr {

ControlBar::ControlBar(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void ControlBar::paintEvent(QPaintEvent*) {
    // No message box may open inside a paint event; it comes once the event is done.
    try {
        QPainter painter(this);
        for (QObject* child : children()) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control->isHidden()) continue;
            // A control at x = 20 gets a band from x = 11, with grip lines at 14 and 17.
            QRect band = control->geometry().adjusted(-kGripWidth, -1, 1, 1) & rect();
            qDrawShadePanel(&painter, band, palette(), false, 1);
            for (int x : {band.left() + 3, band.left() + 6}) {
                qDrawShadeLine(&painter, x, band.top() + 3, x, band.bottom() - 3, palette(), false,
                               1, 0);
            }
        }
    } catch (const std::exception& error) {
        // The text is copied because error ends with this handler. With the bar as context, the
        // call is dropped if the bar is destroyed first.
        QTimer::singleShot(0, this, [this, message = std::string(error.what())] {
            ShowException(Exception(message), this);
        });
    }
}

}  // namespace fr
