#pragma once
// The frame-rate display: `fpsText` shows "FPS: 45.00" (the rate of the last frame, two
// decimals) and `minText` "min: ..." (the lowest rate since the last restart), each red
// below 30, yellow from 30 and green from 60. The minimum restarts from the current rate
// every `updateInterval` seconds of game time. A frame of no time (a paused game) shows
// nothing new: it has no rate.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace tilehop {

class FpsCounter2 : public engine::Component {
    ENGINE_COMPONENT(FpsCounter2)
  public:
    engine::Handle<engine::Text> fpsText;
    engine::Handle<engine::Text> minText;
    float updateInterval = 1.0f;
    float timeLeft = 0.0f;
    float minFps = 0.0f;

    static constexpr float kStartMinFps = 120.0f;
    static engine::Color ColorFor(float fps);
    // One frame of `frameTime` seconds (what Update does with the frame's time).
    void Tick(float frameTime);
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace tilehop
