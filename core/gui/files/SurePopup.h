#pragma once
// A yes/no question. Each opening takes "OKAY_DELEGATE", "CANCEL_DELEGATE" (callbacks without
// arguments) and "MESSAGE" (the question) from the messages; a key not given, or given with a
// value of another type, keeps what the previous opening set. Okay and cancel only call their
// callback: the template's buttons close the popup.
#include <functional>
#include <string>
#include <string_view>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Text.h"

namespace tilehop {

class SurePopup : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(SurePopup)
  public:
    using Action = std::function<void()>;
    static constexpr const char* kId = "LevelEditor/Sure Popup";
    static constexpr const char* OKAY_DELEGATE = "OKAY_DELEGATE";
    static constexpr const char* CANCEL_DELEGATE = "CANCEL_DELEGATE";
    static constexpr const char* MESSAGE = "MESSAGE";

    Action OnOkay = [] {};
    Action OnCancel = [] {};
    engine::Handle<engine::Text> msg;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnOkayClick();
    void OnCancelClick();
    // The buttons' template calls: "OnOkayClick", "OnCancelClick".
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
