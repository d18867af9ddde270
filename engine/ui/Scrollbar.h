#pragma once
// A scroll bar: a handle (handleRect, a child of the bar's sliding area) that covers
// `size` (0..1) of the bar at `value` (0..1). Dragging the handle moves it (the grab point
// stays under the pointer); a press on the track beside the handle moves it one `size`
// towards the press. numberOfSteps > 1 snaps the value to that many steps. onValueChanged
// runs on every change not made "without notify". A ScrollRect with this bar as
// horizontalScrollbar / verticalScrollbar keeps the bar's size and value in step with its
// view and is moved by it.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    ENGINE_COMPONENT(Scrollbar)
  public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Handle<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float Size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override;

  private:
    int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    RectTransform* Container() const;
    void Set(float v, bool notify);
    void UpdateVisuals();
    float value_ = 0.0f;
    float size_ = 0.2f;
    float grabOffset_ = 0.0f;
};

ENGINE_ENUM_NAMES(engine::Scrollbar::Direction, {"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2},
                  {"TopToBottom", 3})

}  // namespace engine
