#pragma once
// Asks for a name and refuses taken ones. Each opening resets the callback, the name and the
// warning, then takes "OKAY_DELEGATE" (called with the entered name), "DEFAULT_STRING" (the
// name to start from) and "YOU_GIVE_LOVE_A_BAD_NAME" (the names refused) from the messages; a
// value of another type counts as not given. Okay with a refused name shows a warning and
// keeps the popup open; otherwise it hands the name on and closes the popup. The caller puts
// the empty name among the refused ones when an empty name is not allowed. A name the
// level-file store would refuse (FileManager::TypedNameRefusal) is refused with its reason.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "engine/core/Handle.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tilehop {

class EnterNamePopup : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(EnterNamePopup)
  public:
    using NameAction = std::function<void(const std::string&)>;
    static constexpr const char* kId = "LevelEditor/Enter Name Popup";
    static constexpr const char* OKAY_DELEGATE = "OKAY_DELEGATE";
    static constexpr const char* DEFAULT_STRING = "DEFAULT_STRING";
    static constexpr const char* BAD_NAMES = "YOU_GIVE_LOVE_A_BAD_NAME";
    static constexpr const char* kTakenWarning = "This level already exists!";

    NameAction OnOkay = [](const std::string&) {};
    std::optional<std::vector<std::string>> bad_names;
    // Where the name is typed.
    engine::Handle<engine::InputField> text;
    engine::Handle<engine::Text> warnings;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnOkayClick();
    // The okay button's template call: "OnOkayClick".
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::string EnteredName() const;
};

}  // namespace tilehop
