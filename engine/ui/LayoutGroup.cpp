/*
 * Measures and places UI elements in two directions. SizeOf works from the bottom up, asking
 * nested groups, texts and images for their minimum or preferred size; RebuildTree works from the
 * top down, fitting an element's own size, placing its children and then descending into them.
 * That order matters because Place divides the rect its element has at that moment, which a fitter
 * or the parent group may just have set. LateUpdate starts a pass only where no enabled group or
 * fitter sits above, so the outermost one handles those nested in it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// A disabled LayoutElement does not exclude its object. SizeOf and Place both filter with this, so
// measured and placed children agree.
bool InLayout(GameObject* go) {
    if (!go->ActiveSelf() || !RectTransform::Find(go)) return false;
    auto* e = go->GetComponent<LayoutElement>();
    return !(e && e->Enabled() && e->ignoreLayout);
}

LayoutGroup* GroupOf(GameObject* go) {
    auto* g = go->GetComponent<LayoutGroup>();
    return g && g->Enabled() ? g : nullptr;
}

// Min (min = true) or preferred size along both axes.
Vector2 SizeOf(RectTransform* rt, bool min) {
    GameObject* go = rt->gameObject();
    Vector2 s{};
    // An enabled group takes precedence over a Text or Image on the same object. Those two
    // contribute nothing to the minimum size, which stays 0 unless a LayoutElement sets it.
    if (LayoutGroup* g = GroupOf(go)) {
        const bool vertical = g->Vertical();
        float along = 0.0f, across = 0.0f;
        int n = 0;
        Transform* t = go->transform();
        for (size_t i = 0; i < t->ChildCount(); ++i) {
            GameObject* c = t->GetChild(i)->gameObject();
            if (!InLayout(c)) continue;
            RectTransform* crt = RectTransform::Find(c);
            const bool controlAlong = vertical ? g->childControlHeight : g->childControlWidth;
            const bool controlAcross = vertical ? g->childControlWidth : g->childControlHeight;
            const Vector2 cs = SizeOf(crt, min);
            const Vector2 own = crt->Size();
            // A child whose size the group does not control counts with its present rect size.
            const float a = vertical ? (controlAlong ? cs.y : own.y) : (controlAlong ? cs.x : own.x);
            const float b = vertical ? (controlAcross ? cs.x : own.x) : (controlAcross ? cs.y : own.y);
            along += a;
            across = std::max(across, b);
            ++n;
        }
        // Vertical example: heights 20 and 30, spacing 5, top padding 4 and bottom padding 6 give
        // 20 + 30 + 5 + 10 = 65.
        if (n > 1) along += g->spacing * static_cast<float>(n - 1);
        const float padX = g->padding.x + g->padding.y, padY = g->padding.z + g->padding.w;
        s = vertical ? Vector2{across + padX, along + padY} : Vector2{along + padX, across + padY};
    } else if (auto* text = go->GetComponent<Text>(); text && !min) {
        s = {text->PreferredWidth(), text->PreferredHeight()};
    } else if (auto* img = go->GetComponent<Image>(); img && !min) {
        s = img->PreferredSize();
    }
    // Applied last, so values set here replace the measured ones axis by axis; negative means
    // unset. The preferred size is raised to the minimum: preferred 40 with minimum 60 gives 60.
    if (auto* e = go->GetComponent<LayoutElement>(); e && e->Enabled()) {
        const float w = min ? e->minWidth : e->preferredWidth, h = min ? e->minHeight : e->preferredHeight;
        if (w >= 0) s.x = w;
        if (h >= 0) s.y = h;
        if (!min) {
            if (e->minWidth >= 0) s.x = std::max(s.x, e->minWidth);
            if (e->minHeight >= 0) s.y = std::max(s.y, e->minHeight);
        }
    }
    return s;
}

float Flexible(RectTransform* rt, bool vertical) {
    if (auto* e = rt->gameObject()->GetComponent<LayoutElement>(); e && e->Enabled()) {
        const float f = vertical ? e->flexibleHeight : e->flexibleWidth;
        return f > 0 ? f : 0.0f;
    }
    return 0.0f;
}

// Works in two passes: the first sums sizes and weights, the second hands out the free space and
// positions the children. Both must use the same size and weight rules, or the shares would not
// add up to the free space.
void Place(LayoutGroup& g, RectTransform* own) {
    const bool vertical = g.Vertical();
    const Rect r = own->GetRect();
    const float innerW = std::max(0.0f, r.width - g.padding.x - g.padding.y);
    const float innerH = std::max(0.0f, r.height - g.padding.z - g.padding.w);
    const float innerAlong = vertical ? innerH : innerW, innerAcross = vertical ? innerW : innerH;
    const bool controlAlong = vertical ? g.childControlHeight : g.childControlWidth;
    const bool controlAcross = vertical ? g.childControlWidth : g.childControlHeight;
    const bool expandAlong = vertical ? g.childForceExpandHeight : g.childForceExpandWidth;
    const bool expandAcross = vertical ? g.childForceExpandWidth : g.childForceExpandHeight;
    Transform* t = own->transform();

    // Sizes along the axis, then the free space by flexible weight (or evenly when expanding).
    float total = 0.0f, flexSum = 0.0f;
    int n = 0;
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        GameObject* c = t->GetChild(i)->gameObject();
        if (!InLayout(c)) continue;
        RectTransform* crt = RectTransform::Find(c);
        const Vector2 size = controlAlong ? SizeOf(crt, false) : crt->Size();
        total += vertical ? size.y : size.x;
        // Forced expansion gives a child a weight of at least 1, but without size control along
        // the axis no weight is counted.
        flexSum += controlAlong ? std::max(Flexible(crt, vertical), expandAlong ? 1.0f : 0.0f) : 0.0f;
        ++n;
    }
    if (n == 0) return;
    total += g.spacing * static_cast<float>(n - 1);
    // Clamped at 0: children that need more than the inner length keep their sizes and run past
    // the end.
    const float free = std::max(0.0f, innerAlong - total);
    // The alignment value is read as a 3 by 3 grid: 5 is row 1, column 2, so 0.5 vertically and
    // 1.0 horizontally.
    const int row = static_cast<int>(g.childAlignment) / 3, col = static_cast<int>(g.childAlignment) % 3;
    const float alignAlong = vertical ? (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f) : col * 0.5f;
    const float alignAcross = vertical ? col * 0.5f : (row == 0 ? 0.0f : row == 1 ? 0.5f : 1.0f);
    // With weights the children take up all the free space, leaving nothing to align.
    float pos = (vertical ? g.padding.z : g.padding.x) + (flexSum > 0 ? 0.0f : free * alignAlong);
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        GameObject* c = t->GetChild(i)->gameObject();
        if (!InLayout(c)) continue;
        RectTransform* crt = RectTransform::Find(c);
        const Vector2 pref = SizeOf(crt, false);
        Vector2 size = crt->Size();
        float a = vertical ? size.y : size.x;
        float b = vertical ? size.x : size.y;
        if (controlAlong) {
            a = vertical ? pref.y : pref.x;
            const float flex = std::max(Flexible(crt, vertical), expandAlong ? 1.0f : 0.0f);
            // Free space of 90 with weights 1 and 2 adds 30 and 60.
            if (flexSum > 0) a += free * flex / flexSum;
        }
        if (controlAcross) {
            b = expandAcross ? innerAcross : std::min(vertical ? pref.x : pref.y, innerAcross);
            if (Flexible(crt, !vertical) > 0) b = innerAcross;
        }
        // The difference is negative when an uncontrolled child is larger than the inner size, so
        // a centred one overhangs both sides equally.
        const float offAcross = (vertical ? g.padding.x : g.padding.z) + (innerAcross - b) * alignAcross;
        const float w = vertical ? b : a, h = vertical ? a : b;
        const float x = vertical ? offAcross : pos, y = vertical ? pos : offAcross;  // from the upper left
        crt->SetAnchors({0, 1}, {0, 1});
        crt->SetSizeDelta({w, h});
        const Vector2 pv = crt->Pivot();
        // Positions were counted down from the top, but the y axis points up, hence the minus. The
        // pivot is the point being placed: y 10, height 20 and pivot 0.5 give -20.
        crt->SetAnchoredPosition({x + w * pv.x, -(y + h * (1.0f - pv.y))});
        pos += a + g.spacing;
    }
}

// Looks past plain objects in between, not only at the direct parent.
bool HasLayoutAncestor(GameObject* go) {
    for (Transform* p = go->transform()->Parent(); p; p = p->Parent()) {
        GameObject* o = p->gameObject();
        if (GroupOf(o)) return true;
        if (auto* f = o->GetComponent<ContentSizeFitter>(); f && f->Enabled()) return true;
    }
    return false;
}

void RebuildTree(RectTransform* rt) {
    GameObject* go = rt->gameObject();
    if (!go->ActiveSelf()) return;
    if (auto* f = go->GetComponent<ContentSizeFitter>(); f && f->Enabled()) {
        for (int axis = 0; axis < 2; ++axis) {
            const ContentSizeFitter::FitMode m = axis == 0 ? f->horizontalFit : f->verticalFit;
            if (m == ContentSizeFitter::FitMode::Unconstrained) continue;
            const Vector2 s = SizeOf(rt, m == ContentSizeFitter::FitMode::MinSize);
            rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                          axis == 0 ? s.x : s.y);
        }
    }
    if (LayoutGroup* g = GroupOf(go)) Place(*g, rt);
    Transform* t = go->transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        // Plain elements are descended into as well, since a group may sit deeper.
        if (auto* c = RectTransform::Find(t->GetChild(i)->gameObject())) RebuildTree(c);
    }
}

}  // namespace

void LayoutRebuilder::Rebuild(RectTransform* rect) {
    if (rect) RebuildTree(rect);
}

Vector2 LayoutRebuilder::PreferredSize(RectTransform* rect) { return rect ? SizeOf(rect, false) : Vector2{}; }
Vector2 LayoutRebuilder::MinSize(RectTransform* rect) { return rect ? SizeOf(rect, true) : Vector2{}; }

void LayoutGroup::LateUpdate() {
    if (!HasLayoutAncestor(gameObject())) LayoutRebuilder::Rebuild(RectTransform::Of(gameObject()));
}

void ContentSizeFitter::LateUpdate() {
    // An enabled group on the same object starts the pass itself, and RebuildTree applies this
    // fitter during it.
    if (!GroupOf(gameObject()) && !HasLayoutAncestor(gameObject()))
        LayoutRebuilder::Rebuild(RectTransform::Of(gameObject()));
}

void LayoutElement::Reflect(FieldVisitor& v) {
    v.Field("ignoreLayout", ignoreLayout);
    v.Field("minWidth", minWidth);
    v.Field("minHeight", minHeight);
    v.Field("preferredWidth", preferredWidth);
    v.Field("preferredHeight", preferredHeight);
    v.Field("flexibleWidth", flexibleWidth);
    v.Field("flexibleHeight", flexibleHeight);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    v.Field("padding", padding);
    v.Field("spacing", spacing);
    v.Field("childAlignment", childAlignment);
    v.Field("childControlWidth", childControlWidth);
    v.Field("childControlHeight", childControlHeight);
    v.Field("childForceExpandWidth", childForceExpandWidth);
    v.Field("childForceExpandHeight", childForceExpandHeight);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    v.Field("horizontalFit", horizontalFit);
    v.Field("verticalFit", verticalFit);
}

}  // namespace engine
