#pragma once
// A sprite: an engine texture and the rectangle of it that an Image shows, with a pivot and
// nine-slice borders. Shared like the other assets (std::shared_ptr); a component field
// holds one as AssetRef<Sprite>, written {"asset": "<key>"} in templates.
//
// Keys (Sprite::LoadAsset):
//   "<path>" with a file "<path>.sprite.json" beside it: {"texture": "<texture key>",
//       "rect": [x, y, w, h] (pixels from the bottom left, default: the whole texture),
//       "pivot": [px, py] (default [0.5, 0.5]), "border": [left, bottom, right, top]}
//   "<path>" of a texture (AssetLibrary<Texture>, e.g. "Textures/Button" for a PNG file):
//       the whole texture.
// A key that names nothing usable gives nullptr and a logged error; an Image without a
// sprite draws its colour over its rectangle (a white placeholder for white images).
//
// Textures come from engine/render (Texture::LoadAsset decodes the pixels); a sprite only
// refers to one. A texture without pixels is drawn white by the window backend.
#include <memory>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Asset.h"
#include "engine/ui/Rect.h"

namespace engine {

class Texture;

class Sprite : public Asset {
  public:
    static constexpr const char* kAssetKind = "Sprite";

    Sprite() = default;
    // The rect defaults to the whole texture (or empty without one).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, Vector4 border = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    // Pixels of the texture, from its bottom left.
    const Rect& TextureRect() const { return rect_; }
    const Vector2& Pivot() const { return pivot_; }
    // Nine-slice borders in pixels: x left, y bottom, z right, w top.
    const Vector4& Border() const { return border_; }
    bool HasBorder() const { return border_.x > 0 || border_.y > 0 || border_.z > 0 || border_.w > 0; }
    // The rect in texture coordinates (0..1); the unit square without a texture.
    Rect UvRect() const;

    static std::shared_ptr<Sprite> LoadAsset(const std::string& key);

  private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    Vector4 border_{};
};

}  // namespace engine
