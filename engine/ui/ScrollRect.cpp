/*
 * Moves a content rectangle behind a view in response to drags, the wheel and scrollbars. Input
 * handlers set the content's anchored position directly, while LateUpdate adds the spring back to
 * the edge and the glide after a drag, then reports changes and updates the scrollbars. The limits
 * are worked out from bounds cached in the view's local space, so UpdateBounds must run before
 * CalculateOffset and after each move of the content.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

float Get(Vector2 v, int a) { return a == 0 ? v.x : v.y; }
float& Ref(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Turns a pull past the edge into a smaller visible one that approaches viewSize but stays below
// it. A pull of 100 in a view of 200 gives (1 - 1 / 1.275) × 200, about 43. The sign of the pull
// is kept.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    return (1.0f - 1.0f / (std::fabs(over) * 0.55f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}

// Moves current towards target like a critically damped spring, with speed carried from call to
// call. The polynomial in e approximates exp(-x), and the floor on smoothTime prevents a division
// by zero.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends exactly on it with no speed left, so the spring does
    // not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        speed = dt > 0.0f ? (out - target) / dt : 0.0f;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() {
    if (RectTransform* v = viewport.Get()) return v;
    return RectTransform::Of(gameObject());
}

Rect ScrollRect::ViewBounds() {
    UpdateBounds();
    return viewBounds_;
}

Rect ScrollRect::ContentBounds() {
    UpdateBounds();
    return contentBounds_;
}

void ScrollRect::UpdateBounds() {
    RectTransform* view = View();
    viewBounds_ = view->GetRect();
    RectTransform* c = content.Get();
    if (!c) {
        contentBounds_ = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Starts as an inverted box, so the first corner replaces all four limits.
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const Vector3& w : corners) {
        // Measuring the corners in the view's space lets both bounds be compared directly, even
        // when the content is scaled or rotated.
        const Vector3 l = view->transform()->InverseTransformPoint(w);
        x0 = std::min(x0, l.x);
        x1 = std::max(x1, l.x);
        y0 = std::min(y0, l.y);
        y1 = std::max(y1, l.y);
    }
    Rect b = Rect::MinMax(x0, y0, x1, y1);
    // A content smaller than the view counts as the view's size around its pivot.
    const Vector2 pivot = c->Pivot();
    const Vector2 excess = viewBounds_.size() - b.size();
    // The box grows away from the pivot's side. A content from -100 to 0 with pivot x 0 in a view
    // from -100 to 100 has an excess of 100, so its centre moves from -50 to 0 and its left edge
    // stays at -100.
    if (excess.x > 0) {
        const float cx = b.center().x - excess.x * (pivot.x - 0.5f);
        b.x = cx - viewBounds_.width * 0.5f;
        b.width = viewBounds_.width;
    }
    if (excess.y > 0) {
        const float cy = b.center().y - excess.y * (pivot.y - 0.5f);
        b.y = cy - viewBounds_.height * 0.5f;
        b.height = viewBounds_.height;
    }
    contentBounds_ = b;
}

// Returns the correction that closes a gap between content and view after a further move by delta.
// With the view from 0 to 200 and the content from 0 to 500, a delta of 30 opens a gap on the left
// and gives -30. Gaps up to 0.001 are ignored as rounding noise.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 mn = contentBounds_.min(), mx = contentBounds_.max();
    if (horizontal) {
        mn.x += delta.x;
        mx.x += delta.x;
        const float maxOffset = viewBounds_.xMax() - mx.x, minOffset = viewBounds_.xMin() - mn.x;
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (vertical) {
        mn.y += delta.y;
        mx.y += delta.y;
        const float maxOffset = viewBounds_.yMax() - mx.y, minOffset = viewBounds_.yMin() - mn.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    const Vector2 cur = c->AnchoredPosition();
    // A locked axis keeps its current value, whatever the caller computed for it.
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (!(p == cur)) {
        c->SetAnchoredPosition(p);
        UpdateBounds();
    }
}

Vector2 ScrollRect::NormalizedPosition() {
    UpdateBounds();
    Vector2 out;
    for (int a = 0; a < 2; ++a) {
        const float cs = Get(contentBounds_.size(), a), vs = Get(viewBounds_.size(), a);
        const float cmin = Get(contentBounds_.min(), a), vmin = Get(viewBounds_.min(), a);
        // With nothing to scroll, the division below would be by about zero, so the result is just
        // 0 or 1.
        if (cs <= vs + 1e-4f) {
            Ref(out, a) = vmin > cmin + 1e-4f ? 1.0f : 0.0f;
        } else {
            // 0 means the lower edges meet and 1 the upper ones. A content of 500 whose minimum
            // lies 150 below that of a view of 200 gives 150 / 300 = 0.5.
            Ref(out, a) = (vmin - cmin) / (cs - vs);
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    const float hidden = Get(contentBounds_.size(), axis) - Get(viewBounds_.size(), axis);
    // Inverts NormalizedPosition: 0.5 with 300 hidden puts the content's minimum 150 below the
    // view's.
    const float wantMin = Get(viewBounds_.min(), axis) - value * hidden;
    const float shift = wantMin - Get(contentBounds_.min(), axis);
    if (std::fabs(shift) > 0.01f) {
        Vector2 p = c->AnchoredPosition();
        Ref(p, axis) += shift;
        c->SetAnchoredPosition(p);
        // A leftover glide would carry the content away from the position just set.
        Ref(velocity_, axis) = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Pressing the button stops a glide at once, even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 local;
    // Uses the press position, so the distance covered before the drag was recognised counts too.
    // The view's space serves as the reference because it does not move with the content.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), e.pressPosition, local)) return;
    pointerStart_ = local;
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*View(), e.position, local)) return;
    UpdateBounds();
    // Worked out from the start of the drag, not from the last event, so the rubber effect is not
    // applied on top of itself.
    Vector2 position = contentStart_ + (local - pointerStart_);
    const Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // The offset has brought the content back to the edge; the rubber amount then lets it go
    // partly past. An offset of -100 in a view of 200 leaves it about 43 beyond the edge.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.width);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1.0f;  // wheel up shows what lies above
    // With a single scroll axis, the stronger wheel direction drives it, so a sideways wheel also
    // scrolls a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->AnchoredPosition() + delta * (scrollSensitivity * 20.0f);
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    // Makes LateUpdate use a spring three times slower, so it pulls less against the wheel.
    scrolling_ = true;
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps the spring and the glide running while the game's time scale is zero.
    const float dt = Time::UnscaledDeltaTime();
    UpdateBounds();
    const Vector2 offset = CalculateOffset({});
    if (dt > 0.0f && !dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 position = c->AnchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && Get(offset, a) != 0.0f) {
                float speed = Get(velocity_, a);
                const float smooth = scrolling_ ? elasticity * 3.0f : elasticity;
                Ref(position, a) = SmoothDamp(Get(c->AnchoredPosition(), a),
                                              Get(c->AnchoredPosition(), a) + Get(offset, a), speed, smooth, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                Ref(velocity_, a) = speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second, so the slowdown does not
                // depend on the frame rate: 0.25 leaves half after 0.5 seconds.
                Ref(velocity_, a) *= std::pow(decelerationRate, dt);
                if (std::fabs(Get(velocity_, a)) < 1.0f) Ref(velocity_, a) = 0.0f;
                Ref(position, a) += Get(velocity_, a) * dt;
            } else {
                Ref(velocity_, a) = 0.0f;
            }
        }
        // Corrects the new position before it is written, so a clamped content does not show a gap
        // for a frame.
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Blends the measured speed into velocity_ to smooth out uneven pointer moves; a dt of 0.02
    // gives the new value a weight of 0.2. This must come before prevPosition_ is updated below.
    if (dragging_ && inertia && dt > 0.0f) {
        const Vector2 now = c->AnchoredPosition();
        const Vector2 v = (now - prevPosition_) / dt;
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10.0f);
    }
    const Vector2 pos = c->AnchoredPosition();
    if (!hasPrev_ || !(viewBounds_ == prevView_) || !(contentBounds_ == prevContent_) || !(pos == prevPosition_)) {
        // The first pass only records the state and sets the scrollbars, without reporting a
        // change.
        if (hasPrev_) onValueChanged.Invoke(NormalizedPosition());
        UpdateScrollbars();
        prevView_ = viewBounds_;
        prevContent_ = contentBounds_;
        prevPosition_ = pos;
        hasPrev_ = true;
    }
    scrolling_ = false;
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        hTok_ = h->onValueChanged.Add([this](float v) { SetNormalizedPosition(v, 0); });
        // Remembers which scrollbar the token belongs to, as the public field may be changed
        // later.
        hookedH_ = h;
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        vTok_ = v->onValueChanged.Add([this](float value) { SetNormalizedPosition(value, 1); });
        hookedV_ = v;
    }
}

void ScrollRect::UpdateScrollbars() {
    // A replaced scrollbar is hooked up here. Going through OnDisable also ends a running drag and
    // clears the velocity.
    if (!(hookedH_ == horizontalScrollbar) || !(hookedV_ == verticalScrollbar)) {
        OnDisable();
        OnEnable();
    }
    const Vector2 n = NormalizedPosition();
    if (Scrollbar* h = horizontalScrollbar.Get()) {
        // The handle shows the visible share: a view of 200 over a content of 500 gives 0.4. An
        // empty content gives a full handle.
        h->SetSize(contentBounds_.width > 0 ? std::clamp(viewBounds_.width / contentBounds_.width, 0.0f, 1.0f) : 1.0f);
        // Set without notifying, since the listener would otherwise move the content again through
        // SetNormalizedPosition.
        h->SetValueWithoutNotify(n.x);
    }
    if (Scrollbar* v = verticalScrollbar.Get()) {
        v->SetSize(contentBounds_.height > 0 ? std::clamp(viewBounds_.height / contentBounds_.height, 0.0f, 1.0f)
                                             : 1.0f);
        v->SetValueWithoutNotify(n.y);
    }
}

void ScrollRect::OnDisable() {
    // The listeners capture this, so they are removed from the scrollbars they were added to,
    // provided those still exist.
    if (Scrollbar* h = hookedH_.Get()) h->onValueChanged.Remove(hTok_);
    if (Scrollbar* v = hookedV_.Get()) v->onValueChanged.Remove(vTok_);
    hookedH_.Reset();
    hookedV_.Reset();
    dragging_ = false;
    scrolling_ = false;
    velocity_ = {};
}

// Visits the settings alone; drag state, velocity and cached bounds are left out.
void ScrollRect::Reflect(FieldVisitor& v) {
    v.Field("content", content);
    v.Field("viewport", viewport);
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Field("horizontalScrollbar", horizontalScrollbar);
    v.Field("verticalScrollbar", verticalScrollbar);
}

}  // namespace engine
