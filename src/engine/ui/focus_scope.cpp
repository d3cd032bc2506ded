/*
 * Reports a scope to the UI module as it is enabled and disabled, and runs the back action from a
 * local copy.
 */
#include "engine/ui/focus_scope.h"

#include "engine/ui/selectable.h"
#include "engine/ui/ui_module.h"

namespace engine::ui {

void FocusScope::RunBackAction() {
    const std::function<void()> action = back_;  // it may replace itself
    if (action) action();
}

void FocusScope::OnEnable() {
    if (UiModule* ui = UiModule::Find()) ui->OpenScope(*this);
}

void FocusScope::OnDisable() {
    if (UiModule* ui = UiModule::Find()) ui->CloseScope(*this);
}

}  // namespace engine::ui
