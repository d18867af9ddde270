/*
 * Turns presses and drags into a value from 0 to 1 and shows it by moving the handle's anchors
 * within its parent. Pointer input goes through SetValue to Set, which clamps and snaps the value
 * and, only when it changed, redraws the handle and then raises the event. SetSize redraws the
 * same way but raises no event. OnDrag depends on the grab offset that OnBeginDrag stores.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

RectTransform* Scrollbar::Container() const {
    RectTransform* h = handleRect.Get();
    if (!h || !h->transform()->Parent()) return nullptr;
    return RectTransform::Find(h->transform()->Parent()->gameObject());
}

void Scrollbar::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    s = std::clamp(s, 0.0f, 1.0f);
    if (s == size_) return;
    size_ = s;
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    v = std::clamp(v, 0.0f, 1.0f);
    // Steps include both ends: with 5 steps, 0.3 becomes round(1.2) / 4 = 0.25.
    if (numberOfSteps > 1)
        v = std::round(v * static_cast<float>(numberOfSteps - 1)) / static_cast<float>(numberOfSteps - 1);
    // Compared after snapping, so a drag that stays within one step raises no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    // The handle travels only over the part it does not cover: value 0.5 with size 0.2 gives 0.5 *
    // 0.8 = 0.4 to 0.6. Reversed, value 0 gives 0.8 to 1.
    float lo = value_ * (1.0f - size_);
    float hi = lo + size_;
    if (Reversed()) {
        lo = 1.0f - hi;
        hi = lo + size_;
    }
    Vector2 mn{0, 0}, mx{1, 1};
    if (Axis() == 0) {
        mn.x = lo;
        mx.x = hi;
    } else {
        mn.y = lo;
        mx.y = hi;
    }
    h->SetAnchors(mn, mx);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    RectTransform* h = handleRect.Get();
    if (!h || RectTransformUtility::RectangleContainsScreenPoint(*h, e.position)) return;
    // On the track: one page towards the press.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.position, local)) return;
    const float toward = Axis() == 0 ? local.x : local.y;
    // The sign is taken in the handle's local space, then flipped for reversed bars, where the
    // value grows towards smaller coordinates.
    const float step = (toward < 0 ? -size_ : size_) * (Reversed() ? -1.0f : 1.0f);
    SetValue(value_ + step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& e) {
    // Stays zero when the press was off the handle, so the handle then centres on the pointer.
    grabOffset_ = 0.0f;
    RectTransform* h = handleRect.Get();
    if (!h || !RectTransformUtility::RectangleContainsScreenPoint(*h, e.pressPosition)) return;
    Vector2 local;
    if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*h, e.pressPosition, local)) {
        const Rect r = h->GetRect();
        grabOffset_ = Axis() == 0 ? local.x - r.center().x : local.y - r.center().y;
    }
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    RectTransform* c = Container();
    if (!c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*c, e.position, local)) return;
    const Rect r = c->GetRect();
    const float length = Axis() == 0 ? r.width : r.height;
    const float remaining = length * (1.0f - size_);
    // A handle that fills the bar has no travel, and the division below would be by zero.
    if (remaining <= 0.0f) return;
    // Start edge of the handle under the pointer: on a 200 long track with size 0.2 and no grab
    // offset, a pointer at 100 gives 100 - 20 = 80, and 80 / 160 is value 0.5.
    const float at = (Axis() == 0 ? local.x - r.xMin() : local.y - r.yMin()) - grabOffset_ - length * size_ * 0.5f;
    float v = at / remaining;
    if (Reversed()) v = 1.0f - v;
    SetValue(v);
}

void Scrollbar::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("handleRect", handleRect);
    v.Field("direction", direction);
    v.Field("value", value_);
    v.Field("size", size_);
    v.Field("numberOfSteps", numberOfSteps);
}

}  // namespace engine
