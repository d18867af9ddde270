#include "visuals/quality/QualityManager.h"

#include <cstdint>

#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "visuals/VisualsComponents.h"

namespace tilehop {

QualityManager* QualityManager::Instance() {
    RegisterVisualsComponents();
    return dynamic_cast<QualityManager*>(IRunQuality::Current());
}

void QualityManager::Awake() { RegisterAwake(); }

void QualityManager::OnEnable() { NoteEnabled(); }

void QualityManager::OnDestroy() { NoteDestroyed(); }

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

}  // namespace tilehop
