/*
 * Computes an element's size and local position from its anchors and its parent's rectangle,
 * caches both and writes the position into the Transform. Setters call Refresh to take over
 * outside changes, store the new value, then lay out again through Changed and Apply. Position and
 * size getters call Refresh, which climbs through the parents that have a RectTransform and works
 * back down, re-applying where the cached inputs differ. The layout fields are mutable so that
 * const getters can do this.
 */
#include "engine/ui/RectTransform.h"

#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
Vector2 Xy(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

// The scan starts at 1 because the Transform is component 0. An exact typeid match is enough,
// since RectTransform is final.
RectTransform* RectTransform::Find(const GameObject* object) {
    if (!object) return nullptr;
    for (size_t i = 1; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (typeid(*c) == typeid(RectTransform)) return static_cast<RectTransform*>(c);
    }
    return nullptr;
}

RectTransform* RectTransform::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* rt = Find(object)) return rt;
    return object->AddComponent<RectTransform>();
}

RectTransform::Parts RectTransform::GetParts() const {
    GameObject* go = gameObject();
    Parts p{graphic_.Get(), group_.Get(), mask_.Get()};
    // A cached part that has gone forces a rescan even when an added component has restored the
    // old count.
    const bool lost = (hasGraphic_ && !p.graphic) || (hasGroup_ && !p.group) || (hasMask_ && !p.mask);
    if (partsCount_ == go->ComponentCount() && !lost) return p;
    p = Parts{};
    for (size_t i = 0; i < go->ComponentCount(); ++i) {
        Component* c = go->ComponentAt(i);
        if (c == this) continue;
        if (!p.graphic && (p.graphic = dynamic_cast<Graphic*>(c))) continue;
        if (!p.group && (p.group = dynamic_cast<CanvasGroup*>(c))) continue;
        if (!p.mask) p.mask = dynamic_cast<RectMask2D*>(c);
    }
    graphic_ = p.graphic;
    group_ = p.group;
    mask_ = p.mask;
    hasGraphic_ = p.graphic != nullptr;
    hasGroup_ = p.group != nullptr;
    hasMask_ = p.mask != nullptr;
    partsCount_ = go->ComponentCount();
    return p;
}

const RectTransform* RectTransform::ParentRect() const {
    Transform* parent = transform()->Parent();
    if (!parent) {
        parentRt_.Reset();
        return nullptr;
    }
    // The cached handle counts only while it belongs to the current parent. A missing
    // RectTransform is searched for again on each call, so one added later is found.
    if (RectTransform* cached = parentRt_.Get(); cached && cached->transform() == parent) return cached;
    RectTransform* rt = Find(parent->gameObject());
    parentRt_ = rt;
    return rt;
}

// Reads the parent's cached size_, so the parent must be fresh. With a parent 200 wide and pivot
// 0.5, pr.x is -100; anchors 0 to 1, pivot 0.5 and a size delta of -20 then give an anchor
// reference of -100 + 200 × 0.5 = 0 and a width of 180.
void RectTransform::Apply(const RectTransform* parent) const {
    const Rect pr = parent ? Rect(-parent->pivot_.x * parent->size_.x, -parent->pivot_.y * parent->size_.y,
                                  parent->size_.x, parent->size_.y)
                           : Rect{};
    const Vector2 oldSize = size_;
    const Vector2 span = anchorMax_ - anchorMin_;
    anchorRef_ = pr.min() + Mul(pr.size(), anchorMin_ + Mul(span, pivot_));
    size_ = Mul(pr.size(), span) + sizeDelta_;
    parentRect_ = pr;
    Transform* t = transform();
    parentObject_ = t->Parent() ? t->Parent()->Id() : ObjectId{};
    Vector3 local = t->LocalPosition();
    const Vector2 xy = anchorRef_ + anchoredPosition_;
    local.x = xy.x;
    local.y = xy.y;
    t->SetLocalPosition(local);
    written_ = xy;
    const bool first = !applied_;
    // Set before the children are visited: their Refresh climbs back here and would otherwise
    // start Apply again without end.
    applied_ = true;
    if (first || !(oldSize == size_)) ApplyChildren();
}

void RectTransform::ApplyChildren() const {
    Transform* t = transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        Transform* c = t->GetChild(i);
        auto* rt = Find(c->gameObject());
        if (!rt || !rt->applied_) continue;  // lays itself out on first use
        rt->Refresh();                       // sees the new parent rect and re-applies
    }
}

void RectTransform::Refresh() const {
    const RectTransform* parent = ParentRect();
    if (parent) parent->Refresh();
    RefreshWithParent(parent);
}

void RectTransform::RefreshWithParent(const RectTransform* parent) const {
    if (!applied_) {
        Apply(parent);
        return;
    }
    Transform* t = transform();
    const Vector2 local = Xy(t->LocalPosition());
    const ObjectId parentId = t->Parent() ? t->Parent()->Id() : ObjectId{};
    // Checked before the position, because written_ belongs to the old parent's space and the
    // difference would not be a move.
    if (!(parentId == parentObject_)) {
        Apply(parent);  // not reported through SetParent: keep the anchored position
        return;
    }
    // Taken over before the parent rect is compared, since Apply overwrites the local position.
    // With written_ at x 10 and the Transform now at 15, the anchored x grows by 5.
    if (!(local == written_)) {
        anchoredPosition_ += local - written_;  // moved through the Transform
        written_ = local;
    }
    const Rect pr = parent ? Rect(-parent->pivot_.x * parent->size_.x, -parent->pivot_.y * parent->size_.y,
                                  parent->size_.x, parent->size_.y)
                           : Rect{};
    if (!(pr == parentRect_)) Apply(parent);
}

void RectTransform::OnTransformParentChanged(bool worldPositionStays) {
    if (!applied_) return;  // lays itself out on first use
    const RectTransform* parent = ParentRect();
    if (parent) parent->Refresh();
    Transform* t = transform();
    if (!worldPositionStays) {
        Apply(parent);
        return;
    }
    // Apply replaces the local position, so the one to keep is saved first and put back
    // afterwards. A kept x of 30 with the new anchor reference at 50 gives an anchored x of -20.
    // The size can still change when the anchors stretch.
    const Vector2 keep = Xy(t->LocalPosition());
    Apply(parent);
    anchoredPosition_ = keep - anchorRef_;
    Vector3 lp = t->LocalPosition();
    lp.x = keep.x;
    lp.y = keep.y;
    t->SetLocalPosition(lp);
    written_ = keep;
}

// Apply runs unconditionally because Refresh does not compare the element's own anchors, pivot or
// size delta with the cached layout.
void RectTransform::Changed() {
    Refresh();
    Apply(ParentRect());
}

Vector2 RectTransform::AnchoredPosition() const {
    Refresh();
    return anchoredPosition_;
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + Mul(sizeDelta_, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
}

void RectTransform::SetAnchorMin(Vector2 v) {
    Refresh();
    anchorMin_ = v;
    Changed();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    Refresh();
    anchorMax_ = v;
    Changed();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    Refresh();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(Vector2 v) {
    Refresh();
    if (v == pivot_) return;
    pivot_ = v;
    Changed();
    ApplyChildren();  // the children's parent rect moved even when the size did not
}

// Without the first Refresh, a pending Transform move would leave a stale value to compare with,
// or be added on top of v by the Refresh in Changed.
void RectTransform::SetAnchoredPosition(Vector2 v) {
    Refresh();
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    Changed();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    Refresh();
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Changed();
}

// Keeps the opposite corner in place. With width 100, pivot 0.5 and anchored x 0, the offsets are
// -50 and 50; setting -30 gives a delta of 20, a width of 80 and an anchored x of 10, so the far
// offset stays 50.
void RectTransform::SetOffsetMin(Vector2 v) {
    Refresh();
    const Vector2 delta = v - OffsetMin();
    sizeDelta_ -= delta;
    anchoredPosition_ += Mul(delta, Vector2{1.0f - pivot_.x, 1.0f - pivot_.y});
    Changed();
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Refresh();
    const Vector2 delta = v - OffsetMax();
    sizeDelta_ += delta;
    anchoredPosition_ += Mul(delta, pivot_);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Refresh();
    const int i = static_cast<int>(axis);
    // Refresh has made parentRect_ current. For a parent 200 wide, anchors 0 to 0.5 and a wanted
    // size of 150, the size delta becomes 150 - 100 = 50.
    const float parentSize = i == 0 ? parentRect_.width : parentRect_.height;
    const float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    (i == 0 ? sizeDelta_.x : sizeDelta_.y) = size - parentSize * span;
    Changed();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    Refresh();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    // Both anchors meet at the edge, so the size equals the size delta. For the right edge, inset
    // 10, size 100 and pivot 0.5, the anchored x is -10 - 50 = -60, which puts the element's right
    // side at -10.
    const float a = far ? 1.0f : 0.0f;
    const float p = vertical ? pivot_.y : pivot_.x;
    if (vertical) {
        anchorMin_.y = anchorMax_.y = a;
        sizeDelta_.y = size;
        anchoredPosition_.y = far ? -inset - size * (1.0f - p) : inset + size * p;
    } else {
        anchorMin_.x = anchorMax_.x = a;
        sizeDelta_.x = size;
        anchoredPosition_.x = far ? -inset - size * (1.0f - p) : inset + size * p;
    }
    Changed();
}

Rect RectTransform::GetRect() const {
    Refresh();
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
    const Rect r = GetRect();
    out[0] = {r.xMin(), r.yMin(), 0.0f};
    out[1] = {r.xMin(), r.yMax(), 0.0f};
    out[2] = {r.xMax(), r.yMax(), 0.0f};
    out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
    GetLocalCorners(out);
    for (int i = 0; i < 4; ++i) out[i] = transform()->TransformPoint(out[i]);
}

void RectTransform::Reflect(FieldVisitor& v) {
    // Takes a pending Transform move into anchoredPosition_ before that field is visited.
    if (applied_) Refresh();
    v.Field("anchorMin", anchorMin_);
    v.Field("anchorMax", anchorMax_);
    v.Field("pivot", pivot_);
    v.Field("anchoredPosition", anchoredPosition_);
    v.Field("sizeDelta", sizeDelta_);
    applied_ = false;  // lay out again from the (possibly new) values on first use
}

}  // namespace engine
