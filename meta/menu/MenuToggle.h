#pragma once
// One of the main panel's four mode toggles. Selecting it (a click, or the panel's opening)
// highlights it, switches its laser on and tells the panel which mode is chosen; a click
// prewarms the laser's particles, the opening's selection does not. Deselecting dims it and
// switches the laser off. The animator sits on the toggle's own object and stops with it.
#include "core/gui/widgets/MyToggle.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "meta/menu/MainMenuControllerPanel.h"

namespace tilehop {

class MenuToggle : public MyToggle {
    ENGINE_COMPONENT(MenuToggle)
  public:
    static constexpr const char* kHighlightedTrigger = "Highlighted";
    static constexpr const char* kNormalTrigger = "Normal";

    // The laser shown while selected; its first particle system (among its children) is pS.
    engine::Handle<engine::GameObject> laser;
    engine::Handle<engine::Animator> animator;
    MainMenuControllerPanel::GameMode gameMode = MainMenuControllerPanel::GameMode::none;
    engine::Handle<MainMenuControllerPanel> panel;
    engine::Handle<engine::ParticleSystem> pS;

    void Select() override;
    // The selection made when the panel opens: as Select, without prewarming the particles.
    void OnOpenedSelect();
    void Deselect() override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void SelectWith(bool prewarm);
};

}  // namespace tilehop
