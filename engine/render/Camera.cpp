/*
 * Maps points between world, viewport and screen space for a camera, and picks cameras out of a
 * shared active list. The forward mapping runs through the view and projection matrices and then
 * the pixel rect; the way back skips the matrices and works from the field of view or orthographic
 * size and the transform. Both ways use Aspect and GetPixelRect, so a changed rect or target size
 * applies to both. Enabling puts a camera into the list, disabling or destroying takes it out, and
 * the lookups walk that list filtered by world.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/render/ActiveList.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
    v.Field("fieldOfView", fieldOfView);
    v.Field("nearClipPlane", nearClipPlane);
    v.Field("farClipPlane", farClipPlane);
    v.Field("orthographic", orthographic);
    v.Field("orthographicSize", orthographicSize);
    v.Field("depth", depth);
    v.Field("cullingMask", cullingMask);
    v.Field("eventMask", eventMask);
    v.Field("clearFlags", clearFlags);
    v.Field("backgroundColor", backgroundColor);
    v.Field("rect", rect);
    v.Field("aspectOverride", aspectOverride);
    v.Field("targetTexture", target_);
}

PixelRect Camera::GetPixelRect() const {
    float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    if (const auto& t = target_.shared()) {
        w = static_cast<float>(t->Width());
        h = static_cast<float>(t->Height());
    }
    // In `rect`, z and w hold the width and height fractions. A rect of (0.5, 0, 0.5, 1) on a
    // 1920x1080 target gives x 960, y 0, width 960, height 1080.
    return {rect.x * w, rect.y * h, rect.z * w, rect.w * h};
}

float Camera::Aspect() const {
    if (aspectOverride > 0.0f) return aspectOverride;
    PixelRect r = GetPixelRect();
    // A rect without height would divide by zero, so it counts as square.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::WorldToCameraMatrix() const {
    const Transform* t = transform();
    return Matrix4x4::ViewMatrix(t->Position(), t->Rotation());
}

Matrix4x4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (orthographic) {
        return Matrix4x4::Orthographic(-orthographicSize * aspect, orthographicSize * aspect, -orthographicSize,
                                       orthographicSize, nearClipPlane, farClipPlane);
    }
    return Matrix4x4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector3 eye = WorldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = ProjectionMatrix() * Vector4{eye.x, eye.y, eye.z, 1.0f};
    float w = clip.w;
    // Points in the camera's plane have w near 0. The clamp keeps the sign and leaves a finite,
    // very large result instead of a division by zero.
    if (std::fabs(w) < 1e-20f) w = w < 0.0f ? -1e-20f : 1e-20f;
    // After the divide, -1..1 becomes 0..1: 0.5 turns into 0.75. Eye space looks down -z, so
    // negating z gives a positive distance for points in front.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -eye.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect r = GetPixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorld(float vx, float vy, float distance) const {
    const float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    const float aspect = Aspect();
    // Half the view height at that distance. With a 60 degree field of view and distance 10 it is
    // 10 * tan(30°), about 5.77; an orthographic view has the same height at any distance.
    float halfH = orthographic ? orthographicSize : distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    // Camera space of the engine: x right, y up, z forward.
    const Vector3 local{nx * halfH * aspect, ny * halfH, distance};
    const Transform* t = transform();
    return t->Position() + t->Rotation() * local;
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    return ViewportToWorld(viewport.x, viewport.y, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    const PixelRect r = GetPixelRect();
    // An empty rect has no position to divide out, so the point falls on the viewport's left or
    // bottom edge.
    const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
    const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
    return ViewportToWorld(vx, vy, screen.z);
}

void Camera::Render() {
    if (RenderWorld* rw = RenderWorld::Current()) rw->RenderCamera(*this);
}

namespace {
const World* CurrentWorld() { return World::HasCurrent() ? &World::Current() : nullptr; }
}  // namespace

// Two passes, so that a tagged camera wins over a merely named one wherever they stand in the
// list. Without a current world the compared pointer is null, nothing matches and the result is
// nullptr.
Camera* Camera::Main() {
    const World* world = CurrentWorld();
    const auto& items = ActiveList<Camera>::Items();
    for (const auto& h : items) {
        Camera* c = h.Get();
        if (c && &c->gameObject()->world() == world && c->gameObject()->CompareTag("MainCamera")) return c;
    }
    for (const auto& h : items) {
        Camera* c = h.Get();
        if (c && &c->gameObject()->world() == world && c->gameObject()->Name() == "Main Camera") return c;
    }
    return nullptr;
}

Camera* Camera::MainFor(int layer) {
    const World* world = CurrentWorld();
    Camera* top = nullptr;
    // The active list is in activation order, so a later camera of equal depth draws later.
    for (const auto& h : ActiveList<Camera>::Items()) {
        Camera* c = h.Get();
        if (!c || &c->gameObject()->world() != world || !c->gameObject()->CompareTag("MainCamera")) continue;
        if (c->TargetTexture() || !c->SeesLayer(layer)) continue;
        // The >= lets a later camera of equal depth replace the earlier one.
        if (top == nullptr || c->depth >= top->depth) top = c;
    }
    // The fallback applies neither the layer nor the target texture test, so callers can get a
    // camera that does not see `layer`.
    return top != nullptr ? top : Main();
}

void Camera::AllCameras(std::vector<Camera*>& out, const World* world) {
    if (!world) world = CurrentWorld();
    out.clear();
    for (const auto& h : ActiveList<Camera>::Items()) {
        Camera* c = h.Get();
        if (c && &c->gameObject()->world() == world) out.push_back(c);
    }
    // Insertion sort: stable, in place, and the list is short.
    for (size_t i = 1; i < out.size(); ++i) {
        Camera* c = out[i];
        size_t j = i;
        // The strict > stops at equal depths, which keeps ties in activation order. Depths 2, 0, 1
        // become 0, 2, 1 and then 0, 1, 2.
        while (j > 0 && out[j - 1]->depth > c->depth) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = c;
    }
}

void Camera::OnEnable() { ActiveList<Camera>::Add(this); }
void Camera::OnDisable() { ActiveList<Camera>::Remove(this); }
void Camera::OnDestroy() { ActiveList<Camera>::Remove(this); }

}  // namespace engine
