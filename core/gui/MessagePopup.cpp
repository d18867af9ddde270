/*
 * Maps the "type" message of an opening to a localisation key and puts that key's text into the
 * popup.
 */
#include "core/gui/MessagePopup.h"

#include <string>

#include "core/gui/GuiText.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

void MessagePopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("messageText", messageText);
}

void MessagePopup::OnOpened(PanelMessages opened) {
    GiuPanel::OnOpened(opened);
    if (!opened) return;
    std::string type;
    // The sender may have stored a std::string or a plain C string, so both types are tried; a
    // null pointer leaves the type empty.
    if (const auto* s = opened->Get<std::string>("type")) {
        type = *s;
    } else if (const auto* c = opened->Get<const char*>("type"); c && *c) {
        type = *c;
    }
    const char* key = type == "comingsoon"     ? "ComingSoon"
                      : type == "rareadlimit"  ? "RareVideo"
                      : type == "watchadlimit" ? "WatchAdLimit"
                                               : nullptr;
    if (!key) return;
    if (engine::Text* t = messageText.Get()) t->SetText(GuiText::Localized(key));
}

}  // namespace tilehop
