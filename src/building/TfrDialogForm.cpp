/*
 * Routes accepting, rejecting and the result buttons into done(), whose argument becomes the
 * dialog's result.
 */
#include "building/TfrDialogForm.h"

#include <QAbstractButton>
#include <QVariant>

#include "document/ReportProgressWindow.h"

namespace fr {

TfrDialogForm::TfrDialogForm() {
    setModal(true);
}

void TfrDialogForm::accept() {
    done(mrOk);
}

void TfrDialogForm::reject() {
    done(mrCancel);
}

void TfrDialogForm::ConnectModalButtons() {
    for (QAbstractButton* button : findChildren<QAbstractButton*>()) {
        // A button without the property yields 0 here and stays unconnected, as does one added
        // after this call.
        const int result = button->property("ModalResult").toInt();
        if (result <= 0) continue;
        connect(button, &QAbstractButton::clicked, this, [this, result] { done(result); });
    }
}

}  // namespace fr
