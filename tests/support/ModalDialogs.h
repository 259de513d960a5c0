#pragma once
// Drives a modal dialog a test opens: the action runs on the dialog once its modal loop
// runs, so it can set controls and accept or reject it.

#include <QDialog>
#include <functional>

namespace fr::test {

// The action gets the active modal dialog; with none, the action is not run.
void onNextModalDialog(std::function<void(QDialog&)> action);

}  // namespace fr::test
