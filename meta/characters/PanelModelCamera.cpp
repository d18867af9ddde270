/*
 * Recomputes the camera's whole placement from the root canvas on each call, so a canvas that was
 * resized or moved is matched by the next frame.
 */
#include "meta/characters/PanelModelCamera.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

void PanelModelCamera::Follow() {
    engine::Camera* camera = GetComponent<engine::Camera>();
    engine::Canvas* canvas = gameObject()->GetComponentInParent<engine::Canvas>(true);
    // A nested canvas may cover just part of the screen, so the area is measured on the root.
    if (canvas != nullptr) canvas = canvas->RootCanvas();
    engine::RectTransform* area = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (camera == nullptr || area == nullptr) return;
    const engine::Vector3 centre = area->transform()->Position();
    camera->orthographic = true;
    // The orthographic size is half the visible height: a canvas 1920 units high needs 960.
    camera->orthographicSize = area->Height() * 0.5f;
    camera->nearClipPlane = 1.0f;
    // The default distance of 5000 gives 10000, which leaves as much depth behind the canvas plane
    // as in front of it.
    camera->farClipPlane = distance * 2.0f;
    transform()->SetPosition({centre.x, centre.y, centre.z - distance});
    transform()->SetRotation(engine::Quaternion::Identity());
}

}  // namespace tilehop
