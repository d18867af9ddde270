#include "visuals/VisualsComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "platform/spline/SplineController.h"
#include "visuals/batching/Batchable.h"
#include "visuals/decor/BuildingBlock.h"
#include "visuals/decor/CurvyLineRenderer.h"
#include "visuals/decor/LookAt.h"
#include "visuals/decor/MaterialChangeTest.h"
#include "visuals/decor/MoveCurvyController.h"
#include "visuals/decor/MoveOnCurvySpline.h"
#include "visuals/decor/ObjectSpawner.h"
#include "visuals/decor/OnTriggerAnim.h"
#include "visuals/decor/PsychoObjectSpawner.h"
#include "visuals/decor/PsychoPooledObject.h"
#include "visuals/decor/RandomEnvEffectInit.h"
#include "visuals/decor/Random_Color.h"
#include "visuals/decor/RockInitaliazer.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/Bloom.h"
#include "visuals/effects/CubemapProbe.h"
#include "visuals/effects/GlowLookAt.h"
#include "visuals/effects/GlowOnRenderObject.h"
#include "visuals/effects/PostRenderEffect.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/effects/SpikeTileGlowEmission.h"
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
#include "visuals/ui/ClockImage.h"
#include "visuals/ui/CurvedListRawImage.h"
#include "visuals/ui/FpsCounter2.h"
#include "visuals/ui/TextAnimation.h"
#include "visuals/ui/curvedListStuff.h"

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
    engine::ComponentRegistry::Ensure<ClockImage>();
    engine::ComponentRegistry::Ensure<TextAnimation>();
    engine::ComponentRegistry::Ensure<FpsCounter2>();
    engine::ComponentRegistry::Ensure<CurvedListRawImage>();
    engine::ComponentRegistry::Ensure<curvedListStuff>();
    engine::ComponentRegistry::Ensure<PostRenderEffect>();
    engine::ComponentRegistry::Ensure<Bloom>();
    engine::ComponentRegistry::Ensure<QualityHardwareDetection>();
    engine::ComponentRegistry::Ensure<QualityCheckAnimator>();
    engine::ComponentRegistry::Ensure<QualityCheckParticles>();
    engine::ComponentRegistry::Ensure<QualityCheckBlur>();
    engine::ComponentRegistry::Ensure<QualityCheckEnvironmentLOD>();
    engine::ComponentRegistry::Ensure<ShaderQuality>();
    engine::ComponentRegistry::Ensure<CubemapProbe>();
    engine::ComponentRegistry::Ensure<BuildingBlock>();
    engine::ComponentRegistry::Ensure<CurvyLineRenderer>();
    engine::ComponentRegistry::Ensure<LookAt>();
    engine::ComponentRegistry::Ensure<MaterialChangeTest>();
    engine::ComponentRegistry::Ensure<MoveCurvyController>();
    engine::ComponentRegistry::Ensure<MoveOnCurvySpline>();
    engine::ComponentRegistry::Ensure<ObjectSpawner>();
    engine::ComponentRegistry::Ensure<OnTriggerAnim>();
    engine::ComponentRegistry::Ensure<PsychoObjectSpawner>();
    engine::ComponentRegistry::Ensure<PsychoPooledObject>();
    engine::ComponentRegistry::Ensure<RandomEnvEffectInit>();
    engine::ComponentRegistry::Ensure<Random_Color>();
    engine::ComponentRegistry::Ensure<RockInitaliazer>();
    engine::ComponentRegistry::Ensure<GlowLookAt>();
    engine::ComponentRegistry::Ensure<GlowOnRenderObject>();
    engine::ComponentRegistry::Ensure<SpikeTileGlowEmission>();
    engine::ComponentRegistry::Ensure<platform::SplineController>();
}

}  // namespace tilehop
