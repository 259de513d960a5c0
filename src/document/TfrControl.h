#pragma once
// The base of add-in objects that wrap a window control of a dialog page. The concrete class
// creates and owns the control; wherever the object is painted it shows an image of that
// control, rendered off screen. Its generated names also avoid the components of
// HiddenDialogForm.

#include <QPointer>
#include <QWidget>

#include "document/TfrView.h"

namespace fr {

class TfrControl : public TfrView {
public:
    TfrControl() {
        ObjectType = kAddInObject;
        FillColor = kColorBtnFace;
        FrameTyp = 0;
    }

    const char* className() const override { return "TfrControl"; }

    void RegisterProperties() override;
    // The view's assignment; writing Visible also shows or hides the control.
    void AssignProperty(const std::string& name, const Variant& value) override;

    // Sizes the control to Width x Height (report units, as the pixels of a dialog), then
    // draws its image into the object's device rectangle and the frame over it. Without a
    // control only the frame is drawn.
    void Paint(fr::Canvas& canvas) override;
    // With the geometry in device pixels: renders the control onto a button-face image of
    // (Width + 1) x (Height + 1) pixels, the control scaled to Width x Height of it, and
    // draws that at (Left, Top) on Canvas. The control is never shown for it. Nothing
    // without a control or a canvas.
    virtual void PaintControlImage();
    // A window-control object adds nothing to a designer's popup menu.
    void AddPopupItems(QMenu& menu) override { (void)menu; }
    // Puts the control on the dialog window (its parent, which then owns it) at Left, Top,
    // Width, Height, visible as the object is. Nothing without a control.
    void AttachToDialog(QWidget& dialog);
    // Shows or hides the control, as writing the object's Visible does. A control on no
    // dialog stays unshown (it would open as a window of its own). Nothing without a control.
    void SetControlVisible(bool visible);

    // The control this object shows (not owned; none once it is gone).
    QPointer<QWidget> WrappedControl;
};

}  // namespace fr
