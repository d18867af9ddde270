#pragma once
// A text whose shader sweeps across it: it feeds its material the sweep time "_MyTime" and
// the text's bounding box in local units.
//
// - Each time it is enabled: "_MyTime" = 0, then after 0.3 s of game time a routine sends
//   t = 0, 1.5 × frame time later the next value, ... every frame, and ends once t reaches
//   1, so the last value sent is the last one below 1 (about two thirds of a second).
// - Each time its quads are built: "_TextMeshLowerLeft" = (smallest x, smallest y, largest
//   float, 0) and "_TextMeshUpperRight" = (largest x, largest y, −largest float, 0) over
//   every glyph vertex; a text with no glyph sends the starting values, (largest float,
//   largest float, largest float, 0) and their negatives.
// - When destroyed: "_MyTime" = 0 and both vectors zero.
// The values go to the graphic's `material` (the shared one, as every text with it draws
// the same sweep); without a material nothing is sent.
#include "engine/math/Vector4.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"

namespace tilehop {

class TextAnimation : public engine::Text {
    ENGINE_COMPONENT(TextAnimation)
  public:
    static constexpr float kDelaySeconds = 0.3f;
    static constexpr float kSpeed = 1.5f;

    TextAnimation();

    void Populate(engine::IUiMeshSink& sink, const engine::Rect& rect) override;
    // The box sent with the last build.
    const engine::Vector4& LowerLeft() const { return lowerLeft_; }
    const engine::Vector4& UpperRight() const { return upperRight_; }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Routine Sweep();
    void SendTime(float t);

    int timeId_ = 0;
    int lowerLeftId_ = 0;
    int upperRightId_ = 0;
    engine::RoutineHandle sweep_;
    engine::Vector4 lowerLeft_{};
    engine::Vector4 upperRight_{};
    bool sent_ = false;
};

}  // namespace tilehop
