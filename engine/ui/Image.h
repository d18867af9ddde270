#pragma once
// A sprite (or plain colour) drawn in the element's rect.
//   Simple  the sprite stretched over the rect (preserveAspect: fitted and centred);
//   Sliced  nine-slice by the sprite's borders (border pixels = canvas units; the centre
//           only when fillCenter);
//   Filled  the part fillAmount (0..1) of the rect along fillMethod Horizontal (from
//           fillOrigin 0 left / 1 right) or Vertical (0 bottom / 1 top).
// The shown sprite is overrideSprite when set, else sprite. Without one the image is its
// colour over the rect.
#include "engine/render/AssetRef.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

class Image : public Graphic {
    ENGINE_COMPONENT(Image)
  public:
    enum class Type { Simple = 0, Sliced = 1, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1 };

    AssetRef<Sprite> sprite;
    AssetRef<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    int fillOrigin = 0;

    Sprite* ActiveSprite() const { return overrideSprite ? overrideSprite.get() : sprite.get(); }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    void SetOverrideSprite(std::shared_ptr<Sprite> s) { overrideSprite = std::move(s); }
    // The sprite's size in canvas units (0, 0 without one).
    Vector2 PreferredSize() const;

    void Populate(IUiMeshSink& sink, const Rect& rect) override;
    const char* DrawKind() const override { return "Image"; }
    void Reflect(FieldVisitor& v) override;
};

ENGINE_ENUM_NAMES(engine::Image::Type, {"Simple", 0}, {"Sliced", 1}, {"Filled", 3})
ENGINE_ENUM_NAMES(engine::Image::FillMethod, {"Horizontal", 0}, {"Vertical", 1})

}  // namespace engine
