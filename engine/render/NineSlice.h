#pragma once
// Nine-slicing: the quads that draw a rectangle of a texture into a target so that its
// borders keep their pixel size (corners unscaled, edges stretched along one axis, the centre
// along both). Borders wider or taller than the target shrink in proportion. For sprites
// with borders (an interface image of the sliced kind).
#include <array>

#include "engine/math/Vector4.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

// target: (x0, y0, x1, y1); rect: (x, y, width, height) in texture pixels from the bottom
// left; border: (left, bottom, right, top) in pixels. Empty slices are left out; returns the
// number of quads written to out (1 without a border).
int NineSlice(const Vector4& target, const Vector4& rect, const Vector4& border, int textureWidth, int textureHeight,
              std::array<TexturedQuad, 9>& out);

}  // namespace engine
