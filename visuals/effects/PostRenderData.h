#pragma once
// The look of the post-render overlay: two textures with their colours and how the second
// one is animated (a grid of frames stepped through, or scrolled by the shader's speeds).
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Texture.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

enum class AnimType { none = 0, step = 1, countinous = 2 };
ENGINE_ENUM_NAMES(AnimType, {"none", 0}, {"step", 1}, {"countinous", 2})

struct PostRenderData {
    engine::AssetRef<engine::Texture> textureDrops;     // "_Drops"
    engine::Color colorDrops = engine::Color::White();  // "_ColorDrops"
    engine::AssetRef<engine::Texture> texture;          // "_MainTex"
    engine::Color color = engine::Color::White();       // "_Color"
    AnimType animType = AnimType::none;
    engine::Vector3 animSpeed{1.0f, 1.0f, 1.0f};   // "speed" while continuous
    engine::Vector3 animSpeed2{1.0f, 1.0f, 1.0f};  // "speed2" while continuous
    // The grid of frames in the second texture, stepped through row by row.
    int32_t texSegmentsX = 1;
    int32_t texSegmentsY = 1;
    // Seconds one frame is shown.
    float texSegmentTime = 1.0f;

    void Reflect(engine::FieldVisitor& v);
};

}  // namespace tilehop
