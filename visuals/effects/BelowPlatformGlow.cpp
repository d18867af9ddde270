#include "visuals/effects/BelowPlatformGlow.h"

#include "engine/scene/GameObject.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

void BelowPlatformGlow::Awake() {
    glowRenderer = gameObject()->GetComponentInChildren<engine::MeshRenderer>(true);
    uniqueNumber = uniqueNumberCounter++;
    if (QualityManager* quality = QualityManager::Instance()) {
        const QualitySettingsData& preset = quality->GetQuality();
        glowMaxDistance = preset.glowMaxDistanceSqr;
        glowFadeDistance = preset.glowFadeDistanceSqr;
    }
}

void BelowPlatformGlow::Reflect(engine::FieldVisitor& v) {
    v.Field("updateInFrames", updateInFrames);
    v.Field("glowMaxDistance", glowMaxDistance);
    v.Field("glowFadeDistance", glowFadeDistance);
    v.Field("materialColor", materialColor);
}

}  // namespace tilehop
