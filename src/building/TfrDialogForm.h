#pragma once
// The window of a dialog page while a report is built: the page's window-control objects'
// controls placed on a modal dialog. It closes with the platform's modal results: accepting
// gives mrOk, rejecting (Escape, the window's close button) mrCancel, and a button whose
// "ModalResult" property holds a result closes it with that result, as the platform's
// buttons do.

#include <QDialog>

namespace fr {

class TfrDialogForm : public QDialog {
public:
    TfrDialogForm();

    void accept() override;
    void reject() override;
    // Lets every button of the dialog with a "ModalResult" above 0 close it with that result.
    void ConnectModalButtons();
};

}  // namespace fr
