#pragma once
// Hands out the quality preset the player chose (kept in the options save section), applies
// a new choice and announces it through onQualityChanged.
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
    void OnEnable() override;
    void OnDestroy() override;
};

}  // namespace tilehop
