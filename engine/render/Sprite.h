#pragma once
// A sprite: a rectangle of a texture with a pivot and, for 9-slicing, a border.
//
// Resources (Sprite::LoadAsset, through AssetLibrary<Sprite> / AssetRef<Sprite>):
//   "<path>.json"  {"texture": "Textures/Atlas", "rect": [x, y, w, h], "pivot": [0.5, 0.5],
//                   "border": [left, bottom, right, top], "pixelsPerUnit": 100}
//                  (all but "texture" optional; rect and border in texture pixels from the
//                  bottom left; by default the whole texture, centred pivot, no border);
//   "<path>.png"   the whole image as one sprite.
// A missing resource, an undecodable image or a descriptor without a usable texture logs an
// error and gives a white placeholder sprite (IsPlaceholder), never nullptr. Bad rect or
// border values log an error and fall back to the whole texture / no border.
#include <array>
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Asset.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturedQuad.h"

namespace engine {

using SpriteQuad = TexturedQuad;

class Sprite : public Asset {
  public:
    static constexpr const char* kAssetKind = "Sprite";

    Sprite() = default;
    // The whole texture, centred pivot, no border.
    explicit Sprite(std::shared_ptr<Texture> texture, std::string name = {});

    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // (x, y, width, height) in texture pixels from the bottom left.
    const Vector4& Rect() const { return rect_; }
    // Inside the texture with a positive size, else refused (logged, unchanged).
    bool SetRect(const Vector4& rect);
    // Normalised in the rect: (0, 0) lower left, (0.5, 0.5) centre.
    Vector2 pivot{0.5f, 0.5f};
    // (left, bottom, right, top) in pixels; each >= 0 and left + right <= width,
    // bottom + top <= height, else refused (logged, unchanged).
    const Vector4& Border() const { return border_; }
    bool SetBorder(const Vector4& border);
    bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    float pixelsPerUnit = 100.0f;

    // (u0, v0, u1, v1) of the rect in the texture (0..1, v up).
    Vector4 Uv() const;
    bool IsPlaceholder() const { return placeholder_; }

    // Fills `out` with the quads of a 9-sliced drawing into target (x0, y0, x1, y1): the
    // corners keep their pixel size, edges stretch along one axis, the centre along both.
    // Borders larger than the target shrink in proportion. Empty slices are skipped; returns
    // the number written (1 for a sprite without border).
    int SlicedQuads(const Vector4& target, std::array<SpriteQuad, 9>& out) const;

    static std::shared_ptr<Sprite> LoadAsset(const std::string& key);
    static std::shared_ptr<Sprite> WhitePlaceholder(std::string name);

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Vector4 rect_{};
    Vector4 border_{};
    bool placeholder_ = false;
};

}  // namespace engine
