/*
 * Switches two panels by setting opposite animator flags, fades an image in a coroutine that runs
 * frame by frame, and passes level choices on to PackLevelStart. LevelPack only stores an index,
 * which LoadLevel uses until another pack is chosen; without a choice it is the first pack.
 * OnAction accepts the three actions without arguments, not the pack or level choice.
 */
#include "meta/menu/ThreeDMenuController.h"

#include <algorithm>
#include <cmath>

#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "meta/menu/PackLevelStart.h"

namespace tilehop {

ThreeDMenuController* ThreeDMenuController::Instance() {
    if (ThreeDMenuController* cached = instance_.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    ThreeDMenuController* found = engine::World::Current().FindObjectOfType<ThreeDMenuController>();
    // Awake normally fills the handle; this covers a call made earlier. A failed search is not
    // remembered, so the next call looks again.
    if (found != nullptr) instance_ = found;
    return found;
}

void ThreeDMenuController::Reflect(engine::FieldVisitor& v) {
    v.Field("buttonPanelAnimator", buttonPanelAnimator);
    v.Field("levelSelectPanelAnimator", levelSelectPanelAnimator);
    v.Field("customScreen", customScreen);
    v.Field("cofigDatabase", cofigDatabase);
    v.Field("levelPackNumber", levelPackNumber);
}

void ThreeDMenuController::Start() {
    if (SaveManager* save = SaveManager::Instance()) save->Init();
}

void ThreeDMenuController::Show(engine::Animator* animator, bool opened) {
    if (animator == nullptr) return;
    // Both flags are written each time, so they stay opposite and an animator never sees a panel
    // as open and closed at once.
    animator->SetBool("Opened", opened);
    animator->SetBool("Closed", !opened);
}

void ThreeDMenuController::PlayButton() {
    Show(buttonPanelAnimator.Get(), false);
    Show(levelSelectPanelAnimator.Get(), true);
}

void ThreeDMenuController::BackButton() {
    Show(buttonPanelAnimator.Get(), true);
    Show(levelSelectPanelAnimator.Get(), false);
}

void ThreeDMenuController::CustomizationButton() {
    const engine::Image* screen = customScreen.Get();
    // Above an alpha of 0.05 the screen counts as shown, and a press then starts no second fade
    // and leaves the buttons alone.
    if (screen == nullptr || screen->color.a > kHiddenAlpha) return;
    FadeCustomScreenCoroutine();
    Show(buttonPanelAnimator.Get(), false);
}

void ThreeDMenuController::FadeCustomScreenCoroutine() { StartCoroutine(FadeCustomScreen()); }

engine::Routine ThreeDMenuController::FadeCustomScreen() {
    engine::Image* screen = customScreen.Get();
    if (screen == nullptr) co_return;
    const float start = screen->color.a;
    float timer = start;
    while (std::fabs(timer - start) <= 1.0f) {
        // The starting alpha sets the direction for the whole run: exactly 0 counts up, any other
        // value counts down, by one unit per second.
        timer += start == 0.0f ? engine::Time::DeltaTime() : -engine::Time::DeltaTime();
        // Fetched again after each wait, since the image may have been destroyed in the meantime.
        screen = customScreen.Get();
        if (screen == nullptr) co_return;
        // The loop ends only once the timer has moved by more than 1, so it overshoots: from 0 in
        // steps of 0.25 the last value is 1.25, shown as 1.
        screen->color.a = std::clamp(timer, 0.0f, 1.0f);
        co_await engine::WaitForFrames(1);
    }
}

void ThreeDMenuController::LevelPack(int levelPack) { levelPackNumber = PackLevelStart::PackIndexOfButton(levelPack); }

void ThreeDMenuController::LoadLevel(int level) { PackLevelStart::LoadLevel(levelPackNumber, level); }

bool ThreeDMenuController::OnAction(std::string_view method) {
    if (method == "PlayButton") {
        PlayButton();
    } else if (method == "BackButton") {
        BackButton();
    } else if (method == "CustomizationButton") {
        CustomizationButton();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop
