#pragma once
// A rare environment effect: when it starts it follows the quality manager's preset
// (showEnvironmentParticles, kept in `quality` on every change; without a manager it logs
// "QualityManager is null!" and keeps its own value), and when that allows particles one start
// in `rarety` instantiates a uniformly chosen entry of `effects` as a child at local position 0.
// A later preset change only updates `quality`. No effects: nothing is created.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

class RandomEnvEffectInit : public engine::Component {
    ENGINE_COMPONENT(RandomEnvEffectInit)

  public:
    std::vector<engine::TemplateRef> effects;
    int32_t rarety = 6;
    bool quality = true;

    void UpdateQuality(const QualitySettingsData& settings) { quality = settings.showEnvironmentParticles; }
    // The effect created when it started, or null.
    engine::GameObject* Effect() const { return effect_.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Handle<QualityManager> qualityManager_;
    engine::EventToken token_{};
    engine::Handle<engine::GameObject> effect_;
};

}  // namespace tilehop
