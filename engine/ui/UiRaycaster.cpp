/*
 * Maps a screen point back into each rect's own space to find which graphics it touches. Run sets
 * up one Walk per canvas whose pixel area holds the point, and Visit recurses from the canvas
 * root, handing each child its parent's matrix and rect. Walk carries the mode: with no list, the
 * first hit sets done, which unwinds the recursion and ends the canvas loop.
 */
#include "engine/ui/UiRaycaster.h"

#include "engine/math/Matrix4x4.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiWalkNode.h"

namespace engine {

namespace {

// Where the point lies in the rect mapped by m: true with local coordinates when inside.
bool Inside(const Matrix4x4& m, const Rect& r, Vector2 p, Vector2& local) {
    // Three mapped corners give the rect's two edge vectors on screen, and the point is solved as
    // o + a * u + b * v, so rotated or skewed rects work too.
    const Vector3 o = m.MultiplyPoint3x4({r.xMin(), r.yMin(), 0});
    const Vector3 ax = m.MultiplyPoint3x4({r.xMax(), r.yMin(), 0});
    const Vector3 ay = m.MultiplyPoint3x4({r.xMin(), r.yMax(), 0});
    const float ux = ax.x - o.x, uy = ax.y - o.y, vx = ay.x - o.x, vy = ay.y - o.y;
    const float det = ux * vy - uy * vx;
    // A rect flattened to a line or a point has no inverse and cannot be hit.
    if (det == 0.0f) return false;
    const float dx = p.x - o.x, dy = p.y - o.y;
    const float a = (dx * vy - dy * vx) / det;
    const float b = (ux * dy - uy * dx) / det;
    // Lower edges count and upper ones do not, so a point on the border of two abutting rects hits
    // one. In a rect with xMin -50 and width 100, a = 0.25 gives local x -25.
    if (a < 0.0f || b < 0.0f || a >= 1.0f || b >= 1.0f) return false;
    local = {r.xMin() + a * r.width, r.yMin() + b * r.height};
    return true;
}

struct Walk {
    Vector2 point;
    Canvas* canvas;
    std::vector<RaycastResult>* all;  // nullptr: stop at the first hit
    RaycastResult first;
    bool done = false;

    void Visit(Transform* t, const Matrix4x4& parent, bool root, const RectTransform* parentRt) {
        GameObject* go = t->gameObject();
        if (!go->ActiveSelf()) return;
        const UiWalkNode node = UiWalkNode::Read(*t, parent, root, parentRt);
        if (node.group && !node.group->blocksRaycasts) return;
        RectTransform* rt = node.rt;
        Graphic* graphic = node.graphic;
        const Matrix4x4& m = node.matrix;
        Vector2 local;
        if (node.mask && rt && !Inside(m, rt->GetRect(), point, local)) return;
        // Children go before the object's own graphic because they draw over it.
        for (size_t i = t->ChildCount(); i-- > 0 && !done;) Visit(t->GetChild(i), m, false, rt);
        if (done) return;
        if (graphic && rt && graphic->raycastTarget && graphic->IsActiveAndEnabled() &&
            Inside(m, rt->GetRect(), point, local) && graphic->HitTestLocal(local)) {
            RaycastResult r;
            r.gameObject = go;
            r.canvas = canvas;
            r.screenPosition = point;
            r.localPosition = local;
            if (all) {
                all->push_back(r);
            } else {
                first = r;
                done = true;
            }
        }
    }
};

bool Run(World& world, std::vector<Canvas*>& canvases, Vector2 px, RaycastResult* first,
         std::vector<RaycastResult>* all) {
    Canvas::DrawOrder(canvases, &world);
    for (size_t i = canvases.size(); i-- > 0;) {
        Canvas* c = canvases[i];
        c->Refresh();
        if (!c->PixelArea().Contains(px)) continue;
        const Rect area = c->PixelArea();
        const float s = c->ScaleFactor();
        const Vector2 half = c->Size() * 0.5f;
        // Applied right to left: for size 800 x 600 and scale 2, local (0, 0) goes to (400, 300),
        // then (800, 600), then shifts by the area's corner.
        const Matrix4x4 m = Matrix4x4::Translate({area.x, area.y, 0.0f}) * Matrix4x4::Scale({s, s, 1.0f}) *
                            Matrix4x4::Translate({half.x, half.y, 0.0f});
        Walk w{px, c, all, {}, false};
        w.Visit(c->transform(), m, true, nullptr);
        if (w.done) {
            *first = w.first;
            return true;
        }
    }
    // Also reached when collecting all hits, since done then stays false.
    return false;
}

}  // namespace

bool UiRaycaster::Raycast(World& world, Vector2 px, RaycastResult& out) {
    out = {};
    return Run(world, canvases_, px, &out, nullptr);
}

void UiRaycaster::RaycastAll(World& world, Vector2 px, std::vector<RaycastResult>& out) {
    RaycastResult unused;
    Run(world, canvases_, px, &unused, &out);
}

}  // namespace engine
