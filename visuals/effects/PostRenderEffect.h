#pragma once
// The global shader values of the scene's look, owned by a camera: outline width, colour
// grading, ambient colour, height and camera fog, distant saturation, light fall-off and the
// curved-world bend. An effect pushes its whole set when it is enabled and on Refresh();
// the values are global, so the last effect to push wins. After its camera has drawn, it
// draws a full-screen overlay quad with an animated texture (shader "Ostrel/PostRender").
//
// The effect on the camera object named "menu Main Camera" is the world map's
// (WorldmapEffect()), any other the normal one (NormalEffect()); a later effect of a kind
// replaces the earlier, and a destroyed one leaves its slot empty. The bend can be switched
// off for every effect at once (BendOff / BendOn, the static bendOff event and Off()).
//
// A few frames after it starts, the effect takes the camera-fog distances of the current
// quality preset into FogCamStart / FogCamEnd; the shaders get them at the next Refresh().
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/AssetRef.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "visuals/effects/PostRenderData.h"

namespace tilehop {

class PostRenderEffect : public engine::Component, public engine::IPostRenderReceiver {
    ENGINE_COMPONENT(PostRenderEffect)

  public:
    static constexpr const char* kWorldmapCameraName = "menu Main Camera";
    static constexpr const char* kOverlayShader = "Ostrel/PostRender";

    bool refreshRuntime = false;  // not read
    float globalOutLineWidth = 1.0f;
    engine::AssetRef<engine::Texture> themeCubemap;  // not read
    engine::Color ambientColor{0, 0, 0, 0};
    engine::Vector3 rgbModifier{1, 1, 1};
    engine::Vector3 bscModifier{1, 1, 1};
    engine::Vector2 tintScale{1, 1};
    engine::Vector3 tintColor{1, 1, 1};
    engine::Vector2 distantSat{1, 0};
    PostRenderData effectParams;
    float fogStart = 0.0f;
    float fogEnd = 0.0f;
    float FogCamStart = 0.0f;
    float FogCamEnd = 0.0f;
    engine::Color fogColor{0, 0, 0, 0};
    engine::Color FogCamColor{0, 0, 0, 0};
    float FogCamEndLow = 0.0f, FogCamStartLow = 0.0f;
    float FogCamEndMedium = 0.0f, FogCamStartMedium = 0.0f;
    float FogCamEndHigh = 0.0f, FogCamStartHigh = 0.0f;
    // The bend state this effect announces when it is created.
    bool StartOff = false;
    engine::Vector3 RefOff{0, 0, 0};
    engine::Vector3 Dance{0, 0, 0};
    float HOff = 0.0f, ZOff = 0.0f, ZOn = 0.0f, XScale = 0.0f, YCor = 0.0f, ZCor = 0.0f;
    float lightOffOnX = 0.9f;
    float minimumLight = 0.3f;

    // The registered effects (null when none, or destroyed).
    static PostRenderEffect* NormalEffect() { return normalEffect.Get(); }
    static PostRenderEffect* WorldmapEffect() { return worldmapEffect.Get(); }
    // Refresh through a registered effect; nothing without one.
    static void RefreshNormalEffect();
    static void RefreshWorldmapEffect();

    // Raised with the new bend state; every effect takes it into Off() and refreshes.
    static engine::Event<bool>& BendOffEvent();
    static bool Off() { return off; }
    // Raises bendOff(true), then zeroes the six bend floats by name (with or without effects).
    static void BendOff();
    static void BendOn();

    static void EnableRamp();
    static void DisableRamp();
    // Global maximum shader level of detail 10000 / 1000.
    static void EnableOutline();
    static void DisableOutline();

    // Pushes every global value of this effect.
    void Refresh();
    void ResetShaderVariables();
    void SetShaderVariables(const engine::Vector3& rgb, const engine::Vector3& bsc, const engine::Vector2& tscale,
                            const engine::Vector3& tcolor);
    void SetShaderVariables(engine::Material& material, const engine::Vector3& rgb, const engine::Vector3& bsc,
                            const engine::Vector2& tscale, const engine::Vector3& tcolor);
    // The overlay quad: (±width, ±height, 0.01), uv (0, 0) to (1, 1), named "ScriptedMesh".
    static std::shared_ptr<engine::Mesh> CreateMesh(float width, float height);

    engine::Vector3 RGBModifier() const { return rgbModifier; }
    engine::Vector3 BSCModifiers() const { return bscModifier; }
    engine::Vector2 TintScale() const { return tintScale; }
    engine::Vector3 TintColor() const { return tintColor; }
    engine::Vector2 DistantSaturation() const { return distantSat; }

    // The overlay's state: the current `step` frame and the time it still shows.
    int32_t StartSegment() const { return startSegment; }
    float SegmentTimeLeft() const { return texSegmentCurrTime; }
    const std::shared_ptr<engine::Material>& OverlayMaterial() const { return matPostRender; }
    const std::shared_ptr<engine::Mesh>& OverlayMesh() const { return planeMesh; }

    void OnPostRender(engine::Camera& camera) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    struct Ids;
    static const Ids& PropertyIds();
    engine::Routine QualityRoutine();
    void PushGrading();

    static inline engine::Handle<PostRenderEffect> normalEffect;
    static inline engine::Handle<PostRenderEffect> worldmapEffect;
    static inline bool off = false;

    float texSegmentCurrTime = 0.0f;
    int32_t startSegment = 0;
    std::shared_ptr<engine::Mesh> planeMesh;
    std::shared_ptr<engine::Material> matPostRender;
    engine::Handle<engine::Camera> mainCam;
    engine::EventToken bendToken;
};

}  // namespace tilehop
