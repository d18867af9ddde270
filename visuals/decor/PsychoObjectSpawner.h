#pragma once
// Spawns pooled decorations that drift past: when it starts, prewarmCount of them spread up
// to prewarmDistance ahead, then one whenever its timer runs out (the first on the first frame
// after the prewarm, then every [minMaxSpawnTime.x, minMaxSpawnTime.y] seconds).
//
// A spawn takes a record by weight (a draw r in [0, total weight) takes the first record whose
// running total is at least r), places the record's template through the object pool under the
// child "spawnPool" on the circle of spawnRadius (x, y) and up to the distance ahead (z),
// turned at random and scaled uniformly, and hands it a PsychoPooledObject that drifts it
// along the spawner's forward direction. No records: nothing spawns.
//
// When it starts it has the pool make, for each record's template, copies for the most
// decorations that can be out at once (PoolBound: the prewarm plus one per shortest spawn
// time over the slowest drift to the return distance), so spawns make no new copies; no bound
// (a drift that never ends, or more than kMaxPooledPerTemplate): nothing is made in advance.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "visuals/decor/PsychoPoolObjects.h"

namespace tilehop {

class PsychoObjectSpawner : public engine::Component {
    ENGINE_COMPONENT(PsychoObjectSpawner)

  public:
    int32_t prewarmCount = 20;
    float prewarmDistance = 10.0f;
    bool prewarmEnded = false;
    float spawnRadius = 18.0f;
    engine::Vector2 minMaxSpawnTime{1.0f, 2.0f};
    std::vector<PsychoPoolObjects> poolObjects;
    engine::Handle<engine::Transform> spawnPool;
    float timer = 0.0f;

    // The record a draw r chooses: the first whose running total of weights is >= r; -1 for
    // no records.
    static int ChooseRecord(std::span<const PsychoPoolObjects> records, int32_t r);
    static constexpr int32_t kMaxPooledPerTemplate = 256;

    // Copies per template made when it starts; 0 for none.
    int32_t PoolBound() const;
    // Spawns one decoration up to `distance` ahead (none: distance <= 0); the spawned object
    // or null.
    engine::GameObject* SpawnOne(float distance);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace tilehop
