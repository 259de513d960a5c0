#pragma once
// The gap between groups of tool-bar buttons. The preview's separators have no bevel, so
// it draws nothing; it is a control of its own so the toolbar can hide and show it.

#include <QWidget>

namespace fr {

class TfrTBSeparator : public QWidget {
    Q_OBJECT

public:
    // 8 pixels wide.
    explicit TfrTBSeparator(QWidget* parent = nullptr);
};

}  // namespace fr
