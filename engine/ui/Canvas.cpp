/*
 * Keeps a root canvas's rectangle in step with the screen or its camera, and sorts canvases for
 * drawing. Refresh is the centre: it works out the pixel area and scale, stores them in area_ and
 * scale_, and writes the matching size to the RectTransform, while the coordinate conversions read
 * the stored pair. Enabling a canvas puts it in the ActiveList that DrawOrder filters and sorts.
 * Nested canvases leave Refresh early and so keep their own area_ and scale_ unchanged.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/render/ActiveList.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Grows with every enabling, so a canvas that is switched off and on again is drawn after its
// equals.
uint64_t nextActivation = 0;
}

void Canvas::Awake() {
    RectTransform::Of(gameObject());
    Refresh();
    EventSystem::EnsureExists();
}

void Canvas::Update() {
    Refresh();
    if (!EventSystem::Current()) EventSystem::EnsureExists();
}

void Canvas::OnEnable() {
    activation_ = ++nextActivation;
    ActiveList<Canvas>::Add(this);
    Refresh();
}

void Canvas::OnDisable() { ActiveList<Canvas>::Remove(this); }
void Canvas::OnDestroy() { ActiveList<Canvas>::Remove(this); }

Camera* Canvas::EventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return worldCamera.Get();
}

bool Canvas::Visible() const {
    // A missing camera does not hide the canvas: EventCamera gives null too, and Refresh falls
    // back to the whole screen.
    if (renderMode == RenderMode::ScreenSpaceOverlay || !worldCamera.Get()) return true;
    return worldCamera->IsActiveAndEnabled();
}

bool Canvas::IsRootCanvas() const {
    for (Transform* p = transform()->Parent(); p; p = p->Parent()) {
        // Only enabled canvases count as outer ones, so disabling the outer canvas makes this one
        // a root.
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* p = transform()->Parent(); p; p = p->Parent()) {
        // No break: the walk goes on to the top, so the outermost enabled canvas wins.
        if (auto* c = p->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) root = c;
    }
    return root;
}

RectTransform* Canvas::GetRectTransform() { return RectTransform::Of(gameObject()); }

void Canvas::Refresh() {
    if (!IsRootCanvas()) return;
    Rect area{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (Camera* cam = EventCamera()) {
        const PixelRect pr = cam->GetPixelRect();
        area = {pr.x, pr.y, pr.width, pr.height};
    }
    // At least one pixel each way, so that an empty window or viewport does not give a canvas of
    // size 0.
    area.width = std::max(area.width, 1.0f);
    area.height = std::max(area.height, 1.0f);
    float s = scaleFactor;
    if (auto* scaler = GetComponent<CanvasScaler>()) s = scaler->ComputeScale(area.size());
    // Size and ScreenToCanvas divide by the scale, so zero, negative and non-finite values are
    // replaced by 1.
    if (!std::isfinite(s) || s <= 0.0f) s = 1.0f;
    // Stored before Size() is called below, which reads both: 1920 x 1080 at scale 1.5 gives 1280
    // x 720 units, and a root object is placed at (640, 360).
    area_ = area;
    scale_ = s;
    RectTransform* rt = RectTransform::Of(gameObject());
    const Vector2 size = Size();
    Transform* t = transform();
    rt->Refresh();
    const bool root = t->Parent() == nullptr;
    // Leaving here when nothing differs avoids a Changed call on every Update. The position is
    // compared only for an object without a parent.
    if (rt->anchorMin_ == Vector2{} && rt->anchorMax_ == Vector2{} && rt->pivot_ == Vector2{0.5f, 0.5f} &&
        rt->sizeDelta_ == size && (!root || rt->anchoredPosition_ == size * 0.5f))
        return;  // unchanged
    rt->anchorMin_ = rt->anchorMax_ = Vector2{};
    rt->pivot_ = {0.5f, 0.5f};
    rt->sizeDelta_ = size;
    // A canvas under a plain parent object keeps its own position, rotation and scale; only its
    // anchors, pivot and size are driven.
    if (root) {
        rt->anchoredPosition_ = size * 0.5f;
        t->SetLocalRotation(Quaternion::Identity());
        t->SetLocalScale(Vector3::One());
    }
    rt->Changed();
}

// With the area starting at x = 100 and a scale of 2, pixel 300 becomes unit 100.
Vector2 Canvas::ScreenToCanvas(Vector2 px) const { return {(px.x - area_.x) / scale_, (px.y - area_.y) / scale_}; }

Vector2 Canvas::CanvasToScreen(Vector2 u) const { return {area_.x + u.x * scale_, area_.y + u.y * scale_}; }

void Canvas::DrawOrder(std::vector<Canvas*>& out, const World* world, bool nested) {
    out.clear();
    ActiveList<Canvas>::Compact();
    for (const Handle<Canvas>& h : ActiveList<Canvas>::Items()) {
        Canvas* c = h.Get();
        if (!c || !c->IsActiveAndEnabled() || (world && &c->gameObject()->world() != world)) continue;
        // A nested canvas gets in only on request and with overrideSorting, and must pass the
        // visibility test for its own camera.
        if (!(c->IsRootCanvas() || (nested && c->DrawnApart())) || !c->Visible()) continue;
        out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        const Camera* ca = a->EventCamera();
        const Camera* cb = b->EventCamera();
        if ((ca == nullptr) != (cb == nullptr)) return ca != nullptr;  // camera canvases first
        // Different cameras of equal depth fall through to sortingOrder.
        if (ca && cb && ca->depth != cb->depth) return ca->depth < cb->depth;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Activation numbers differ between listed canvases, so the order is fully determined
        // although std::sort is not stable.
        return a->activation_ < b->activation_;
    });
}

Canvas* Canvas::Of(const GameObject* object) {
    Canvas* found = nullptr;
    // Starts at the object itself, so a root canvas's own object yields that canvas; a null object
    // yields null.
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->Parent()) {
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->Enabled()) found = c;
    }
    return found;
}

void Canvas::Reflect(FieldVisitor& v) {
    v.Field("renderMode", renderMode);
    v.Field("worldCamera", worldCamera);
    v.Field("planeDistance", planeDistance);
    v.Field("sortingOrder", sortingOrder);
    v.Field("overrideSorting", overrideSorting);
    v.Field("scaleFactor", scaleFactor);
    v.Field("pixelPerfect", pixelPerfect);
}

}  // namespace engine
