/*
 * Makes the visual components known to the engine's component registry in a single call, covering
 * the environment, batching, glow effects, quality, UI widgets and post effects. The types are
 * named explicitly as template arguments, which is why their headers are included here.
 */
#include "visuals/VisualsComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "visuals/batching/Batchable.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/Bloom.h"
#include "visuals/effects/PostRenderEffect.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/environment/BG.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentItem.h"
#include "visuals/environment/EnvironmentManager.h"
#include "visuals/quality/QualityManager.h"
#include "visuals/ui/ClockImage.h"
#include "visuals/ui/CubemapProbe.h"
#include "visuals/ui/CurvedListRawImage.h"
#include "visuals/ui/FpsCounter2.h"
#include "visuals/ui/TextAnimation.h"
#include "visuals/ui/curvedListStuff.h"

namespace tilehop {

// A new component needs both its include and its own Ensure line here. Leaving the line out still
// compiles, and nothing in this function would report the omission, as it returns no result and
// checks none.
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
    engine::ComponentRegistry::Ensure<CubemapProbe>();
    engine::ComponentRegistry::Ensure<PostRenderEffect>();
    engine::ComponentRegistry::Ensure<Bloom>();
}

}  // namespace tilehop
