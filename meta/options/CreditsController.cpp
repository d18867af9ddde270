/*
 * Derives the scroll position from the clock on each Update, so startTime and endTime alone define
 * the pass; a drag stops the updates, and OnDragEnd moves both times so that the clock agrees with
 * where the view was left.
 */
#include "meta/options/CreditsController.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace tilehop {

void CreditsController::Reflect(engine::FieldVisitor& v) {
    v.Field("scroll", scroll);
    v.Field("speed", speed);
}

void CreditsController::Start() {
    if (engine::ScrollRect* view = scroll.Get()) {
        const engine::Handle<CreditsController> self(this);
        beginToken_ = view->onBeginDrag.Add([self] {
            if (CreditsController* c = self.Get()) c->OnDragBegin();
        });
        endToken_ = view->onEndDrag.Add([self] {
            if (CreditsController* c = self.Get()) c->OnDragEnd();
        });
    }
    ScrollInitializer();
}

void CreditsController::OnDestroy() {
    if (engine::ScrollRect* view = scroll.Get()) {
        view->onBeginDrag.Remove(beginToken_);
        view->onEndDrag.Remove(endToken_);
    }
}

void CreditsController::ScrollInitializer() {
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(1.0f);
    startTime = engine::Time::GameTime();
    endTime = startTime + speed;
}

float CreditsController::PositionNow() const {
    const float span = endTime - startTime;
    // A span of zero or less counts as a finished pass, which avoids dividing by zero.
    const float t = span > 0.0f ? (engine::Time::GameTime() - startTime) / span : 1.0f;
    return 1.0f - std::clamp(t, 0.0f, 1.0f);
}

void CreditsController::Update() {
    if (onDrag) return;
    const float position = PositionNow();
    if (engine::ScrollRect* view = scroll.Get()) view->SetVerticalNormalizedPosition(position);
    // With a speed of 12 the restart comes after about 11.88 seconds, when 0.01 of the way is
    // left.
    if (position <= kEndPosition) ScrollInitializer();
}

void CreditsController::OnDragEnd() {
    engine::ScrollRect* view = scroll.Get();
    const float position = view != nullptr ? std::clamp(view->VerticalNormalizedPosition(), 0.0f, 1.0f) : 1.0f;
    // Released at 0.25 with a speed of 12, elapsed is 9, so the pass is dated 9 seconds back and
    // has 3 left.
    const float elapsed = speed - speed * position;
    startTime = engine::Time::GameTime() - elapsed;
    endTime = startTime + speed;
    onDrag = false;
}

}  // namespace tilehop
