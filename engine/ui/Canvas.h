#pragma once
// The root of an interface tree: where it is drawn, at which scale and in which order.
//
// Space: the objects below a canvas live in canvas units. The canvas drives its own
// RectTransform: size = its pixel area / scale factor, pivot (0.5, 0.5), and (for a root
// object) local position = half that size, rotation identity, scale 1. So the world
// position of an element under a root canvas is its position in canvas units from the
// canvas's lower-left corner, and world positions and rect sizes are in the same units at
// every scale factor: edge arithmetic such as "position.y + height / 2" holds exactly for
// elements whose scale and rotation below the canvas are identity. Screen pixels = the
// canvas area's origin + canvas units × ScaleFactor().
//
// Render modes:
//   ScreenSpaceOverlay  the whole screen (engine::Screen), drawn after every camera;
//   ScreenSpaceCamera   the pixel rect of worldCamera, drawn after the cameras too, in order
//                       of that camera's depth (so several canvases and viewports share one
//                       window); without a camera it behaves as an overlay; an inactive or
//                       disabled camera hides the canvas and its events;
//   WorldSpace          not supported: treated as ScreenSpaceCamera.
// Draw order: camera canvases by camera depth, then overlays; within each, sortingOrder,
// then the order the canvases became active. Raycasts go the other way (topmost first).
// A Canvas below another canvas is only a part of the outer one (no own area), unless it
// sets `overrideSorting`: then, for drawing only, its subtree leaves the outer canvas and
// takes a place of its own in the draw order, chosen by its own renderMode, worldCamera and
// sortingOrder (its elements keep the outer canvas's area and scale, and raycasts still see
// them as part of the outer canvas). The window draws camera canvases right after their
// camera's 3D pass (FramePasses.h), so such a subtree can sit below or above a camera.
//
// The scale factor comes from a CanvasScaler on the same object, else `scaleFactor`.
// The canvas re-reads the screen in its Update (first of all components) and whenever the
// draw collection or the event system asks, so a resize applies within the frame. A canvas
// makes sure an EventSystem exists when it awakes and, should that one be gone (its scene
// unloaded under a persistent canvas), in its Update.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/Rect.h"

namespace engine {

template <class T>
class ActiveList;
class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Handle<Camera> worldCamera;
    float planeDistance = 100.0f;  // kept for templates; canvases are drawn flat
    int sortingOrder = 0;
    bool overrideSorting = false;  // a nested canvas drawn in a place of its own
    float scaleFactor = 1.0f;      // used without a CanvasScaler
    bool pixelPerfect = false;

    // Updates the size, scale and pixel area from the screen or camera now.
    void Refresh();
    float ScaleFactor() const { return scale_; }
    // The screen area drawn into, pixels from the bottom left.
    Rect PixelArea() const { return area_; }
    // Canvas units of the whole area.
    Vector2 Size() const { return {area_.width / scale_, area_.height / scale_}; }
    // The camera whose viewport holds the canvas (nullptr for an overlay).
    Camera* EventCamera() const;
    // False while a camera canvas's camera is inactive or disabled.
    bool Visible() const;
    bool IsRootCanvas() const;
    Canvas* RootCanvas();
    RectTransform* GetRectTransform();

    // Screen pixels <-> canvas units (the canvas's lower-left corner at 0).
    Vector2 ScreenToCanvas(Vector2 pixels) const;
    Vector2 CanvasToScreen(Vector2 units) const;

    // Root canvases that are active, enabled and visible, in draw order (bottom first); with
    // `nested`, the nested canvases with overrideSorting too.
    static void DrawOrder(std::vector<Canvas*>& out, const World* world = nullptr, bool nested = false);
    // A nested canvas drawn in a place of its own.
    bool DrawnApart() const { return overrideSorting && !IsRootCanvas(); }
    // The canvas that draws an object (the nearest root canvas above it), or nullptr.
    static Canvas* Of(const GameObject* object);

    int UpdateOrder() const override { return -1100; }
    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    friend class ActiveList<Canvas>;
    int activeListIndex_ = -1;
    uint64_t activation_ = 0;
    float scale_ = 1.0f;
    Rect area_{0, 0, 1280, 720};
};

ENGINE_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2})

}  // namespace engine
