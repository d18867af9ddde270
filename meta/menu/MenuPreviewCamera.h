#pragma once
// Keeps the camera on its object looking straight at a screen-space canvas, so models placed
// under that canvas's elements (the menu's character preview, on its own layer) appear where
// the elements are: orthographic, centred on the canvas area, as tall as the canvas, in canvas
// units. It follows the canvas in LateUpdate, after the canvas has re-read the screen.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Canvas.h"

namespace tilehop {

class MenuPreviewCamera : public engine::Component {
    ENGINE_COMPONENT(MenuPreviewCamera)
  public:
    static constexpr float kDistance = 1000.0f;

    // Unset: the first root canvas of the world.
    engine::Handle<engine::Canvas> canvas;

    // Fits the camera to the canvas now; false without a camera or a canvas.
    bool Fit();

    void Reflect(engine::FieldVisitor& v) override { v.Field("canvas", canvas); }

  protected:
    void Start() override { Fit(); }
    void LateUpdate() override { Fit(); }
};

}  // namespace tilehop
