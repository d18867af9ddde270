#pragma once
// An older menu: a button panel and a level-selection panel switched by their animators'
// "Opened" / "Closed" flags, pack and level buttons that start a level directly, and a
// full-screen customisation image that fades in over a second.
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Image.h"

namespace tilehop {

class ThreeDMenuController : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(ThreeDMenuController)
  public:
    // The customisation screen counts as hidden up to this alpha.
    static constexpr float kHiddenAlpha = 0.05f;

    engine::Handle<engine::Animator> buttonPanelAnimator;
    engine::Handle<engine::Animator> levelSelectPanelAnimator;
    engine::Handle<engine::Image> customScreen;
    engine::TemplateRef cofigDatabase;  // kept for the layout, not read
    int levelPackNumber = 0;            // index of the chosen pack

    // The remembered controller, else the current scene's one.
    static ThreeDMenuController* Instance();

    void PlayButton();
    void BackButton();
    void CustomizationButton();
    void FadeCustomScreenCoroutine();
    void LevelPack(int levelPack);
    void LoadLevel(int level);
    // The buttons' template calls: "PlayButton", "BackButton", "CustomizationButton".
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override { instance_ = this; }
    void Start() override;

  private:
    static void Show(engine::Animator* animator, bool opened);
    engine::Routine FadeCustomScreen();

    static inline engine::Handle<ThreeDMenuController> instance_;
};

}  // namespace tilehop
