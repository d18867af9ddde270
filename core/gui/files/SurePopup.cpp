/*
 * Passes a yes or no answer to callbacks taken from the opening messages. OnOpened stores them and
 * sets the question; a button's call then reaches OnAction by name, which picks the click method
 * that runs the stored callback.
 */
#include "core/gui/files/SurePopup.h"

namespace tilehop {

void SurePopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("msg", msg);
}

void SurePopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    if (!messages) return;
    if (const Action* okay = messages->Get<Action>(OKAY_DELEGATE)) OnOkay = *okay;
    if (const Action* cancel = messages->Get<Action>(CANCEL_DELEGATE)) OnCancel = *cancel;
    if (const std::string* question = messages->Get<std::string>(MESSAGE))
        if (engine::Text* label = msg.Get()) label->text = *question;
}

void SurePopup::OnOkayClick() {
    // A message can replace the default with an empty function, and calling that would throw
    // std::bad_function_call.
    if (OnOkay) OnOkay();
}

void SurePopup::OnCancelClick() {
    if (OnCancel) OnCancel();
}

bool SurePopup::OnAction(std::string_view method) {
    if (method == "OnOkayClick") {
        OnOkayClick();
        return true;
    }
    if (method == "OnCancelClick") {
        OnCancelClick();
        return true;
    }
    return false;
}

}  // namespace tilehop
