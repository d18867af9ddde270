#pragma once
// A pause menu of the game scene: OnPause shows the menu and the play icon and freezes game
// time; OnResume hides them and lets time run; OnRestart leaves for the main menu. The buttons
// named in the template (any may be left out) are bound to the three when it is created.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace tilehop {

class ButtonPause : public engine::Component {
    ENGINE_COMPONENT(ButtonPause)
  public:
    engine::Handle<engine::GameObject> ingameMenu;
    engine::Handle<engine::GameObject> liangshu;  // the pause icon
    engine::Handle<engine::GameObject> sanjiao;   // the play icon
    engine::Handle<engine::Button> pauseButton;
    engine::Handle<engine::Button> resumeButton;
    engine::Handle<engine::Button> restartButton;

    void OnPause();
    void OnResume();
    void OnRestart();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
