#pragma once
#include "core/gui/GiuPanel.h"
#include "engine/ui/Text.h"

namespace tilehop {

// "MessagePopup": one of three fixed notices chosen by the message "type" ("comingsoon",
// "rareadlimit", "watchadlimit"); any other value keeps the template's text.
class MessagePopup : public GiuPanel {
    ENGINE_COMPONENT(MessagePopup)
  public:
    static constexpr const char* kPopupId = "MessagePopup";
    engine::Handle<engine::Text> messageText;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
