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
#include "visuals/effects/GlowLookAt.h"
#include "visuals/effects/GlowOnRenderObject.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/effects/SpikeTileGlowEmission.h"
#include "visuals/environment/BG.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentItem.h"
#include "visuals/environment/EnvironmentManager.h"
#include "visuals/quality/QualityManager.h"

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
