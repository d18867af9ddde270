#pragma once
// A panel animated by the animator states "Open" and "Close", with six action lists that
// templates connect. One opening:
//   onPreOpenedAction -> animator "Open" -> onOpenedAction -> (the state's length + 0.05 s, or
//   0.5 s without an animator) -> onAnmationEnded -> onPostOpenedAction -> next frame:
//   onOpened(id) -> buttons restored.
// One closing:
//   buttons off -> onPreWillClosedAction -> "Close" -> (wait) -> onAnmationEnded ->
//   onPostWillClosedAction -> next frame: onWillClosed(id) (first the panel's own
//   OnWillClosed, which runs onWillClosedAction) -> object deactivated.
#include "core/gui/ActionList.h"
#include "core/gui/GuiPanel.h"
#include "engine/anim/Animator.h"

namespace tilehop::Varel::GuiManager {

class GuiAnimatorControlledByPanel : public GuiPanel {
    ENGINE_COMPONENT(GuiAnimatorControlledByPanel)
  public:
    using Event = ActionList;

    static constexpr const char* openAnimationState = "Open";
    static constexpr const char* closeAnimationState = "Close";
    // Without an animator an opening or closing lasts this long.
    static constexpr double kUnanimatedSeconds = 0.5;
    // Added to the animator state's length before the animation counts as ended.
    static constexpr double kStateEndMargin = 0.05;

    engine::Handle<engine::Animator> animator;
    Event onPreOpenedAction;
    Event onOpenedAction;
    Event onPostOpenedAction;
    Event onPreWillClosedAction;
    Event onWillClosedAction;
    Event onPostWillClosedAction;

    void OnOpened(PanelMessages messages) override;
    void StartOpenedAnimation() override;
    void StartClosedAnimation() override;
    void OnWillClosed(const std::string& id) override;
    virtual engine::Routine TestAnimation(std::string finishState);
    virtual engine::Routine WaitForAnimToFinish(engine::Handle<engine::Animator> anim, std::string finishState);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void StartAnimation(const char* state);
    void FinishAnimation(const std::string& finishState);
};

}  // namespace tilehop::Varel::GuiManager
