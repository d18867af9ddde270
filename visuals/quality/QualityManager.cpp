#include "visuals/quality/QualityManager.h"

#include <cstdint>

#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "visuals/VisualsComponents.h"

namespace {

// The last search of Instance found nothing, in this world and frame, with no manager woken,
// enabled or destroyed since (g_epoch counts those).
struct NotFound {
    bool valid = false;
    const engine::World* world = nullptr;
    int64_t frame = 0;
    uint64_t epoch = 0;
};

NotFound g_notFound;
uint64_t g_epoch = 0;

}  // namespace

QualityManager* QualityManager::Instance() {
    RegisterVisualsComponents();
    if (QualityManager* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    const int64_t frame = engine::Time::FrameCount();
    // Without a manager every caller would search the whole scene; one search per frame is
    // enough unless a manager has woken, been enabled or been destroyed since.
    if (g_notFound.valid && g_notFound.world == &world && g_notFound.frame == frame && g_notFound.epoch == g_epoch) {
        return nullptr;
    }
    QualityManager* found = world.FindObjectOfType<QualityManager>();
    instance = found;
    g_notFound = {found == nullptr, &world, frame, g_epoch};
    return found;
}

void QualityManager::Awake() {
    ++g_epoch;
    instance = this;
}

void QualityManager::OnEnable() { ++g_epoch; }

void QualityManager::OnDestroy() {
    ++g_epoch;
    if (instance.Get() == this) instance.Reset();
}

const QualitySettingsData* QualityManager::GetQuality(QualityPreset preset) const {
    switch (preset) {
        case QualityPreset::Low: return &lowPreset;
        case QualityPreset::Medium: return &mediumPreset;
        case QualityPreset::High: return &highPreset;
    }
    return nullptr;
}

const QualitySettingsData& QualityManager::GetQuality() const {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return highPreset;
    const QualitySettingsData* chosen = GetQuality(save->GetQualityPreset());
    return chosen ? *chosen : highPreset;
}

void QualityManager::SetQuality(QualityPreset preset) {
    if (const QualitySettingsData* settings = GetQuality(preset)) SetQuality(*settings);
}

void QualityManager::SetQuality(const QualitySettingsData& settings) {
    // Handlers may change the records; announce a copy of what was applied.
    const QualitySettingsData applied = settings;
    if (SaveManager* save = SaveManager::Instance()) save->SetQualityPreset(applied.preset);
    if (engine::World::HasCurrent()) engine::World::Current().SetTargetFrameRate(GetQuality().targetFPS);
    onQualityChanged.Invoke(applied);
}

void QualityManager::Reflect(engine::FieldVisitor& v) {
    v.Field("lowPreset", lowPreset);
    v.Field("mediumPreset", mediumPreset);
    v.Field("highPreset", highPreset);
}
