#pragma once
// What the preview's dialogs share in building themselves: texts from the string table as
// Unicode, and controls placed by object name and geometry as their form layouts give them.

#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

namespace fr {

// The string table's text of id (ResourceString), decoded from the ANSI code page.
QString ResourceText(std::int32_t id);

// A new Widget in parent, named name, at geometry (parent pixels).
template <typename Widget>
Widget* placed(QWidget* parent, const char* name, QRect geometry) {
    auto* widget = new Widget(parent);
    widget->setObjectName(name);
    widget->setGeometry(geometry);
    return widget;
}

}  // namespace fr
