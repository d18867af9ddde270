#include "visuals/VisualsComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "visuals/batching/Batchable.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/CubemapProbe.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/environment/BG.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentItem.h"
#include "visuals/environment/EnvironmentManager.h"
#include "visuals/quality/QualityCheckAnimator.h"
#include "visuals/quality/QualityCheckBlur.h"
#include "visuals/quality/QualityCheckEnvironmentLOD.h"
#include "visuals/quality/QualityCheckParticles.h"
#include "visuals/quality/QualityHardwareDetection.h"
#include "visuals/quality/QualityManager.h"
#include "visuals/quality/ShaderQuality.h"

namespace tilehop {

void RegisterVisualsComponents() {
    engine::ComponentRegistry::Ensure<EnvironmentManager>();
    engine::ComponentRegistry::Ensure<EnvironmentItem>();
    engine::ComponentRegistry::Ensure<Background>();
    engine::ComponentRegistry::Ensure<BG>();
    engine::ComponentRegistry::Ensure<Batchable>();
    engine::ComponentRegistry::Ensure<SpikeGlow>();
    engine::ComponentRegistry::Ensure<BelowPlatformGlow>();
    engine::ComponentRegistry::Ensure<QualityManager>();
    engine::ComponentRegistry::Ensure<QualityHardwareDetection>();
    engine::ComponentRegistry::Ensure<QualityCheckAnimator>();
    engine::ComponentRegistry::Ensure<QualityCheckParticles>();
    engine::ComponentRegistry::Ensure<QualityCheckBlur>();
    engine::ComponentRegistry::Ensure<QualityCheckEnvironmentLOD>();
    engine::ComponentRegistry::Ensure<ShaderQuality>();
    engine::ComponentRegistry::Ensure<CubemapProbe>();
}

}  // namespace tilehop
