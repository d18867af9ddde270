#pragma once
// Base of everything an interface draws (Image, RawImage, Text). A graphic draws in its
// RectTransform's rect, in hierarchy order under its canvas (later siblings and children on
// top), and is a raycast target for pointer events while `raycastTarget` is set.
//
// Colour: the drawn colour is `color` × the tint a Selectable transition sets
// (CrossFadeColor, fading over real time) × the alpha of the CanvasGroups above it.
// A graphic whose drawn alpha is 0 is not drawn but still receives pointer events.
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Recorded with every draw and a batching key; the window draws interface quads with
    // its own interface shader (texture × colour).
    AssetRef<Material> material;

    const Color& GetColor() const { return color; }
    void SetColor(const Color& c) { color = c; }
    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Transition tint (multiplied into the colour), reached at `duration` seconds of real
    // time from now (0: at once). useAlpha false keeps the current tint's alpha.
    void CrossFadeColor(const Color& target, float duration, bool ignoreTimeScale = true, bool useAlpha = true);
    Color CurrentTint() const;
    Color DrawColor() const;

    // Emits the graphic's quads in local space for its rect.
    virtual void Populate(IUiMeshSink& sink, const Rect& rect) = 0;
    // Whether a local point inside the rect counts as a hit (default: yes).
    virtual bool HitTestLocal(Vector2 /*local*/) const { return true; }
    // Kind for draw records ("Image", "RawImage", "Text").
    virtual const char* DrawKind() const = 0;
    // The text a draw record shows (a Text's), else nullptr.
    virtual const std::string* RecordText() const { return nullptr; }

    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    double tintStart_ = 0.0;
    float tintDuration_ = 0.0f;
};

}  // namespace engine
