#pragma once
// Puts a button of a panel under the framework's control: it is interactable only while its
// panel is open, has finished opening and is not covered by a popup, and it can open or close
// panels and popups by itself (specialFunction).
#include <string>

#include "core/gui/GuiPanelID.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace tilehop::Varel::GuiManager {

class GuiPanel;

class GuiButton : public engine::Component {
    ENGINE_COMPONENT(GuiButton)
  public:
    enum class SpecialFunction {
        None = 0,
        OpenPanel = 1,
        OpenPreviousPanel = 2,
        OpenPopup = 3,
        ClosePopup = 4,
        CloseAllPopup = 5,
    };

    SpecialFunction specialFunction = SpecialFunction::None;
    GuiPanelID panel;
    GuiPopupID popup;
    bool initialized = false;
    // The interactable state RestoreDefaultButtonState gives back; read from the engine button
    // when the framework first takes the button (Init or Awake, whichever comes first).
    bool defaultInteracteble = true;
    // Called on every click: the panel's click event as it was when Init ran.
    engine::Event<> onClickedEvent;
    engine::Handle<GuiPanel> myPanel;
    // The engine button on the same object (a button without one keeps its own state).
    engine::Handle<engine::Button> buttonComponent;

    // Connects the click listeners and copies the panel's click event.
    void Init(const engine::Event<>& onClicked);
    // For buttons created at run time inside an open or closed panel.
    void InitDinamicCrerated(bool interactable);
    void ClosedButton();
    void RestoreDefaultButtonState();
    void OnClicked();

    // The engine button's state (the framework's own flag when the object has none).
    bool Interactable() const;
    void SetInteractable(bool interactable);
    // Clicks in code (keyboard shortcuts, tests): as a press of the button, nothing while it
    // is not interactable.
    void Click();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void FindButtonComponent();
    void AddClickListener(engine::Event<>::Listener fn);
    void OpenPanel();
    void OpenPreviousPanel();
    void OpenPopup();
    void ClosePopup();
    void CloseAllPopup();

    bool interactable_ = true;
    bool defaultRead_ = false;
    engine::Event<> clicks_;
};

ENGINE_ENUM_NAMES(tilehop::Varel::GuiManager::GuiButton::SpecialFunction, {"None", 0}, {"OpenPanel", 1},
                  {"OpenPreviousPanel", 2}, {"OpenPopup", 3}, {"ClosePopup", 4}, {"CloseAllPopup", 5})

}  // namespace tilehop::Varel::GuiManager
