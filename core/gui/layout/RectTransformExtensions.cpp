/*
 * Translates between a rectangle's world position and size and its edges. The edge getters add or
 * subtract half the scaled size; the edge setters solve for the position from the wanted edge and
 * the pivot, and write one axis only. The corner setters combine two of them, while the size
 * setters go through SetSize, which works on the offsets instead of the position.
 */
#include "core/gui/layout/RectTransformExtensions.h"

#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace tilehop::Varel::GuiManager {

engine::Vector2 RectTransformExtensions::Scale(const RT& t) {
    const engine::Vector3 s = t.transform()->LossyScale();
    return {s.x, s.y};
}

float RectTransformExtensions::GetWidth(const RT& t) { return t.Width(); }
float RectTransformExtensions::GetHeight(const RT& t) { return t.Height(); }
engine::Vector2 RectTransformExtensions::GetSize(const RT& t) { return t.Size(); }

float RectTransformExtensions::GetTopYPosition(const RT& t) {
    // At y 300 with height 100 and scale 2, the top is 300 + 100 * 2 * 0.5 = 400.
    return t.transform()->Position().y + t.Height() * Scale(t).y * 0.5f;
}
float RectTransformExtensions::GetBottomYPosition(const RT& t) {
    return t.transform()->Position().y - t.Height() * Scale(t).y * 0.5f;
}
float RectTransformExtensions::GetCenterYPosition(const RT& t) { return t.transform()->Position().y; }
float RectTransformExtensions::GetLeftXPosition(const RT& t) {
    return t.transform()->Position().x - t.Width() * Scale(t).x * 0.5f;
}
float RectTransformExtensions::GetRightXPosition(const RT& t) {
    return t.transform()->Position().x + t.Width() * Scale(t).x * 0.5f;
}
float RectTransformExtensions::GetCenterXPosition(const RT& t) { return t.transform()->Position().x; }

void RectTransformExtensions::SetTopPosition(RT& t, float y) {
    engine::Vector3 p = t.transform()->Position();
    // The part of the height above the pivot is 1 - pivot.y. For a top of 400 with height 100,
    // scale 1 and pivot.y 0.25, the position becomes 400 - 75 = 325. The size stays, so the bottom
    // edge moves along.
    p.y = y - t.Height() * Scale(t).y * (1.0f - t.Pivot().y);
    t.transform()->SetPosition(p);
}
void RectTransformExtensions::SetBottomPosition(RT& t, float y) {
    engine::Vector3 p = t.transform()->Position();
    // Below the pivot lies pivot.y of the height; with pivot.y 0 the position is the bottom edge
    // itself.
    p.y = y + t.Height() * Scale(t).y * t.Pivot().y;
    t.transform()->SetPosition(p);
}
void RectTransformExtensions::SetRightPosition(RT& t, float x) {
    engine::Vector3 p = t.transform()->Position();
    p.x = x - t.Width() * Scale(t).x * (1.0f - t.Pivot().x);
    t.transform()->SetPosition(p);
}
void RectTransformExtensions::SetLeftPosition(RT& t, float x) {
    engine::Vector3 p = t.transform()->Position();
    p.x = x + t.Width() * Scale(t).x * t.Pivot().x;
    t.transform()->SetPosition(p);
}
// The two calls write different axes and each reads the position afresh, so neither undoes the
// other. The same holds for the other corners.
void RectTransformExtensions::SetLeftBottomPosition(RT& t, engine::Vector2 p) {
    SetLeftPosition(t, p.x);
    SetBottomPosition(t, p.y);
}
void RectTransformExtensions::SetLeftTopPosition(RT& t, engine::Vector2 p) {
    SetLeftPosition(t, p.x);
    SetTopPosition(t, p.y);
}
void RectTransformExtensions::SetRightBottomPosition(RT& t, engine::Vector2 p) {
    SetRightPosition(t, p.x);
    SetBottomPosition(t, p.y);
}
void RectTransformExtensions::SetRightTopPosition(RT& t, engine::Vector2 p) {
    SetRightPosition(t, p.x);
    SetTopPosition(t, p.y);
}
void RectTransformExtensions::SetPositionOfCenter(RT& t, engine::Vector2 p) {
    // The depth is kept, since the given point has only x and y.
    const float z = t.transform()->Position().z;
    t.transform()->SetPosition(engine::Vector3(p.x, p.y, z));
}
void RectTransformExtensions::SetPivotAndAnchors(RT& t, engine::Vector2 v) {
    t.SetPivot(v);
    t.SetAnchors(v, v);
}

void RectTransformExtensions::SetSize(RT& t, engine::Vector2 newSize) {
    const engine::Vector2 old = t.Size();
    const engine::Vector2 delta(newSize.x - old.x, newSize.y - old.y);
    // Compares the squared length, so a change shorter than about 0.00001 units is dropped and the
    // offsets are not rewritten.
    if (delta.x * delta.x + delta.y * delta.y < 1e-10f) return;
    const engine::Vector2 pivot = t.Pivot();
    const engine::Vector2 lo = t.OffsetMin();
    const engine::Vector2 hi = t.OffsetMax();
    // The change is split at the pivot: from width 100 to 140 with pivot.x 0.25, the lower offset
    // goes down by 10 and the upper one up by 30, together the 40 wanted.
    t.SetOffsetMin(engine::Vector2(lo.x - delta.x * pivot.x, lo.y - delta.y * pivot.y));
    t.SetOffsetMax(engine::Vector2(hi.x + delta.x * (1.0f - pivot.x), hi.y + delta.y * (1.0f - pivot.y)));
}
void RectTransformExtensions::SetWidth(RT& t, float width) {
    if (t.Width() == width) return;
    // Passing the present height makes the change along y zero, so only the x offsets move.
    SetSize(t, engine::Vector2(width, t.Height()));
}
void RectTransformExtensions::SetHeight(RT& t, float height) {
    if (t.Height() == height) return;
    SetSize(t, engine::Vector2(t.Width(), height));
}
void RectTransformExtensions::SetScaleToOne(RT& t) { t.transform()->SetLocalScale(engine::Vector3(1, 1, 1)); }

}  // namespace tilehop::Varel::GuiManager
