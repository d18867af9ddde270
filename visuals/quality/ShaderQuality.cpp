/*
 * Polls for a level change each frame and mirrors it into global shader keywords. Parse only
 * writes quallityType; the next Update that finds it different from currQuallityType switches the
 * keywords.
 */
#include "visuals/quality/ShaderQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

namespace {

// Indexed by the numeric value of TypeShaderQuallity, so the order must follow that enum: medium
// is 2 and picks QUALITY_MID.
constexpr const char* kKeywords[] = {"QUALITY_ULTRAHIGH", "QUALITY_HIGH", "QUALITY_MID", "QUALITY_LOW"};

}  // namespace

void ShaderQuality::Update() {
    // The bloom is looked up only together with a newly found camera; a cam already set through
    // Reflect keeps the bloom set with it.
    if (!cam) {
        if (engine::Camera* main = engine::Camera::Main()) {
            cam = main;
            bloom = main->gameObject()->GetComponent<IBloomSwitch>();
        }
    }
    if (quallityType == currQuallityType) return;
    currQuallityType = quallityType;
    const int chosen = static_cast<int>(quallityType);
    for (int i = 0; i < 4; ++i) {
        if (i == chosen) {
            engine::ShaderGlobals::EnableKeyword(kKeywords[i]);
        } else {
            engine::ShaderGlobals::DisableKeyword(kKeywords[i]);
        }
    }
}

void ShaderQuality::Parse(std::string_view text) {
    if (const std::optional<TypeShaderQuallity> value =
            FromName(text, static_cast<const TypeShaderQuallity*>(nullptr))) {
        quallityType = *value;
        return;
    }
    engine::Log::Error("Parse: Can't convert " + std::string(text) + " to enum, please check the spell.");
}

void ShaderQuality::ToggleBloom(bool value) {
    if (IBloomSwitch* b = bloom.Get()) b->SetBloomEnabled(value);
}

void ShaderQuality::Reflect(engine::FieldVisitor& v) {
    v.Field("quallityType", quallityType);
    v.Field("cam", cam);
    v.Field("bloom", bloom);
}

}  // namespace tilehop
