/*
 * Feeds drifting decorations into the scene through the shared object pool. Awake makes the parent
 * that SpawnOne needs, Start fills the pool and places the first batch, and Update then spawns on
 * a timer. SpawnOne sets up the PsychoPooledObject on each copy, which from then on moves itself
 * and returns itself to the pool.
 */
#include "visuals/decor/PsychoObjectSpawner.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Random.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "visuals/decor/PsychoPooledObject.h"

namespace tilehop {

// With weights 1 and 3, draws 0 and 1 take the first record, 2 and 3 the second. A draw above the
// total falls back to the last record.
int PsychoObjectSpawner::ChooseRecord(std::span<const PsychoPoolObjects> records, int32_t r) {
    int32_t total = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        total += records[i].randomWeight;
        if (total >= r) return static_cast<int>(i);
    }
    return records.empty() ? -1 : static_cast<int>(records.size()) - 1;
}

void PsychoObjectSpawner::Awake() {
    engine::GameObject* pool = gameObject()->world().CreateGameObject("spawnPool");
    pool->transform()->SetParent(transform(), false);
    pool->transform()->SetLocalPosition(engine::Vector3::Zero());
    pool->transform()->SetLocalRotation(engine::Quaternion::Identity());
    pool->SetLayer(gameObject()->Layer());
    spawnPool = pool->transform();
}

int32_t PsychoObjectSpawner::PoolBound() const {
    float slowest = -1.0f;
    for (const PsychoPoolObjects& p : poolObjects) {
        const float s = std::min(p.speed.x, p.speed.y);
        slowest = slowest < 0.0f ? s : std::min(slowest, s);
    }
    const float soonest = std::min(minMaxSpawnTime.x, minMaxSpawnTime.y);
    const float reach = PsychoPooledObject::kReturnDistance;
    // Without records slowest stays -1 and ends here too. The radius test keeps the square root
    // below positive.
    if (!(slowest > 0.0f) || !(soonest > 0.0f) || spawnRadius >= reach) return 0;
    // The longest drift: from the circle straight out to the return distance, with a margin
    // for a spawner that turns.
    const float longest = 1.25f * std::sqrt(reach * reach - spawnRadius * spawnRadius) / slowest;
    // With radius 18, speed 2, a shortest spawn time of 1 and 20 prewarmed, longest is about 71.5
    // / 2 = 35.8 seconds, so the bound is 20 + 36 + 1 = 57.
    const float bound = static_cast<float>(std::max(prewarmCount, 0)) + std::ceil(longest / soonest) + 1.0f;
    return bound > static_cast<float>(kMaxPooledPerTemplate) ? 0 : static_cast<int32_t>(bound);
}

void PsychoObjectSpawner::Start() {
    // Copies for the most that can be out at once, made now, so that spawning later creates
    // none (and the number of objects stays flat while it runs).
    if (const int32_t bound = PoolBound(); bound > 0) {
        // Each template gets the full bound, because the random choice may give one record nearly
        // all the spawns.
        for (const PsychoPoolObjects& p : poolObjects) {
            if (const engine::GameObject* templ = p.prefabs.Get()) engine::ObjectPool::Shared()->Prewarm(*templ, bound);
        }
    }
    for (int32_t i = 0; i < prewarmCount; ++i) SpawnOne(prewarmDistance);
    prewarmEnded = true;
}

void PsychoObjectSpawner::Update() {
    if (!prewarmEnded) return;
    // The frame that brings the timer to 0 or below still returns; the spawn comes on the next
    // one. A positive timer set beforehand delays the first spawn after the prewarm.
    if (timer > 0.0f) {
        timer -= engine::Time::DeltaTime();
        return;
    }
    SpawnOne(-1.0f);
    timer = engine::Random::Range(minMaxSpawnTime.x, minMaxSpawnTime.y);
}

engine::GameObject* PsychoObjectSpawner::SpawnOne(float distance) {
    if (poolObjects.empty()) return nullptr;
    int32_t total = 0;
    for (const PsychoPoolObjects& p : poolObjects) total += p.randomWeight;
    // The list is not empty here, so the choice is never -1 and the index is valid.
    const int chosen = ChooseRecord(poolObjects, engine::Random::Range(0, total));
    const PsychoPoolObjects& record = poolObjects[static_cast<size_t>(chosen)];
    engine::Transform* parent = spawnPool.Get();
    const engine::GameObject* templ = record.prefabs.Get();
    if (templ == nullptr || parent == nullptr) return nullptr;

    engine::Vector2 dir = engine::Random::InsideUnitCircle();
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    // Scales the random point out to length 1, so that spawns lie on the circle and not inside it.
    // A point too near the centre has no usable direction and becomes (1, 0).
    dir = len > 1e-6f ? engine::Vector2{dir.x / len, dir.y / len} : engine::Vector2{1.0f, 0.0f};
    const float z = distance > 0.0f ? engine::Random::Range(0.0f, distance) : 0.0f;
    const engine::Vector3 offset{dir.x * spawnRadius, dir.y * spawnRadius, z};
    engine::GameObject* go = engine::ObjectPool::Shared()->Spawn(*templ, parent->LocalPosition() + offset,
                                                                 engine::Random::RotationUniform(), parent);
    if (go == nullptr) return nullptr;
    // One draw serves all three axes, which keeps the scaling uniform.
    const float s = engine::Random::Range(record.scale.x, record.scale.y);
    go->transform()->SetLocalScale({s, s, s});
    auto* pooled = go->GetComponent<PsychoPooledObject>();
    if (pooled == nullptr) pooled = go->AddComponent<PsychoPooledObject>();
    pooled->moveSpeed = engine::Random::Range(record.speed.x, record.speed.y);
    pooled->rotationSpeed = engine::Random::Range(record.rotation.x, record.rotation.y);
    pooled->orientVector = transform()->Forward();
    // The object's Update despawns it while orient is null, so this must be set before that next
    // runs.
    pooled->orient = transform();
    return go;
}

void PsychoObjectSpawner::Reflect(engine::FieldVisitor& v) {
    v.Field("prewarmCount", prewarmCount);
    v.Field("prewarmDistance", prewarmDistance);
    v.Field("spawnRadius", spawnRadius);
    v.Field("minMaxSpawnTime", minMaxSpawnTime);
    v.Field("poolObjects", poolObjects);
    v.Field("timer", timer);
}

}  // namespace tilehop
