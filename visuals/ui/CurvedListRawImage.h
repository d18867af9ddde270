#pragma once
// The curved list's camera side: Render(destination) draws the list camera into its target
// texture and, when `needToBlur`, blurs it in place:
//   1. remember the active target; make the camera's target active; clear colour and depth
//      (depth 1) with `clearColor`; render the camera once;
//   2. blur (first time: `temp` of the source's size, `kis1` / `kis2` of its size ×
//      `downSampleRate`, rounded, at least 1 x 1): source -> temp through the material's
//      pass 1; temp -> kis1 plainly (scaling down); `blurIterations` times "_Dir" = (1, 0,
//      0, 0) kis1 -> kis2 through pass 0, "_Dir" = (0, 1, 0, 0) kis2 -> kis1 through pass
//      0; then "_Blurred" = kis1 and temp -> source through pass 2; every target is
//      discarded before it is written;
//   3. the destination shows the source; the remembered target is active again.
// The destination must show a render target (the one curvedListStuff made): with any other
// texture nothing is drawn. Without a material the image is shown unblurred (logged once).
// `needToBlur` follows the quality preset (QualityCheckBlur). The list camera is normally
// disabled: this draws it, once a frame.
//
// The steps are the engine's render textures and Graphics calls (engine/render/Graphics.h),
// so headless they are in RenderTexture::Log() and the render collector's blit and clear
// logs.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/ui/RawImage.h"

namespace tilehop {

class CurvedListRawImage : public engine::Component {
    ENGINE_COMPONENT(CurvedListRawImage)
  public:
    engine::AssetRef<engine::Material> material;
    engine::Color clearColor{58.0f / 255.0f, 58.0f / 255.0f, 58.0f / 255.0f, 0.0f};
    bool needToBlur = true;
    engine::Handle<engine::Camera> cam;
    int blurIterations = 2;
    float downSampleRate = 0.2f;

    CurvedListRawImage();

    void Render(engine::RawImage* destination);

    // The blur targets (null until the first blurred render).
    const std::shared_ptr<engine::RenderTexture>& Temp() const { return temp_; }
    const std::shared_ptr<engine::RenderTexture>& Kis1() const { return kis1_; }
    const std::shared_ptr<engine::RenderTexture>& Kis2() const { return kis2_; }
    // A blur target's side for a source side: side × downSampleRate, rounded, at least 1.
    static int BlurSize(int side, float rate);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Blur(const std::shared_ptr<engine::RenderTexture>& source);

    int idBlurred_ = 0;
    int idDir_ = 0;
    std::shared_ptr<engine::RenderTexture> temp_, kis1_, kis2_;
    bool warnedNoMaterial_ = false;
};

}  // namespace tilehop
