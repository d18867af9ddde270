#pragma once
// "TutorialPopup": the tutorial's message popup, reconfigured on every opening by its
// messages: the section whose explanatory animation shows (TUTORIAL_POPUP_ANIM_INDEX), the
// text (TUTORIAL_POPUP_TEXT), an action run after the okay or background button closed the
// popup (TUTORIAL_POPUP_ONOK), an action that shows the cancel button and runs on it, hiding
// the back button and muting the background (TUTORIAL_POPUP_ONCANCEL), and the success or
// failure mark (TUTORIAL_POPUP_SUCCESS, a bool). Its back button returns to the main menu.
#include <cstdint>
#include <functional>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/gui/ITutorialPopup.h"
#include "engine/anim/Animator.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tilehop {

class TutorialPopup : public GiuPanel, public Varel::GuiManager::ITutorialPopup {
    ENGINE_COMPONENT(TutorialPopup)
  public:
    using Action = std::function<void()>;
    static constexpr const char* kPopupId = "TutorialPopup";
    static constexpr const char* TUTORIAL_POPUP_SUCCESS = "TUTORIAL_POPUP_SUCCESS";
    static constexpr const char* TUTORIAL_POPUP_TEXT = "TUTORIAL_POPUP_TEXT";
    static constexpr const char* TUTORIAL_POPUP_ANIM_INDEX = "TUTORIAL_POPUP_ANIM_INDEX";
    static constexpr const char* TUTORIAL_POPUP_ONOK = "TUTORIAL_POPUP_ONOK";
    static constexpr const char* TUTORIAL_POPUP_ONCANCEL = "TUTORIAL_POPUP_ONCANCEL";

    engine::Handle<engine::Button> okButton;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::Button> backButton;
    engine::Handle<engine::Button> backgroundButton;
    std::vector<engine::Handle<engine::GameObject>> animList;
    engine::Handle<engine::GameObject> succes;
    engine::Handle<engine::GameObject> failed;
    engine::Handle<engine::Image> bg;
    // Kept for the template; the background keeps its colour on failures.
    engine::Color bgColorWhenFailed{1, 1, 1, 1};
    engine::Handle<engine::Text> tutorialText;
    int32_t GuideNumber = 0;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void Setup();
    void PlayAnim(int32_t index);
    void ContinueToGuide(int32_t id);
    void IncompleteBoot(int32_t id);
    void CloseBoot();

    engine::GameObject* OkButtonObject() const override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
};

}  // namespace tilehop
