/*
 * Sends movers along free splines at random times and speeds. Start hides the movers and waits for
 * the splines; Update then retires finished movers, counts the delay down and launches StartMover,
 * which pairs a free controller with a free spline. usedSplines and enabledCurvyControllers record
 * what is taken, and isInitaliazeing lets one StartMover choose at a time.
 */
#include "visuals/decor/MoveCurvyController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace tilehop {

void MoveCurvyController::Show(platform::SplineController* controller, bool visible) {
    if (controller == nullptr) return;
    engine::Transform* t = controller->transform();
    // Toggles the first child rather than the controller's own object, which stays as it is; a
    // controller without children is left alone.
    if (t->ChildCount() > 0) t->GetChild(0)->gameObject()->SetActive(visible);
}

bool MoveCurvyController::IsUsed(const platform::SplineComponent* spline) const {
    return std::any_of(usedSplines.begin(), usedSplines.end(), [&](const auto& h) { return h.Get() == spline; });
}

bool MoveCurvyController::IsRunning(const platform::SplineController* controller) const {
    return std::any_of(enabledCurvyControllers.begin(), enabledCurvyControllers.end(),
                       [&](const auto& h) { return h.Get() == controller; });
}

void MoveCurvyController::Start() {
    _randomStart = engine::Random::Range(randomStart.x, randomStart.y);
    _randomSpeed = engine::Random::Range(randomSpeed.x, randomSpeed.y);
    for (const auto& c : curvyControllers) Show(c.Get(), false);
    StartCoroutine(WaitForSplines());
}

engine::Routine MoveCurvyController::WaitForSplines() {
    for (size_t i = 0; i < splines.size(); ++i) {
        const engine::Handle<platform::SplineComponent> spline = splines[i];
        // A destroyed spline counts as ready, so it cannot hold up the others.
        co_await engine::WaitUntil([spline] { return !spline || spline->IsInitialized(); });
    }
    splineInitalized = true;
}

void MoveCurvyController::Update() {
    if (!splineInitalized) return;
    // Movers that reached the end free their splines (destroyed ones just leave).
    for (size_t i = 0; i < enabledCurvyControllers.size();) {
        platform::SplineController* c = enabledCurvyControllers[i].Get();
        if (c != nullptr && c->relativePosition < 1.0f) {
            ++i;
            continue;
        }
        if (c != nullptr) {
            c->Stop();
            platform::SplineComponent* spline = c->spline.Get();
            // Clears handles to destroyed splines along with the one just freed, so they no longer
            // count against the limit tested below.
            std::erase_if(usedSplines, [&](const auto& h) { return !h || h.Get() == spline; });
            Show(c, false);
            _randomStart = engine::Random::Range(randomStart.x, randomStart.y);
        }
        // The next entry moves into slot i, so i is not advanced.
        enabledCurvyControllers.erase(enabledCurvyControllers.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (_randomStart > 0.0f) _randomStart -= engine::Time::DeltaTime();
    // With 0.05 seconds left and frames of 0.02, the third frame reaches -0.01 and starts a mover.
    // The delay is drawn again only when a mover finishes.
    if (_randomStart <= 0.0f && usedSplines.size() < splines.size()) StartCoroutine(StartMover());
}

// Waits its turn, then holds isInitaliazeing until it ends, even across the wait for the spline.
// Every exit after taking the flag must clear it, or later starts would wait forever.
engine::Routine MoveCurvyController::StartMover() {
    while (isInitaliazeing) co_await engine::NextFrame();
    isInitaliazeing = true;
    std::vector<engine::Handle<platform::SplineController>> freeControllers;
    for (const auto& c : curvyControllers)
        if (c && !IsRunning(c.Get())) freeControllers.push_back(c);
    std::vector<engine::Handle<platform::SplineComponent>> freeSplines;
    for (const auto& s : splines)
        if (s && !IsUsed(s.Get())) freeSplines.push_back(s);
    if (freeControllers.empty() || freeSplines.empty()) {
        isInitaliazeing = false;
        co_return;
    }
    sC = freeControllers[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(freeControllers.size())))];
    cS = freeSplines[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(freeSplines.size())))];
    const engine::Handle<platform::SplineController> controller = sC;
    const engine::Handle<platform::SplineComponent> spline = cS;
    Show(controller.Get(), true);
    controller->speed = engine::Random::Range(randomSpeed.x, randomSpeed.y);
    controller->spline = spline;
    // Reserved before the wait, so the spline already counts as used in Update's limit.
    usedSplines.push_back(spline);
    co_await engine::WaitUntil([spline] { return !spline || spline->IsInitialized(); });
    if (platform::SplineController* c = controller.Get()) {
        // A reused controller may still be at 1 from its last run; without the reset, the next
        // Update would retire it at once.
        c->relativePosition = 0.0f;
        // The animator receives the same random speed as the movement, so the two stay matched.
        if (auto* animator = c->gameObject()->GetComponentInChildren<engine::Animator>(true))
            animator->SetFloat("speed", c->speed);
        c->Play();
        enabledCurvyControllers.push_back(controller);
    }
    isInitaliazeing = false;
}

void MoveCurvyController::Reflect(engine::FieldVisitor& v) {
    v.Field("curvyControllers", curvyControllers);
    v.Field("randomStart", randomStart);
    v.Field("randomSpeed", randomSpeed);
    v.Field("splines", splines);
}

}  // namespace tilehop
