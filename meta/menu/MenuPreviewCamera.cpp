/*
 * Derives an orthographic view from the canvas's present size and position on each call, so
 * calling it every frame makes the camera follow a canvas that moves or changes size.
 */
#include "meta/menu/MenuPreviewCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

bool MenuPreviewCamera::Fit() {
    engine::Camera* camera = gameObject()->GetComponent<engine::Camera>();
    engine::Canvas* target = canvas.Get();
    // A canvas found by the search is stored in the handle, so later calls skip the search.
    if (target == nullptr) {
        target = gameObject()->world().FindObjectOfType<engine::Canvas>();
        if (target != nullptr) target = target->RootCanvas();
        canvas = target;
    }
    if (camera == nullptr || target == nullptr) return false;
    engine::RectTransform* area = target->GetRectTransform();
    if (area == nullptr) return false;
    const engine::Vector2 size = area->Size();
    const engine::Vector3 centre = target->gameObject()->transform()->Position();
    camera->orthographic = true;
    // This is half the visible height: a canvas 1920 units tall gives 960.
    camera->orthographicSize = size.y * 0.5f;
    camera->nearClipPlane = 1.0f;
    // The canvas lies 1000 units ahead, about midway in a range that ends at 2000, so models have
    // depth on both sides of it.
    camera->farClipPlane = kDistance * 2.0f;
    gameObject()->transform()->SetPosition({centre.x, centre.y, centre.z - kDistance});
    gameObject()->transform()->SetRotation(engine::Quaternion::Identity());
    return true;
}

}  // namespace tilehop
