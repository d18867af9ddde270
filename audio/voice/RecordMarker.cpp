/*
 * Animates a recording indicator by blending saturation and colour between random targets. Start
 * finds the image and gives it its own material; Update then advances t_ from 0 to 1 over
 * currTime_ seconds, picks new targets when it passes 1, and writes the blended values to the
 * material and the image.
 */
#include "audio/voice/RecordMarker.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
engine::Color Lerp(const engine::Color& a, const engine::Color& b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

void RecordMarker::Reflect(engine::FieldVisitor& v) {
    v.Field("minSat", minSat);
    v.Field("maxSat", maxSat);
    v.Field("minColor", minColor);
    v.Field("maxColor", maxColor);
    v.Field("minTime", minTime);
    v.Field("maxTime", maxTime);
}

void RecordMarker::Start() {
    engine::Image* image = gameObject()->GetComponentInChildren<engine::Image>(true);
    if (image == nullptr) return;
    image_ = engine::Handle<engine::Image>(image);
    // A copy, so that the values set every frame do not show on other users of the original
    // material.
    material_ = image->material ? std::make_shared<engine::Material>(*image->material)
                                : std::make_shared<engine::Material>(static_cast<const engine::Shader*>(nullptr));
    image->material = material_;
}

void RecordMarker::Update() {
    // t_ starts at 2, so the first update picks a target and, with t_ then at 1, shows it at once.
    // Subtracting 1 instead of resetting to 0 carries the overshoot into the next blend.
    if (t_ > 1.0f) {
        t_ -= 1.0f;
        lastSat_ = targetSat_;
        lastColor_ = targetColor_;
        currTime_ = engine::Random::Range(minTime, maxTime);
        targetSat_ = engine::Random::Range(minSat, maxSat);
        targetColor_ = Lerp(minColor, maxColor, engine::Random::Range(0.0f, 1.0f));
    }
    currentSat_ = Lerp(lastSat_, targetSat_, t_);
    currentColor_ = Lerp(lastColor_, targetColor_, t_);
    if (material_) {
        material_->SetFloat("_Sat", currentSat_);
        material_->SetColor("_Color", currentColor_);
    }
    if (engine::Image* image = image_.Get()) image->SetColor(currentColor_);
    // The lower limit avoids a division by zero when both times are 0. A 0.02 s frame in a 0.5 s
    // blend adds 0.04.
    t_ += engine::Time::DeltaTime() / std::max(currTime_, 1e-3f);
}

}  // namespace tilehop
