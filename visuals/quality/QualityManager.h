#pragma once
// Hands out the quality preset the player chose (kept in the options save section), applies
// a new choice and announces it through onQualityChanged.
//
// When it wakes it checks that each record names its own slot (a record that names another is
// logged and taken as its slot's preset), adds the handlers (an empty one, SetResolution,
// SetOutlineShader, SetRampShader, in that order) and raises onQualityChanged with the
// current record, so resolution, outline level and ramp follow the stored choice from the
// start (the frame rate is left alone then). QualityCheck components add theirs when they
// start. Effects that follow a preset subscribe to onQualityChanged the same way.
//
// Instance: the registered manager; when none is registered (or it was destroyed), the first
// one active in a loaded scene, which is then registered; null when there is none. A search
// that found none is not repeated in the same frame (unless a manager woke, was enabled or was
// destroyed meanwhile).
#include "core/model/QualityPreset.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/IRunQuality.h"
#include "visuals/quality/QualitySettingsData.h"

namespace tilehop {

class QualityManager : public IRunQuality {
    ENGINE_COMPONENT(QualityManager)

  public:
    static constexpr const char* kTemplateResource = "Visuals/Quality/Quality Manager";

    QualitySettingsData lowPreset;
    QualitySettingsData mediumPreset;
    QualitySettingsData highPreset;
    // Raised with the applied record after the choice has been stored.
    engine::Event<const QualitySettingsData&> onQualityChanged;

    // The handlers the manager adds. SetResolution logs the display's size and asks the screen
    // for the preset's resolution (QualityResolution; a display under 1280 x 720 is left
    // alone, logged); the three log lines go to the engine's log whatever the game's log level.
    static void SetResolution(const QualitySettingsData& settings);
    // The global maximum shader level of detail: 10000 with outlines, 1000 without.
    static void SetOutlineShader(const QualitySettingsData& settings);
    // The global shader keyword "USE_RAMP".
    static void SetRampShader(const QualitySettingsData& settings);
    // The display's size in pixels (engine::Screen's display size).
    static void GetScreenDim(int& width, int& height);

    static constexpr int kOutlineLod = 10000;
    static constexpr int kNoOutlineLod = 1000;
    static constexpr const char* kRampKeyword = "USE_RAMP";

    static QualityManager* Instance();

    // The record of the saved choice: Low, Medium or High; the high record when there is no
    // save manager or the saved number is none of those.
    const QualitySettingsData& GetQuality() const;
    // The record of that preset; null for any other value.
    const QualitySettingsData* GetQuality(QualityPreset preset) const;
    const QualitySettingsData& GetDefaultQuality() const { return highPreset; }

    // Applies the record of Low, Medium or High; any other value does nothing.
    void SetQuality(QualityPreset preset);
    // Stores settings.preset as the choice (in memory: the caller saves the options section),
    // sets the target frame rate of the current choice, then raises onQualityChanged.
    void SetQuality(const QualitySettingsData& settings);

    // ---- IRunQuality: the values of the saved choice.
    bool AnimatePickups() const override { return GetQuality().animatePickups; }
    int32_t TileLod() const override { return GetQuality().tileLOD; }
    float GameCameraFarMultiply() const override { return GetQuality().gameCameraFarMultiply; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void CheckRecordSlots();
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace tilehop
