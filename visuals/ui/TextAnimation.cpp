/*
 * Feeds a text's material from two independent paths. Building the quads measures their bounding
 * box and sends it when it differs from the last one, while a coroutine started on enabling sends
 * a rising time value. Both write to the same material through property ids looked up once in the
 * constructor.
 */
#include "visuals/ui/TextAnimation.h"

#include <algorithm>
#include <limits>

#include "engine/render/Shader.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// The box starts inside out, with minimum above maximum, so the first finite corner replaces all
// four limits.
constexpr float kLargest = std::numeric_limits<float>::max();

// Passes every quad on and keeps the bounds of their corners.
class BoundsSink final : public engine::IUiMeshSink {
  public:
    // Holds a plain reference, so it must not outlive the sink it wraps; Populate keeps it on the
    // stack for one build.
    explicit BoundsSink(engine::IUiMeshSink& inner) : inner_(inner) {}
    void AddQuad(const engine::UiQuadCorners& quad, const engine::Color& color,
                 const std::shared_ptr<engine::Texture>& texture) override {
        for (const engine::Vector2& p : quad.position) {
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
        inner_.AddQuad(quad, color, texture);
    }
    float minX = kLargest, minY = kLargest, maxX = -kLargest, maxY = -kLargest;

  private:
    engine::IUiMeshSink& inner_;
};

}  // namespace

TextAnimation::TextAnimation()
    : timeId_(engine::Shader::PropertyToID("_MyTime")),
      lowerLeftId_(engine::Shader::PropertyToID("_TextMeshLowerLeft")),
      upperRightId_(engine::Shader::PropertyToID("_TextMeshUpperRight")) {}

void TextAnimation::Populate(engine::IUiMeshSink& sink, const engine::Rect& rect) {
    BoundsSink bounds(sink);
    // The base class emits its quads through the wrapper, so the limits are complete only once
    // this call returns.
    Text::Populate(bounds, rect);
    const engine::Vector4 lower{bounds.minX, bounds.minY, kLargest, 0.0f};
    const engine::Vector4 upper{bounds.maxX, bounds.maxY, -kLargest, 0.0f};
    engine::Material* mat = material.get();
    // The quads are emitted every drawn frame; the material only hears of a change.
    if (mat != nullptr && (!sent_ || !(lower == lowerLeft_) || !(upper == upperRight_))) {
        mat->SetVector(lowerLeftId_, lower);
        mat->SetVector(upperRightId_, upper);
        sent_ = true;
    }
    // Stored even when there is no material. sent_ then stays false, so a material assigned later
    // still gets the box although it has not changed.
    lowerLeft_ = lower;
    upperRight_ = upper;
}

void TextAnimation::SendTime(float t) {
    if (engine::Material* mat = material.get()) mat->SetFloat(timeId_, t);
}

void TextAnimation::OnEnable() {
    Text::OnEnable();
    // Sent at once because the routine waits before its first value, and the material could
    // otherwise show the end of an earlier sweep during that delay.
    SendTime(0.0f);
    sweep_ = StartCoroutine(Sweep());
}

void TextAnimation::OnDisable() {
    // Only the component may be disabled while its object stays active: the next enabling
    // starts a fresh sweep, so this one ends here.
    StopCoroutine(sweep_);
    sweep_ = {};
    Text::OnDisable();
}

// With frames of 0.1 s each step adds 0.15, so the values sent are 0, 0.15 and so on up to 0.9;
// the next, 1.05, ends the loop unsent.
engine::Routine TextAnimation::Sweep() {
    co_await engine::WaitForSeconds(kDelaySeconds);
    float t = 0.0f;
    while (t < 1.0f) {
        SendTime(t);
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime() * kSpeed;
    }
}

void TextAnimation::OnDestroy() {
    if (engine::Material* mat = material.get()) {
        mat->SetFloat(timeId_, 0.0f);
        mat->SetVector(lowerLeftId_, engine::Vector4{});
        mat->SetVector(upperRightId_, engine::Vector4{});
    }
    Text::OnDestroy();
}

}  // namespace tilehop
