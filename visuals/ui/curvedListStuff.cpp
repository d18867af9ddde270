/*
 * Joins a list camera to a raw image through one render target. Start finds the components, sizes
 * the target in canvas pixels and gives it to both sides; Update then asks the camera's component
 * to draw each frame. OnDestroy reaches the target again through the camera, as no pointer to it
 * is kept here.
 */
#include "visuals/ui/curvedListStuff.h"

#include <cmath>

#include "core/util/Logger.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

namespace {

// Zero stands for "no usable size" and covers negative input too; a value such as 0.3 also rounds
// to 0, which makes Start give up.
int RoundSide(float v) {
    if (!(v > 0.0f)) return 0;  // also NaN
    return static_cast<int>(std::lround(v));
}

}  // namespace

void curvedListStuff::Reflect(engine::FieldVisitor& v) {
    v.Field("camera", camera);
    v.Field("raw", raw);
    v.Field("img", img);
}

// A rect of 300.4 x 200 at scale 1.5 comes to 450.6 x 300 and gives 451 x 300.
ListTargetSize curvedListStuff::TargetSize(engine::Vector2 rectSize, float scale) {
    return {RoundSide(rectSize.x * scale), RoundSide(rectSize.y * scale)};
}

float curvedListStuff::CanvasScale() const {
    const engine::CanvasScaler* scaler = gameObject()->GetComponentInParent<engine::CanvasScaler>();
    if (scaler == nullptr) return 1.0f;
    // The canvas must sit on the same object as the scaler, otherwise the scale falls back to 1.
    engine::Canvas* canvas = scaler->gameObject()->GetComponent<engine::Canvas>();
    if (canvas == nullptr) return 1.0f;
    // Refreshed before the read, so that the target is not sized from an outdated factor.
    canvas->Refresh();
    return canvas->ScaleFactor();
}

void curvedListStuff::Start() {
    if (!img) img = gameObject()->GetComponent<engine::RawImage>();
    engine::Camera* cam = camera.Get();
    // Replaces any value set beforehand, even with null when the camera's object has no such
    // component; Update then draws nothing.
    if (cam != nullptr) raw = cam->gameObject()->GetComponent<CurvedListRawImage>();
    engine::RawImage* image = img.Get();
    if (image == nullptr || cam == nullptr) {
        engine::Log::Error("curvedListStuff: '" + gameObject()->Name() + "' needs its raw image and the list camera");
        return;
    }
    const engine::Rect rect = engine::RectTransform::Of(gameObject())->GetRect();
    const ListTargetSize size = TargetSize(rect.size(), CanvasScale());
    if (size.width <= 0 || size.height <= 0) {
        engine::Log::Error("curvedListStuff: '" + gameObject()->Name() + "' is " + std::to_string(size.width) + " x " +
                           std::to_string(size.height) + " pixels, the list is not drawn");
        return;
    }
    auto target = std::make_shared<engine::RenderTexture>(size.width, size.height, kDepthBits,
                                                          engine::RenderTextureFormat::ARGB32);
    target->SetName("CurvedList");
    // Both sides must hold the same object: the camera draws into its target, while the blur works
    // on the image's texture.
    image->texture = target;
    cam->SetTargetTexture(target);
    image->color = engine::Color::White();
}

void curvedListStuff::Update() {
    if (CurvedListRawImage* r = raw.Get()) r->Render(img.Get());
}

void curvedListStuff::OnDestroy() {
    engine::Camera* cam = camera.Get();
    // A missing camera, a camera without a target and a target of another type all end as null and
    // take the logged path, as can happen when Start stopped early.
    const std::shared_ptr<engine::RenderTexture> target =
        cam != nullptr ? std::dynamic_pointer_cast<engine::RenderTexture>(cam->TargetTexture()) : nullptr;
    if (!target) {
        Logger::LogError("CurvedListStuff. OnDestroy. Error.");
        return;
    }
    target->Release();
}

}  // namespace tilehop
