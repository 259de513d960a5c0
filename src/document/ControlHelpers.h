#pragma once
// Helpers over groups of widgets: enabling a group with its colours, and finding the
// innermost widget under a point (the what's-this help asks for it).

#include <QList>
#include <QPoint>

class QWidget;

namespace fr {

// Enables or disables the widgets. Labels get the window-text or grey-text colour; other
// widgets the window or button-face background.
void SetControlsEnabled(const QList<QWidget*>& controls, bool enable);

// The innermost visible child of parent under point (parent's client coordinates), the
// topmost first; none when no child lies there. A container holding no child under the point
// is passed over: the search goes on with the children below it.
QWidget* DeepestControlAt(QWidget* parent, QPoint point);

}  // namespace fr
