#pragma once
// A camera: looks along its transform's forward (+z), up along its up (+y).
//
// Projection: perspective with a vertical field of view in degrees, or orthographic with
// orthographicSize = half the view height in world units. The viewport `rect` is normalised
// (x, y, width, height) with the origin at the bottom left; PixelRect scales it by the
// target's size (the target texture's, else the screen's, engine::Screen). Screen points are
// pixels from the bottom left; their z is the distance in front of the camera along its
// forward axis.
//
// Drawn by the render collector (RenderWorld) in order of `depth`, lowest first (ties in
// the order the cameras became active), each drawing the active renderers whose layer is in
// `cullingMask`.
//
// Camera::Main() is the first active and enabled camera whose object is tagged "MainCamera";
// when none is tagged, the first one whose object is named "Main Camera"; else nullptr.
// Camera::MainFor(layer) is the tagged screen camera that draws a layer on top when several
// are active at once (a scene's own camera over the menu's); texts in the scene go through it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"

namespace engine {

template <class T>
class ActiveList;
class World;

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
  public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;
    uint32_t eventMask = 0xFFFFFFFFu;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    // A fixed aspect ratio (width / height); 0 or less follows the pixel rect.
    float aspectOverride = 0.0f;

    const std::shared_ptr<Texture>& TargetTexture() const { return target_.shared(); }
    void SetTargetTexture(std::shared_ptr<Texture> texture) { target_ = std::move(texture); }

    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    PixelRect GetPixelRect() const;
    float Aspect() const;
    // World -> GL eye space, and eye -> GL clip space (see Matrix4x4.h).
    Matrix4x4 WorldToCameraMatrix() const;
    Matrix4x4 ProjectionMatrix() const;

    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    // (x, y) in pixels, z the distance in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;

    // Draws this camera now into the current RenderWorld (nothing without one).
    void Render();
    // Raised after the camera's picture is complete: its draws, post-render callbacks and
    // image effects (RenderWorld.h). Not copied by Instantiate.
    Event<Camera&> onAfterRender;

    static Camera* Main();
    // Of the active cameras tagged "MainCamera" that draw to the screen and see `layer`, the one
    // drawn last (highest depth, ties the latest activated); else Main().
    static Camera* MainFor(int layer);
    // Active and enabled cameras of a world (default: the current one) sorted by depth, ties
    // in activation order; fills `out`.
    static void AllCameras(std::vector<Camera*>& out, const World* world = nullptr);

    void Reflect(FieldVisitor& v) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class ActiveList<Camera>;
    Vector3 ViewportToWorld(float vx, float vy, float distance) const;
    AssetRef<Texture> target_;
    int activeListIndex_ = -1;
};

ENGINE_ENUM_NAMES(CameraClearFlags, {"Skybox", 1}, {"SolidColor", 2}, {"Depth", 3}, {"Nothing", 4})

}  // namespace engine
