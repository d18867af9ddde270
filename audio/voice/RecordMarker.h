#pragma once
// The recording indicator: while shown it shimmers, drifting its saturation ("_Sat") and
// colour ("_Color") towards a new random target every minTime..maxTime seconds. Before its
// first frame it gives the first interface image among its children (itself included) a
// material of its own and sets both on it every frame; the image's colour follows too, since
// the window's interface shader draws texture x colour.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"

namespace tilehop {

class RecordMarker : public engine::Component {
    ENGINE_COMPONENT(RecordMarker)
  public:
    float minSat = 0.0f;
    float maxSat = 1.0f;
    engine::Color minColor = engine::Color::White();
    engine::Color maxColor = engine::Color::White();
    float minTime = 0.2f;
    float maxTime = 0.6f;

    float CurrentSaturation() const { return currentSat_; }
    const engine::Color& CurrentColor() const { return currentColor_; }
    const std::shared_ptr<engine::Material>& MaterialCopy() const { return material_; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    float lastSat_ = 0.0f;
    float targetSat_ = 0.0f;
    engine::Color lastColor_ = engine::Color::White();
    engine::Color targetColor_ = engine::Color::White();
    float currTime_ = 1.0f;
    float t_ = 2.0f;
    float currentSat_ = 0.0f;
    engine::Color currentColor_ = engine::Color::White();
    engine::Handle<engine::Image> image_;
    std::shared_ptr<engine::Material> material_;
};

}  // namespace tilehop
