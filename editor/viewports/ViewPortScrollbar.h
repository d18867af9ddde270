#pragma once
// A draggable line between two viewport bands; `layer` is the index of the band whose lower
// line it is. At start it registers its band with the ViewPortController above it, at the
// height where the scene placed it. Dragging moves the band's line when the controller accepts
// the new height; otherwise the line stays. The line is anchored at the bottom of its canvas:
// its anchored y is its height in canvas units.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

class ViewPortController;

class ViewPortScrollbar : public engine::Component, public engine::IDragHandler {
    ENGINE_COMPONENT(ViewPortScrollbar)
  public:
    int32_t layer = 0;
    engine::Handle<ViewPortController> controller;
    engine::Handle<engine::RectTransform> rect;
    float scaleFactor = 1.0f;
    bool draggable = true;
    engine::Handle<engine::Canvas> canvas;

    void StickToBottom();
    void RefreshPositionFromFactor(float factor);
    void OnDrag(engine::PointerEventData& eventData) override;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    void SetAnchoredY(float y);
};

}  // namespace tilehop
