/*
 * Throws the pieces of a lock apart with coroutines. Destruct starts one routine that waits, and
 * that routine starts one flight per piece, so the pieces move side by side. The flights share one
 * random generator, made by the first of them.
 */
#include "meta/worldmap/LockDestruct.h"

#include <chrono>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "meta/worldmap/WorldMapController.h"

namespace tilehop {

void LockDestruct::Reflect(engine::FieldVisitor& v) {
    v.Field("randomPower", randomPower);
    v.Field("randomHeight", randomHeight);
    v.Field("flightTime", flightTime);
}

void LockDestruct::Start() { CollectPieces(); }

// Called from Start and from Destruct, so a burst works whichever comes first; the flag keeps
// pieces from being listed twice.
void LockDestruct::CollectPieces() {
    if (collected) return;
    collected = true;
    engine::Transform* self = transform();
    if (self->ChildCount() == 0) return;
    engine::Transform* holder = self->GetChild(0);
    for (size_t i = 0; i < holder->ChildCount(); ++i) Tr.emplace_back(holder->GetChild(i));
}

void LockDestruct::Destruct(float delay) {
    if (!gameObject()->ActiveInHierarchy()) return;
    CollectPieces();
    burst = StartCoroutine(IDestruct(delay));
}

engine::Routine LockDestruct::IDestruct(float delay) {
    // The map comes first, so the delay counts from the moment it is shown.
    co_await engine::WaitUntil([] { return WorldMapController::active; });
    co_await engine::WaitForSeconds(delay);
    for (const auto& piece : Tr) StartCoroutine(Blow(piece));
}

engine::Routine LockDestruct::Blow(engine::Handle<engine::Transform> piece) {
    if (!random) {
        random = std::make_unique<platform::SeededRandom>(
            static_cast<int32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    }
    // Linear pick between the two bounds: with 1 and 3, a draw of 0.5 gives 2.
    const float power = randomPower.x + static_cast<float>(random->NextDouble()) * (randomPower.y - randomPower.x);
    engine::Vector3 direction{static_cast<float>(random->NextDouble() * 2.0 - 1.0),
                              static_cast<float>(random->NextDouble() * 2.0 - 1.0),
                              static_cast<float>(random->NextDouble() * 2.0 - 1.0)};
    // A vector close to zero has no usable direction, so up replaces it.
    direction = direction.SqrMagnitude() > 1e-6f ? direction.Normalized() : engine::Vector3{0.0f, 1.0f, 0.0f};
    const double end = engine::Time::TimeAsDouble() + flightTime;
    while (engine::Time::TimeAsDouble() < end) {
        // Looked up again each frame, since the piece may be destroyed between frames.
        engine::Transform* t = piece.Get();
        if (t == nullptr) co_return;
        // Power 2 moves a piece 1 unit per second.
        t->SetLocalPosition(t->LocalPosition() +
                            t->LocalRotation() * direction * (engine::Time::DeltaTime() * 0.5f * power));
        co_await engine::NextFrame();
    }
    if (engine::Transform* t = piece.Get()) t->gameObject()->SetActive(false);
}

}  // namespace tilehop
