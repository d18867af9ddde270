#pragma once
// A camera image effect: a glow around the bright parts of the picture, worked out at a fixed
// 128 x 128 (split off the bright part, blur it bloomIterations times both ways, add it
// back), and a lens flare for one light: the flareNode's position projected onto the screen,
// with a row of flare elements along the line from the light through the centre and an
// optional dirt texture over the screen. Shaders "Ostrel/Bloom" (passes: 0 split, 1 tinted
// split, 2 blur, 3 combine, 4 the bloom alone, 5 plain copy) and "Ostrel/Flare" (0 the
// visibility probe, 1 a textured quad, 2 the element mesh).
//
// The flare node is held weakly and checked every frame: once it is destroyed, no flare.
// enableBloom off copies the picture through pass 5. Materials and the two render textures
// exist from enabling to disabling.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "visuals/effects/FlareElement.h"

namespace tilehop {

class Bloom : public engine::Component, public engine::IImageEffect, public engine::IPostRenderReceiver {
    ENGINE_COMPONENT(Bloom)

  public:
    static constexpr int RT_SIZE = 128;
    static constexpr const char* kBloomShader = "Ostrel/Bloom";
    static constexpr const char* kFlareShader = "Ostrel/Flare";

    bool enableBloom = true;
    float SplitIntensity = 0.0f;
    bool useBoomColor = false;
    engine::Color bloomColor = engine::Color::White();
    float bloomRadius = 1.0f;
    float bloomIntensity = 1.0f;
    int32_t bloomIterations = 2;
    bool showBoomonly = false;

    bool enableFlare = true;
    engine::Handle<engine::GameObject> flareNode;
    float flareScale = 0.5f;
    engine::AssetRef<engine::Texture> dirtTexture;
    engine::AssetRef<engine::Texture> flareTexture;
    std::vector<FlareElement> flareElements;

    // The light in normalised screen coordinates (-1 to 1) and whether the flare shows, as
    // of this frame.
    engine::Vector2 FlarePos() const { return flarePos; }
    bool RenderFlare() const { return renderFlare; }
    // Works out the flare for this frame (LateUpdate does).
    void UpdateFlare();
    // An element's placement: scale, then the rotation, then the position on the line.
    engine::Matrix4x4 ElementMatrix(const FlareElement& element) const;

    const std::shared_ptr<engine::Material>& BloomMaterial() const { return matBloom; }
    const std::shared_ptr<engine::Material>& FlareMaterial() const { return matFlare; }
    const std::shared_ptr<engine::RenderTexture>& SplitterTexture() const { return rtSplitter; }
    const std::shared_ptr<engine::RenderTexture>& BlurTexture() const { return rtBlur; }
    const std::shared_ptr<engine::Mesh>& PlaneMesh() const { return planeMesh; }
    const std::shared_ptr<engine::Mesh>& FlareMesh() const { return flareMesh; }
    const std::shared_ptr<engine::Mesh>& FlareTestMesh() const { return flareTestMesh; }

    void OnRenderImage(engine::Camera& camera, const std::shared_ptr<engine::RenderTexture>& source,
                       const std::shared_ptr<engine::Texture>& destination) override;
    void OnPostRender(engine::Camera& camera) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct Ids;
    static const Ids& PropertyIds();
    float CameraAspect() const;
    void BuildFlareMesh();
    void RebuildFlareMesh();

    std::shared_ptr<engine::Material> matBloom;
    std::shared_ptr<engine::Material> matFlare;
    std::shared_ptr<engine::RenderTexture> rtSplitter;
    std::shared_ptr<engine::RenderTexture> rtBlur;
    engine::Handle<engine::Camera> mainCam;
    std::shared_ptr<engine::Mesh> planeMesh;
    std::shared_ptr<engine::Mesh> flareMesh;
    std::shared_ptr<engine::Mesh> flareTestMesh;
    engine::Vector2 flarePos{0, 0};
    bool renderFlare = false;
    // Kept between frames so rebuilding the element mesh allocates nothing.
    std::vector<engine::Vector3> flareVertices;
    std::vector<engine::Vector2> flareUvs;
    std::vector<engine::Color> flareColors;
};

}  // namespace tilehop
