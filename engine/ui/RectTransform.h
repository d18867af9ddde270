#pragma once
// The rectangle of an interface object, relative to its parent's rectangle.
//
// A RectTransform is an extra component beside the object's Transform (which stays the
// first component, as for every object): it owns the anchors, pivot, anchored position and
// size delta, and writes the resulting local x and y into the Transform. Everything else
// (local z, rotation, scale, world placement, parenting, sibling order) is the Transform's.
//
//   parent rect P (in the parent's local space, see Rect())
//   anchor reference  = P.min + P.size × (anchorMin + (anchorMax − anchorMin) × pivot)
//   size              = P.size × (anchorMax − anchorMin) + sizeDelta
//   local x, y        = anchor reference + anchoredPosition
//   Rect()            = (−pivot × size, size)            (local space, pivot at the origin)
//   offsetMin         = anchoredPosition − sizeDelta × pivot
//   offsetMax         = anchoredPosition + sizeDelta × (1 − pivot)
// A parent without a RectTransform (or no parent) counts as a rectangle of size zero at its
// origin, so there local x, y = anchoredPosition and size = sizeDelta.
//
// Keeping the two in step:
//   - Setters here update the Transform at once, and a change of size or pivot re-lays the
//     children at once, so Transform::Position() of any descendant is right immediately.
//   - A position written through the Transform (SetPosition, SetLocalPosition, Translate,
//     tweens) is taken over into anchoredPosition at the next read of this component.
//   - SetParent(p, true) keeps the world placement (anchoredPosition follows from it);
//     SetParent(p, false) keeps anchoredPosition, anchors and size delta and lays the
//     element out in the new parent.
//   - A copy made by Instantiate, or a component read from a template, lays itself out from
//     its anchored position on first use.
// Canvases drive their own RectTransform (see Canvas.h).
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/Rect.h"

namespace engine {

class CanvasGroup;
class Graphic;
class RectMask2D;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // The object's RectTransform, added (with the defaults below) when it has none.
    static RectTransform* Of(GameObject* object);
    // The object's RectTransform or nullptr, found without dynamic casts.
    static RectTransform* Find(const GameObject* object);

    // The interface parts on the same object, cached (rescanned when components were
    // added or destroyed): the frame walks read them instead of searching every frame.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask2D* mask = nullptr;
    };
    Parts GetParts() const;

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const;
    Vector2 SizeDelta() const { return sizeDelta_; }
    Vector2 OffsetMin() const;
    Vector2 OffsetMax() const;
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 v);
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Makes the size along one axis `size`, keeping the anchors (sizeDelta changes).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors at one parent edge, `inset` from it, `size` long (like docking).
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local space (the pivot at the origin).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().size(); }
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }

    // Corners through the Transform: lower left, upper left, upper right, lower right.
    void GetLocalCorners(Vector3 out[4]) const;
    void GetWorldCorners(Vector3 out[4]) const;

    // Brings the cached layout up to date (called by every getter; the interface's frame
    // walk calls it top-down). Cheap when nothing changed.
    void Refresh() const;
    // The same when the parent's RectTransform (`parent`, nullptr when it has none) is
    // known to be fresh: the frame walk's O(1) step.
    void RefreshWithParent(const RectTransform* parent) const;

    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override { Refresh(); }
    void OnEnable() override { Refresh(); }
    void OnTransformParentChanged(bool worldPositionStays) override;

  private:
    friend class Canvas;
    const RectTransform* ParentRect() const;
    void Apply(const RectTransform* parent) const;
    void ApplyChildren() const;
    void Changed();

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    mutable Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};

    // Layout cache.
    mutable bool applied_ = false;
    mutable Vector2 written_{};      // the local x, y last written to the Transform
    mutable Vector2 anchorRef_{};    // anchor reference point in the parent's space
    mutable Vector2 size_{};         // the rectangle's size
    mutable Rect parentRect_{};      // the parent rect laid out against
    mutable ObjectId parentObject_;  // the parent Transform laid out against
    mutable Handle<RectTransform> parentRt_;
    mutable size_t partsCount_ = ~size_t{0};
    mutable Handle<Graphic> graphic_;
    mutable Handle<CanvasGroup> group_;
    mutable Handle<RectMask2D> mask_;
    mutable bool hasGraphic_ = false, hasGroup_ = false, hasMask_ = false;
};

}  // namespace engine
