#pragma once
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace tilehop {

// The level progress as a whole percentage ("37%").
class PercentProgress : public engine::Component {
    ENGINE_COMPONENT(PercentProgress)
  public:
    engine::Handle<engine::Text> percentageText;

    // tileIndex of levelLenght tiles; a level without tiles shows 0%.
    void SetProgress(int tileIndex, int levelLenght);
    // progress in 0..1. Halfway values go to the even neighbour (12.5 gives 12).
    void SetProgress(float progress);
    void SetColor(const engine::Color& c);
    void Reflect(engine::FieldVisitor& v) override { v.Field("percentageText", percentageText); }

  private:
    void Show(double percent);
};

}  // namespace tilehop
