#pragma once
// A pause menu of the game scene: OnPause shows the menu and the play icon and freezes game
// time; OnResume hides them and lets time run; OnRestart leaves for the main menu.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class ButtonPause : public engine::Component {
    ENGINE_COMPONENT(ButtonPause)
  public:
    engine::Handle<engine::GameObject> ingameMenu;
    engine::Handle<engine::GameObject> liangshu;  // the pause icon
    engine::Handle<engine::GameObject> sanjiao;   // the play icon

    void OnPause();
    void OnResume();
    void OnRestart();

    void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace tilehop
