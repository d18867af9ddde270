#pragma once
// One textured rectangle: position (x0, y0, x1, y1) and texture coordinates (u0, v0, u1, v1),
// v up as Texture keeps its rows. Nine-slices and glyph layouts produce these; a
// backend draws runs of them that share a texture in one call.
#include "engine/math/Vector4.h"

namespace engine {

struct TexturedQuad {
    Vector4 position;
    Vector4 uv;
    bool operator==(const TexturedQuad&) const = default;
};

}  // namespace engine
