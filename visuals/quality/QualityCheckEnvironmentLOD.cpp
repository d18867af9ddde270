/*
 * Keeps a scenery instance under this object and swaps it when the clamped level changes.
 * UpdateQuality picks the level, while InstantiateLevel makes the copy and records its handle and
 * level for the next comparison.
 */
#include "visuals/quality/QualityCheckEnvironmentLOD.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "visuals/batching/BatchingUtility.h"

namespace tilehop {

engine::GameObject* QualityCheckEnvironmentLOD::InstantiateLevel(size_t lod) {
    const engine::GameObject* original = worldmapEnvLODLevels[lod].Get();
    // Both recorded fields keep their old values when the template is missing.
    if (original == nullptr) return nullptr;  // logged by the reference
    engine::GameObject* instance = engine::Instantiate(*original, transform());
    instance->transform()->SetSiblingIndex(0);
    worldMapEnvObject = instance;
    instancedWorldMapEnvObjectLODlevel = static_cast<int32_t>(lod);
    return instance;
}

void QualityCheckEnvironmentLOD::UpdateQuality(const QualitySettingsData& qsd) {
    if (worldmapEnvLODLevels.empty()) return;
    const int32_t last = static_cast<int32_t>(worldmapEnvLODLevels.size()) - 1;
    // With three templates, 5 becomes 2 and -1 becomes 0. The empty list has to be turned away
    // earlier, as last would then be -1, below the lower bound.
    const int32_t lod = std::clamp(qsd.environmentLOD, 0, last);
    engine::GameObject* current = worldMapEnvObject.Get();
    // Checked before the level comparison: the recorded level starts at 0, so a first request for
    // level 0 would otherwise be skipped.
    if (current == nullptr) {
        engine::GameObject* instance = InstantiateLevel(static_cast<size_t>(lod));
        if (instance == nullptr) return;
        if (engine::Transform* staticRoot = instance->transform()->Find("Static"))
            BatchingUtility::Combine(staticRoot->gameObject(), false);
        return;
    }
    if (lod == instancedWorldMapEnvObjectLODlevel) return;
    engine::Destroy(current);
    if (engine::GameObject* instance = InstantiateLevel(static_cast<size_t>(lod)))
        BatchingUtility::Combine(instance, false);
}

void QualityCheckEnvironmentLOD::Reflect(engine::FieldVisitor& v) {
    v.Field("worldmapEnvLODLevels", worldmapEnvLODLevels);
    v.Field("worldMapEnvObject", worldMapEnvObject);
    v.Field("instancedWorldMapEnvObjectLODlevel", instancedWorldMapEnvObjectLODlevel);
}

}  // namespace tilehop
