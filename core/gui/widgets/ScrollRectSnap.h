#pragma once
// Turns a horizontal scroll view into a pager of `screens` pages at the normalised positions
// 0, 1/(screens-1), ..., 1. A slow release snaps to the nearest page over 0.1 s; a fling
// coasts and, once slower than scrollSpeed, snaps over |velocity.x| / 400 s (at most 0.1 s);
// a fling strong enough (above inertiaCutoffMagnitude) that would still settle on the page
// where the drag started moves one page on in its direction, never past the first or last.
// Reports StartScrollingEvent(page) when a drag begins, ScrollingEvent(nearest page) every
// frame while scrolling, EndScrollingEvent(page) when a snap has arrived.
//
// The scroll view's drag begin, drag end and value change are connected to DragBegin,
// DragEnd and OnScrolling before the first frame. One page has the single point 0; without
// pages nothing snaps.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

class ScrollRectSnap : public engine::Component {
    ENGINE_COMPONENT(ScrollRectSnap)
  public:
    static inline float roundValue = 0.001f;
    // The longest snap, in seconds.
    static constexpr float kMaxSnapSeconds = 0.1f;
    // Fling speed (units per second) per second of snap.
    static constexpr float kSnapSpeedDivisor = 400.0f;

    int target = 0;
    std::vector<float> points;
    int screens = 1;
    float snapSpeed = 0.0f;
    float inertiaCutoffMagnitude = 0.0f;
    engine::Event<int> StartScrollingEvent;
    engine::Event<int> ScrollingEvent;
    engine::Event<int> EndScrollingEvent;
    float stepSize = 0.0f;
    engine::Handle<engine::ScrollRect> scroll;
    bool LerpH = false;
    float targetH = 0.0f;
    bool snapInH = true;
    bool dragInit = true;
    int dragStartNearest = 0;
    bool autoScrolling = false;
    bool scrolling = false;
    bool scrollStarted = false;
    float scrollSpeed = 0.0f;
    float startNormalizedPosition = 0.0f;
    double startTime = 0.0;
    double endTime = 0.0;

    int Target() const { return target; }
    // The page points for the current `screens` (done before the first frame; again when a
    // caller changes `screens` later).
    void RefreshPoints();
    // Puts the view on the page at once, without animation or event.
    void SetSelectedID(int page);
    void DragBegin();
    void DragEnd();
    void OnScrolling();
    // The page for position f; during a fling (not isDragEnd) pages behind the movement count
    // only within a quarter page.
    static int FindNearest(float f, const std::vector<float>& points, int horizontalDirection, bool isDragEnd);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void EndScrolling(bool dragEnd);
    float Position() const;
    engine::Vector2 Velocity() const;

    engine::EventToken beginToken_{}, endToken_{}, valueToken_{};
};

}  // namespace tilehop
