#include "client/PreviewPanelStandIn.h"

#include <QPainter>

#include "platform/ui/EventGuard.h"

namespace fr {

PreviewPanelStandIn::PreviewPanelStandIn(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void PreviewPanelStandIn::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void PreviewPanelStandIn::paintEvent(QPaintEvent* event) {
    try {
        QFrame::paintEvent(event);
        QPainter painter(this);
        painter.drawText(contentsRect(), Qt::AlignCenter, caption_);
    } catch (...) {
        showErrorLater(std::current_exception());
    }
}

}  // namespace fr
