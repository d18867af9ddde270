#pragma once
// The draggable divider between the 2D view and the property panel. One frame after it starts
// it takes the 2D view's camera from the main GUI and splits the screen at 0.8 of its width;
// dragging moves the split to the pointer: the camera's viewport width becomes the pointer's
// share of the screen width, the property panel takes the rest.
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/EventData.h"

namespace engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace engine

namespace tilehop {

class ProprtyScroll : public engine::Component, public engine::IDragHandler {
    ENGINE_COMPONENT(ProprtyScroll)
  public:
    static constexpr float kStartSplit = 0.8f;

    engine::Handle<engine::Camera> cam;
    engine::Handle<engine::RectTransform> property;
    engine::Handle<engine::RectTransform> rect;
    float scaleFactor = 1.0f;
    engine::Handle<engine::Canvas> canvas;

    // The split at the pointer's x (pixels from the left of the screen).
    void MoveTo(float pointerX);
    void OnDrag(engine::PointerEventData& e) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    engine::Routine TakeCamera();
    void Split(float share, float dividerX);
};

}  // namespace tilehop
