/*
 * Recolours and enables groups of widgets, and searches a widget tree for the innermost child
 * under a point. The search calls itself on containers and treats Qt's compound controls as
 * leaves, so their inner widgets are not returned.
 */
#include "document/ControlHelpers.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QTabBar>
#include <QWidget>

#include "platform/gdi/Color.h"

namespace fr {
namespace {

// Qt's compound controls build themselves from inner widgets; they are controls, not
// containers, so the search stops at them.
bool acceptsChildControls(const QWidget* widget) {
    // Must be tested first: QScrollArea derives from QAbstractScrollArea, which the list below
    // rejects.
    if (qobject_cast<const QScrollArea*>(widget)) return true;
    return !(
        qobject_cast<const QAbstractButton*>(widget) ||
        qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QComboBox*>(widget) ||
        qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
        qobject_cast<const QProgressBar*>(widget) || qobject_cast<const QLabel*>(widget) ||
        qobject_cast<const QTabBar*>(widget) || qobject_cast<const QAbstractScrollArea*>(widget));
}

bool hasChildWidgets(const QWidget* widget) {
    return !widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty();
}

}  // namespace

void SetControlsEnabled(const QList<QWidget*>& controls, bool enable) {
    for (QWidget* control : controls) {
        QPalette palette = control->palette();
        if (qobject_cast<QLabel*>(control)) {
            palette.setColor(QPalette::WindowText,
                             toQColor(enable ? kColorWindowText : kColorGrayText));
        } else {
            // Both roles are set because entry fields paint their background with Base and plain
            // widgets with Window.
            const QColor background = toQColor(enable ? kColorWindow : kColorBtnFace);
            palette.setColor(QPalette::Base, background);
            palette.setColor(QPalette::Window, background);
        }
        control->setPalette(palette);
        control->setEnabled(enable);
    }
}

QWidget* DeepestControlAt(QWidget* parent, QPoint point) {
    if (!parent) return nullptr;
    const QObjectList& children = parent->children();
    // Qt keeps later, higher siblings at the end of the list, so walking backwards meets the
    // topmost first.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        auto* child = qobject_cast<QWidget*>(*it);
        // isVisibleTo ignores whether parent itself is shown, so the search also works in a hidden
        // form.
        if (!child || child->isWindow() || !child->isVisibleTo(parent)) continue;
        if (!child->geometry().contains(point)) continue;
        if (acceptsChildControls(child) && hasChildWidgets(child)) {
            // The point is moved into the child's coordinates: (50, 40) over a child at (30, 10)
            // becomes (20, 30). A container without child widgets does not get here and is
            // returned itself.
            if (QWidget* found = DeepestControlAt(child, point - child->pos())) return found;
            continue;
        }
        return child;
    }
    return nullptr;
}

}  // namespace fr
