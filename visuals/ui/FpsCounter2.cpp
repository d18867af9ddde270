/*
 * Turns each frame's duration into a rate and shows it beside the lowest rate of the running
 * interval, both coloured by the same thresholds.
 */
#include "visuals/ui/FpsCounter2.h"

#include <cstdio>

#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

void Show(engine::Text* text, const char* label, float fps) {
    if (text == nullptr) return;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s %.2f", label, static_cast<double>(fps));
    text->SetText(buffer);
    text->SetColor(FpsCounter2::ColorFor(fps));
}

}  // namespace

engine::Color FpsCounter2::ColorFor(float fps) {
    if (fps < 30.0f) return engine::Color::Red();
    if (fps < 60.0f) return engine::Color{1.0f, 0.92f, 0.016f, 1.0f};
    return engine::Color::Green();
}

void FpsCounter2::Reflect(engine::FieldVisitor& v) {
    v.Field("fpsText", fpsText);
    v.Field("minText", minText);
    v.Field("updateInterval", updateInterval);
    v.Field("timeLeft", timeLeft);
    v.Field("minFps", minFps);
}

void FpsCounter2::Start() {
    timeLeft = updateInterval;
    // Until a frame falls below this starting value, the first interval shows 120 as its minimum.
    minFps = kStartMinFps;
}

void FpsCounter2::Update() { Tick(engine::Time::DeltaTime()); }

void FpsCounter2::Tick(float frameTime) {
    // Written as a negation so that NaN is turned away along with zero and negative times. A frame
    // of 0.04 s gives 25.
    if (!(frameTime > 0.0f)) return;
    const float fps = 1.0f / frameTime;
    Show(fpsText.Get(), "FPS:", fps);
    if (fps < minFps) minFps = fps;
    Show(minText.Get(), "min:", minFps);
    timeLeft -= frameTime;
    // The restart comes after the text is set, so an interval's lowest rate is still shown on its
    // last frame.
    if (timeLeft <= 0.0f) {
        minFps = fps;
        timeLeft = updateInterval;
    }
}

}  // namespace tilehop
