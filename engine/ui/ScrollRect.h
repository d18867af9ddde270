#pragma once
// A scroll view: dragging (or the wheel) moves `content` inside `viewport` (default: its
// own rect) along the enabled axes.
//
//   movementType  Unrestricted; Elastic (may be pulled past the edges with a rubber-band
//                 resistance, springs back over about `elasticity` seconds); Clamped.
//   inertia       after a drag the content coasts at `velocity`, slowing by
//                 decelerationRate per second (0.135: to 13.5 % after one second); a speed
//                 below 1 unit/s stops.
//   velocity      content units per second, x positive when the content moves right; read
//                 and written freely (a pager sets it).
// Normalised position per axis: 0 shows the content's left (bottom) edge, 1 its right
// (top); when the content is no larger than the view it is 0 (1 when the content's lower
// edge lies below the view's). Setting it moves the content at once and zeroes that axis's
// velocity.
// Hooks: onBeginDrag, onEndDrag (each drag of the content), onValueChanged(normalised
// position) in LateUpdate of a frame whose content position or bounds changed.
// Movement runs in LateUpdate on unscaled time. Scroll bars (horizontalScrollbar,
// verticalScrollbar) show the view's share and place, and moving them scrolls.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
  public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    Handle<RectTransform> content;
    Handle<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Handle<Scrollbar> horizontalScrollbar;
    Handle<Scrollbar> verticalScrollbar;

    Event<Vector2> onValueChanged;
    Event<> onBeginDrag;
    Event<> onEndDrag;

    Vector2 Velocity() const { return velocity_; }
    void SetVelocity(Vector2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    Vector2 NormalizedPosition();
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    void SetNormalizedPosition(float value, int axis);

    // Content and view bounds in the view's space.
    Rect ViewBounds();
    Rect ContentBounds();

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Reflect(FieldVisitor& v) override;

  protected:
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    RectTransform* View();
    void UpdateBounds();
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);

    Vector2 velocity_{};
    bool dragging_ = false;
    bool scrolling_ = false;
    Vector2 pointerStart_{};
    Vector2 contentStart_{};
    Rect viewBounds_{}, contentBounds_{};
    Rect prevView_{}, prevContent_{};
    Vector2 prevPosition_{};
    bool hasPrev_ = false;
    void UpdateScrollbars();
    Handle<Scrollbar> hookedH_, hookedV_;
    EventToken hTok_, vTok_;
};

ENGINE_ENUM_NAMES(engine::ScrollRect::MovementType, {"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2})

}  // namespace engine
