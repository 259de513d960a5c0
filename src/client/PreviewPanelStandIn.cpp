/*
 * A sunken one-pixel frame whose only content is a centred label; the caption is kept in that
 * label alone, so setCaption and caption cannot disagree.
 */
#include "client/PreviewPanelStandIn.h"

#include <QLabel>
#include <QVBoxLayout>

namespace fr {

PreviewPanelStandIn::PreviewPanelStandIn(QWidget* parent)
    : QFrame(parent), captionLabel_(new QLabel(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    captionLabel_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captionLabel_);
}

void PreviewPanelStandIn::setCaption(const QString& caption) {
    captionLabel_->setText(caption);
}

QString PreviewPanelStandIn::caption() const {
    return captionLabel_->text();
}

}  // namespace fr
