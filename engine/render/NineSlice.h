#pragma once
// Nine-slicing: the quads that draw a rectangle of a texture into a target so that its
// borders keep their pixel size (corners unscaled, edges stretched along one axis, the centre
// along both). Borders wider or taller than the target shrink in proportion. The interface's
// sliced images (engine/ui/Image.h) draw with it.
#include <array>

#include "engine/math/Vector4.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

// target: (x0, y0, x1, y1); rect: (x, y, width, height) in texture pixels from the bottom
// left; border: (left, bottom, right, top) in pixels. Empty slices are left out, and the
// centre when fillCenter is false; returns the number of quads written to out (1 without a
// border), rows from the bottom, each from the left.
int NineSlice(const Vector4& target, const Vector4& rect, const Vector4& border, int textureWidth, int textureHeight,
              std::array<TexturedQuad, 9>& out, bool fillCenter = true);

}  // namespace engine
