/*
 * Answers the shop button's template call by opening a popup with a one-entry message table.
 */
#include "meta/shop/Clickshop.h"

#include <string>

#include "core/gui/GuiPanelManager.h"
#include "core/gui/MessagePopup.h"

namespace tilehop {

void Clickshop::Onclickshop() {
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set("type", std::string("comingsoon"));
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) {
        manager->OpenPopup(MessagePopup::kPopupId, messages);
    }
}

// True means the name was handled, even if no panel manager existed to open the popup.
bool Clickshop::OnAction(std::string_view method) {
    if (method != "Onclickshop") return false;
    Onclickshop();
    return true;
}

}  // namespace tilehop
