/*
 * Ties three buttons to pausing, resuming and leaving a run. Awake adds the click listeners, and
 * each handler sets the engine's time scale; pausing and resuming also switch the same three
 * objects to opposite states. Handles that resolve to nothing are skipped.
 */
#include "gameplay/hud/ButtonPause.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

namespace {

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

}  // namespace

void ButtonPause::Reflect(engine::FieldVisitor& v) {
    v.Field("ingameMenu", ingameMenu);
    v.Field("liangshu", liangshu);
    v.Field("sanjiao", sanjiao);
    v.Field("pauseButton", pauseButton);
    v.Field("resumeButton", resumeButton);
    v.Field("restartButton", restartButton);
}

void ButtonPause::Awake() {
    // The listeners hold a handle rather than this, so a click that comes after the component is
    // gone finds null and does nothing.
    engine::Handle<ButtonPause> self(this);
    if (engine::Button* b = pauseButton.Get())
        b->onClick.Add([self] {
            if (ButtonPause* p = self.Get()) p->OnPause();
        });
    if (engine::Button* b = resumeButton.Get())
        b->onClick.Add([self] {
            if (ButtonPause* p = self.Get()) p->OnResume();
        });
    if (engine::Button* b = restartButton.Get())
        b->onClick.Add([self] {
            if (ButtonPause* p = self.Get()) p->OnRestart();
        });
}

void ButtonPause::OnPause() {
    SetActive(ingameMenu, true);
    SetActive(liangshu, false);
    SetActive(sanjiao, true);
    engine::Time::SetTimeScale(0.0f);
}

void ButtonPause::OnResume() {
    SetActive(ingameMenu, false);
    SetActive(liangshu, true);
    SetActive(sanjiao, false);
    engine::Time::SetTimeScale(1.0f);
}

void ButtonPause::OnRestart() {
    if (GameController* game = GameController::Instance()) game->ReturnToMainMenu();
    // Set even when there is no game controller: OnPause left the scale at 0, and time would stay
    // frozen after leaving.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace tilehop
