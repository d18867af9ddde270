/*
 * Decides once, in Start, whether this object gets an environment effect. The quality subscription
 * made there lasts until OnDestroy.
 */
#include "visuals/decor/RandomEnvEffectInit.h"

#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

void RandomEnvEffectInit::Start() {
    if (QualityManager* manager = QualityManager::Instance()) {
        qualityManager_ = manager;
        token_ = manager->onQualityChanged.Add([this](const QualitySettingsData&) {
            if (QualityManager* m = qualityManager_.Get()) UpdateQuality(m->GetQuality());
        });
        // The current preset is applied directly, so that the draw below already respects it
        // without waiting for a change event.
        UpdateQuality(manager->GetQuality());
    } else {
        Logger::LogWarning("QualityManager is null!");
    }
    // With rarety 6 the draw gives 0 to 5 and only 0 goes on. When quality is off, no number is
    // drawn.
    if (!quality || engine::Random::Range(0, rarety) != 0 || effects.empty()) return;
    const int pick = engine::Random::Range(0, static_cast<int>(effects.size()));
    const engine::GameObject* templ = effects[static_cast<size_t>(pick)].Get();
    if (templ == nullptr) return;
    engine::GameObject* go = gameObject()->world().Instantiate(*templ, transform());
    go->transform()->SetLocalPosition(engine::Vector3::Zero());
    effect_ = go;
}

void RandomEnvEffectInit::OnDestroy() {
    // The callback captures this, so it must be removed before the component is gone.
    if (QualityManager* m = qualityManager_.Get()) m->onQualityChanged.Remove(token_);
}

void RandomEnvEffectInit::Reflect(engine::FieldVisitor& v) {
    v.Field("effects", effects);
    v.Field("rarety", rarety);
    v.Field("quality", quality);
}

}  // namespace tilehop
