#pragma once
// The interface side of a curved list: a raw image on this object shows what the list's own
// camera (`camera`, with its CurvedListRawImage `raw`) renders.
// - Start: a render target of this element's rect size × the scale factor of the canvas
//   whose CanvasScaler is nearest above, rounded (24-bit depth, colour with alpha) becomes
//   the raw image's texture and the camera's target; the raw image turns white. A rect that
//   comes to 0 pixels either way makes no target (logged) and the list draws nothing.
// - Every frame: the camera's CurvedListRawImage renders into the raw image.
// - Destroyed: the camera's target is released; when that fails "CurvedListStuff.
//   OnDestroy. Error." is logged.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"
#include "visuals/ui/CurvedListRawImage.h"

namespace tilehop {

struct ListTargetSize {
    int width = 0;
    int height = 0;
    bool operator==(const ListTargetSize&) const = default;
};

class curvedListStuff : public engine::Component {
    ENGINE_COMPONENT(curvedListStuff)
  public:
    engine::Handle<engine::Camera> camera;
    engine::Handle<CurvedListRawImage> raw;
    engine::Handle<engine::RawImage> img;

    static constexpr int kDepthBits = 24;
    // The target's pixel size for a rect size and canvas scale (each side rounded).
    static ListTargetSize TargetSize(engine::Vector2 rectSize, float scale);
    // The scale factor of the canvas with the nearest CanvasScaler above this object (1 when
    // there is none).
    float CanvasScale() const;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace tilehop
