/*
 * Switches obj on and off by its distance from the ball. SetObj hides it and makes a first search;
 * Update searches again each frame until a ball is found, then compares distances.
 */
#include "gameplay/run/CheckBallDistance.h"

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/run/IRunStageHost.h"

namespace tilehop {

void CheckBallDistance::SetObj() {
    waitingForBall = true;
    if (engine::GameObject* o = obj.Get(); o != nullptr && o->ActiveSelf()) o->SetActive(false);
    // The result can be ignored because Update retries while no ball is known.
    LookForBall();
}

bool CheckBallDistance::LookForBall() {
    IRunStageHost* host = IRunStageHost::Current();
    Ball* found = host != nullptr ? host->GetBall() : nullptr;
    if (found == nullptr) return false;
    ball = found->transform();
    waitingForBall = false;
    return true;
}

void CheckBallDistance::Update() {
    engine::Transform* b = ball.Get();
    if (b == nullptr) {
        waitingForBall = true;
        if (!LookForBall()) return;
        b = ball.Get();
    }
    engine::GameObject* o = obj.Get();
    if (o == nullptr) return;
    const float d = engine::Vector3::Distance(b->Position(), transform()->Position());
    // Checking ActiveSelf limits SetActive to real changes. With dist 30, a distance of exactly 30
    // shows the object.
    if (d <= dist && !o->ActiveSelf()) {
        o->SetActive(true);
    } else if (d > dist && o->ActiveSelf()) {
        o->SetActive(false);
    }
}

}  // namespace tilehop
