/*
 * Turns a quality record into screen and shader state. The manager keeps no copy of the choice:
 * GetQuality asks the save manager on each call and maps its answer to one of the three records
 * held here. SetQuality writes the choice first and raises the event last, and the static handlers
 * work on the record they are handed. Awake therefore has to add them before it raises the event
 * for the first time.
 */
#include "visuals/quality/QualityManager.h"

#include <cstdint>
#include <optional>
#include <string>

#include "core/save/SaveManager.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "visuals/VisualsComponents.h"
#include "visuals/effects/PostRenderEffect.h"
#include "visuals/quality/QualityResolution.h"

namespace tilehop {

// The cast gives null when the registered IRunQuality is of another class, so a registered object
// alone does not promise a manager here.
QualityManager* QualityManager::Instance() {
    RegisterVisualsComponents();
    return dynamic_cast<QualityManager*>(IRunQuality::Current());
}

void QualityManager::Awake() {
    RegisterAwake();
    CheckRecordSlots();
    onQualityChanged.Add([](const QualitySettingsData&) {});
    onQualityChanged.Add(&QualityManager::SetResolution);
    onQualityChanged.Add(&QualityManager::SetOutlineShader);
    onQualityChanged.Add(&QualityManager::SetRampShader);
    onQualityChanged.Invoke(GetQuality());
}

// SetQuality stores the record's own preset field, so a record in the wrong slot would save a
// different choice: a highPreset naming Low would be stored as Low, and the next GetQuality would
// return lowPreset. The slots hold pointers, so the correction reaches the members themselves.
void QualityManager::CheckRecordSlots() {
    struct Slot {
        QualitySettingsData* record;
        QualityPreset preset;
    };
    for (const Slot& slot : {Slot{&lowPreset, QualityPreset::Low}, Slot{&mediumPreset, QualityPreset::Medium},
                             Slot{&highPreset, QualityPreset::High}}) {
        if (slot.record->preset == slot.preset) continue;
        engine::Log::Warning("QualityManager: the " + std::string(ToName(slot.preset)) + " record names preset " +
                             std::to_string(static_cast<int32_t>(slot.record->preset)) + "; it is taken as " +
                             std::string(ToName(slot.preset)));
        slot.record->preset = slot.preset;
    }
}

void QualityManager::GetScreenDim(int& width, int& height) {
    width = engine::Screen::DisplayWidth();
    height = engine::Screen::DisplayHeight();
}

void QualityManager::SetResolution(const QualitySettingsData& settings) {
    int width = 0, height = 0;
    GetScreenDim(width, height);
    engine::Log::Info("Display  is [" + std::to_string(width) + "x" + std::to_string(height) + "]");
    // The multiplier works on the display's size, not on the current resolution, so applying a
    // preset twice does not shrink the picture twice. On 2560 x 1440, 0.75 gives 1920 x 1080; 0.25
    // gives 640 x 360, which is raised to 1280 x 720.
    const std::optional<QualityResolution::Size> size =
        QualityResolution::For(width, height, settings.resolutionMultiplier);
    if (!size) {
        engine::Log::Info("Screen in if [" + std::to_string(engine::Screen::Width()) + "x" +
                          std::to_string(engine::Screen::Height()) + "] >> RETURN");
        return;
    }
    engine::Log::Info("Resolution is [" + std::to_string(size->width) + "x" + std::to_string(size->height) + "]");
    engine::Screen::SetResolution(size->width, size->height, true);
}

void QualityManager::SetOutlineShader(const QualitySettingsData& settings) {
    if (settings.outline) {
        PostRenderEffect::EnableOutline();
    } else {
        PostRenderEffect::DisableOutline();
    }
}

void QualityManager::SetRampShader(const QualitySettingsData& settings) {
    if (settings.useRamp) {
        PostRenderEffect::EnableRamp();
    } else {
        PostRenderEffect::DisableRamp();
    }
}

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
    // The rate is looked up through GetQuality after the store, so it comes from this manager's
    // record of the saved preset, not from the settings passed in; without a save manager it is
    // the high record's.
    if (engine::World::HasCurrent()) engine::World::Current().SetTargetFrameRate(GetQuality().targetFPS);
    onQualityChanged.Invoke(applied);
}

void QualityManager::Reflect(engine::FieldVisitor& v) {
    v.Field("lowPreset", lowPreset);
    v.Field("mediumPreset", mediumPreset);
    v.Field("highPreset", highPreset);
}

}  // namespace tilehop
