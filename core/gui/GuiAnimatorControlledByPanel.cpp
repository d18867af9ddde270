/*
 * Plays the opening and closing animations for the routines of GuiPanel and raises the action
 * lists around them. StartAnimation starts a timed wait, with or without an animator, and both
 * kinds of wait end in FinishAnimation, which releases the routine waiting in GuiPanel.
 */
#include "core/gui/GuiAnimatorControlledByPanel.h"

namespace tilehop::Varel::GuiManager {

void GuiAnimatorControlledByPanel::Reflect(engine::FieldVisitor& v) {
    GuiPanel::Reflect(v);
    v.Field("animator", animator);
    v.Field("onPreOpenedAction", onPreOpenedAction);
    v.Field("onOpenedAction", onOpenedAction);
    v.Field("onPostOpenedAction", onPostOpenedAction);
    v.Field("onPreWillClosedAction", onPreWillClosedAction);
    v.Field("onWillClosedAction", onWillClosedAction);
    v.Field("onPostWillClosedAction", onPostWillClosedAction);
}

// Replaces the base version without calling it, so it repeats the base's two steps; calling both
// would start OpenThis twice.
void GuiAnimatorControlledByPanel::OnOpened(PanelMessages /*messages*/) {
    DeactiveButtons();
    // The opening routine runs at once up to its first wait: the pre-opened actions and the
    // animation start come before the opened actions.
    StartCoroutine(OpenThis());
    onOpenedAction.Invoke();
}

void GuiAnimatorControlledByPanel::StartOpenedAnimation() {
    onPreOpenedAction.Invoke();
    StartAnimation(openAnimationState);
}

void GuiAnimatorControlledByPanel::StartClosedAnimation() {
    onPreWillClosedAction.Invoke();
    StartAnimation(closeAnimationState);
}

void GuiAnimatorControlledByPanel::StartAnimation(const char* state) {
    if (engine::Animator* a = animator.Get()) {
        a->Play(state);
        StartCoroutine(WaitForAnimToFinish(animator, state));
    } else {
        StartCoroutine(TestAnimation(state));
    }
}

void GuiAnimatorControlledByPanel::OnWillClosed(const std::string& /*id*/) { onWillClosedAction.Invoke(); }

// The state name is taken as a std::string so that the coroutine owns its copy across the wait.
engine::Routine GuiAnimatorControlledByPanel::TestAnimation(std::string finishState) {
    co_await engine::WaitForSeconds(kUnanimatedSeconds);
    FinishAnimation(finishState);
}

engine::Routine GuiAnimatorControlledByPanel::WaitForAnimToFinish(engine::Handle<engine::Animator> anim,
                                                                  std::string finishState) {
    // Play switches at once, so this is the length of the state just started.
    const double length = anim ? anim->CurrentStateLength() : 0.0;
    // A state of 1.2 s is waited for 1.25 s; with the animator gone only the margin of 0.05 s is
    // left.
    co_await engine::WaitForSeconds(length + kStateEndMargin);
    FinishAnimation(finishState);
}

void GuiAnimatorControlledByPanel::FinishAnimation(const std::string& finishState) {
    // This clears runningAnimation, but OpenThis and CloseThis resume only at a later check, so
    // the post actions below still run before onOpened or onWillClosed.
    onAnmationEnded.Invoke();
    if (finishState == openAnimationState) onPostOpenedAction.Invoke();
    if (finishState == closeAnimationState) onPostWillClosedAction.Invoke();
}

}  // namespace tilehop::Varel::GuiManager
