#pragma once
// A texture drawn in the element's rect, sampled over uvRect (default the whole texture).
#include "engine/render/AssetRef.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage : public Graphic {
    ENGINE_COMPONENT(RawImage)
  public:
    AssetRef<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Populate(IUiMeshSink& sink, const Rect& rect) override {
        sink.AddRect(rect.xMin(), rect.yMin(), rect.xMax(), rect.yMax(), uvRect.xMin(), uvRect.yMin(), uvRect.xMax(),
                     uvRect.yMax(), DrawColor(), texture.shared());
    }
    const char* DrawKind() const override { return "RawImage"; }
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
