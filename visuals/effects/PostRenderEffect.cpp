/*
 * Pushes one camera's look into the shader globals and draws an animated overlay quad once that
 * camera has rendered. Refresh is the main path: it copies the public fields out when the effect
 * is enabled, through the two static shortcuts and whenever the bend event is raised. The bend
 * flag is shared by all effects and written only by their event listeners, so an effect must
 * subscribe before it announces its starting state. The overlay has its own material, whose values
 * are rewritten at each draw.
 */
#include "visuals/effects/PostRenderEffect.h"

#include <array>

#include "engine/core/Log.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

using engine::Shader;
using engine::ShaderGlobals;
using engine::Vector4;

// Ids are looked up by name once, so the pushes need no string lookup. Each string has to match
// the shader's property name exactly, with or without a leading underscore.
struct PostRenderEffect::Ids {
    int rgbMod = Shader::PropertyToID("_RGBMOD");
    int bscMod = Shader::PropertyToID("_BSCMOD");
    int tintColor = Shader::PropertyToID("_tintColor");
    int tintScale = Shader::PropertyToID("_tintScale");
    int cube = Shader::PropertyToID("_Cube");
    int ambient = Shader::PropertyToID("_Ambient");
    int color = Shader::PropertyToID("_Color");
    int mainTex = Shader::PropertyToID("_MainTex");
    int mainTexST = Shader::PropertyToID("_MainTex_ST");
    int colorDrops = Shader::PropertyToID("_ColorDrops");
    int drops = Shader::PropertyToID("_Drops");
    int dropsST = Shader::PropertyToID("_Drops_ST");
    int speed = Shader::PropertyToID("speed");
    int speed2 = Shader::PropertyToID("speed2");
    int refOff = Shader::PropertyToID("_RefOff");
    int dance = Shader::PropertyToID("_Dance");
    int hOff = Shader::PropertyToID("_HOff");
    int zOff = Shader::PropertyToID("_ZOff");
    int zOn = Shader::PropertyToID("_ZOn");
    int xScale = Shader::PropertyToID("_XScale");
    int yCor = Shader::PropertyToID("_YCor");
    int zCor = Shader::PropertyToID("_ZCor");
    int lightFallOff = Shader::PropertyToID("_LightFallOff");
    int lightFallOffMinimum = Shader::PropertyToID("_LightFallOffMinimum");
    int yFogStart = Shader::PropertyToID("_YFogStart");
    int yFogDistance = Shader::PropertyToID("_YFogDistance");
    int yFogColor = Shader::PropertyToID("_YFogColor");
    int fogCamStart = Shader::PropertyToID("FogCamStart");
    int fogCamEnd = Shader::PropertyToID("FogCamEnd");
    int fogCamColor = Shader::PropertyToID("FogCamColor");
    int camSat = Shader::PropertyToID("_camSat");
};

namespace {
Vector4 V3(const engine::Vector3& v) { return {v.x, v.y, v.z, 0.0f}; }
Vector4 V2(const engine::Vector2& v) { return {v.x, v.y, 0.0f, 0.0f}; }
constexpr std::array<const char*, 6> kBendNames = {"_HOff", "_ZOff", "_ZOn", "_XScale", "_YCor", "_ZCor"};
}  // namespace

const PostRenderEffect::Ids& PostRenderEffect::PropertyIds() {
    static const Ids ids;
    return ids;
}

// Created on first use, so an effect can subscribe whatever the order of static initialization.
engine::Event<bool>& PostRenderEffect::BendOffEvent() {
    static engine::Event<bool> event = [] {
        engine::Event<bool> e;
        e.Add([](bool) {});
        return e;
    }();
    return event;
}

void PostRenderEffect::RefreshNormalEffect() {
    if (PostRenderEffect* e = normalEffect.Get()) e->Refresh();
}

void PostRenderEffect::RefreshWorldmapEffect() {
    if (PostRenderEffect* e = worldmapEffect.Get()) e->Refresh();
}

// Effects that hear the event set the shared flag and zero the bend in Refresh. The loop by name
// covers the case where no effect exists to listen.
void PostRenderEffect::BendOff() {
    BendOffEvent().Invoke(true);
    for (const char* name : kBendNames) ShaderGlobals::SetFloat(name, 0.0f);
}

// Restores the bend through the listeners: with the flag cleared, each effect's Refresh pushes its
// own bend values again. No bend value is written here, so without an effect the globals stay as
// they are.
void PostRenderEffect::BendOn() { BendOffEvent().Invoke(false); }

void PostRenderEffect::EnableRamp() { ShaderGlobals::EnableKeyword("USE_RAMP"); }
void PostRenderEffect::DisableRamp() { ShaderGlobals::DisableKeyword("USE_RAMP"); }
void PostRenderEffect::EnableOutline() { ShaderGlobals::SetMaximumLOD(10000); }
void PostRenderEffect::DisableOutline() { ShaderGlobals::SetMaximumLOD(1000); }

// Width and height are half extents: CreateMesh(1, 1) spans -1 to 1 on both axes, so the quad is 2
// by 2.
std::shared_ptr<engine::Mesh> PostRenderEffect::CreateMesh(float width, float height) {
    auto mesh = std::make_shared<engine::Mesh>("ScriptedMesh");
    const std::array<engine::Vector3, 4> vertices = {
        engine::Vector3{-width, -height, 0.01f}, engine::Vector3{width, -height, 0.01f},
        engine::Vector3{width, height, 0.01f}, engine::Vector3{-width, height, 0.01f}};
    const std::array<engine::Vector2, 4> uv = {engine::Vector2{0, 0}, engine::Vector2{1, 0}, engine::Vector2{1, 1},
                                               engine::Vector2{0, 1}};
    const std::array<uint32_t, 6> triangles = {0, 1, 2, 0, 2, 3};
    mesh->SetVertices(vertices);
    mesh->SetUVs(0, std::span<const engine::Vector2>(uv));
    mesh->SetTriangles(std::span<const uint32_t>(triangles));
    return mesh;
}

void PostRenderEffect::Awake() {
    if (gameObject()->Name() == kWorldmapCameraName) {
        worldmapEffect = this;
    } else {
        normalEffect = this;
    }
    // The listener holds a handle instead of this, so a call after the effect is gone still
    // updates the flag but skips Refresh.
    engine::Handle<PostRenderEffect> self(this);
    bendToken = BendOffEvent().Add([self](bool value) {
        off = value;
        if (PostRenderEffect* e = self.Get()) e->Refresh();
    });
    (void)PropertyIds();
    // Raised after subscribing, so this effect's own listener takes StartOff too. The flag is
    // shared, so a new effect also sets the bend for those already there. They all refresh in
    // turn, and the grading and ambient colour are written again below so that this effect's
    // values are the ones left.
    BendOffEvent().Invoke(StartOff);
    PushGrading();
    ShaderGlobals::SetColor(PropertyIds().ambient, ambientColor);
    planeMesh = CreateMesh(1.0f, 1.0f);
    matPostRender = std::make_shared<engine::Material>(kOverlayShader);
    mainCam = gameObject()->GetComponent<engine::Camera>();
}

void PostRenderEffect::Start() {
    StartCoroutine(QualityRoutine());
    ShaderGlobals::SetFloat("_GlobalOutlineW", globalOutLineWidth);
}

void PostRenderEffect::OnEnable() {
    startSegment = 0;
    texSegmentCurrTime = effectParams.texSegmentTime;
    if (effectParams.animType == AnimType::step && (effectParams.texSegmentsX < 1 || effectParams.texSegmentsY < 1)) {
        engine::Log::Warning("PostRenderEffect: '" + gameObject()->Name() +
                             "' has a step grid below 1 x 1; it is drawn as 1 x 1");
    }
    Refresh();
}

void PostRenderEffect::OnDestroy() {
    BendOffEvent().Remove(bendToken);
    bendToken = {};
    // A slot is cleared only if it still holds this effect, because a later one of the same kind
    // may have taken it over.
    if (normalEffect.Get() == this) normalEffect.Reset();
    if (worldmapEffect.Get() == this) worldmapEffect.Reset();
}

void PostRenderEffect::PushGrading() {
    const Ids& id = PropertyIds();
    ShaderGlobals::SetVector(id.rgbMod, V3(rgbModifier));
    ShaderGlobals::SetVector(id.bscMod, V3(bscModifier));
    ShaderGlobals::SetVector(id.tintColor, V3(tintColor));
    ShaderGlobals::SetVector(id.tintScale, V2(tintScale));
}

// Writes only shader globals and touches neither the overlay material nor the mesh, so it can run
// from Awake before those exist. Changing a grading, fog, light or bend field does not reach the
// shaders until the next push.
void PostRenderEffect::Refresh() {
    const Ids& id = PropertyIds();
    ShaderGlobals::SetFloat("_GlobalOutlineW", globalOutLineWidth);
    PushGrading();
    ShaderGlobals::SetColor(id.ambient, ambientColor);
    ShaderGlobals::SetFloat(id.yFogStart, fogStart);
    ShaderGlobals::SetFloat(id.yFogDistance, fogEnd);
    ShaderGlobals::SetColor(id.yFogColor, fogColor);
    ShaderGlobals::SetFloat(id.fogCamStart, FogCamStart);
    ShaderGlobals::SetFloat(id.fogCamEnd, FogCamEnd);
    ShaderGlobals::SetColor(id.fogCamColor, FogCamColor);
    ShaderGlobals::SetVector(id.camSat, V2(distantSat));
    ShaderGlobals::SetFloat(id.lightFallOff, lightOffOnX);
    ShaderGlobals::SetFloat(id.lightFallOffMinimum, minimumLight);
    // While the bend is off, the six floats are zeroed and _RefOff and _Dance are not written, so
    // those two keep whatever was pushed last. The effect's own fields are untouched, which lets
    // BendOn bring them back.
    if (off) {
        for (int bend : {id.hOff, id.zOff, id.zOn, id.xScale, id.yCor, id.zCor}) ShaderGlobals::SetFloat(bend, 0.0f);
        return;
    }
    ShaderGlobals::SetVector(id.refOff, V3(RefOff));
    ShaderGlobals::SetVector(id.dance, V3(Dance));
    ShaderGlobals::SetFloat(id.hOff, HOff);
    ShaderGlobals::SetFloat(id.zOff, ZOff);
    ShaderGlobals::SetFloat(id.zOn, ZOn);
    ShaderGlobals::SetFloat(id.xScale, XScale);
    ShaderGlobals::SetFloat(id.yCor, YCor);
    ShaderGlobals::SetFloat(id.zCor, ZCor);
}

// Writes fixed grading to the globals and leaves the fields alone, so the next Refresh replaces it
// with the effect's own grading.
void PostRenderEffect::ResetShaderVariables() {
    const Ids& id = PropertyIds();
    ShaderGlobals::SetVector(id.rgbMod, {1, 1, 1, 0});
    ShaderGlobals::SetVector(id.bscMod, {1, 1, 1, 0});
    ShaderGlobals::SetVector(id.tintColor, {1, 1, 1, 0});
    ShaderGlobals::SetVector(id.tintScale, {1, -1, 0, 0});
}

void PostRenderEffect::SetShaderVariables(const engine::Vector3& rgb, const engine::Vector3& bsc,
                                          const engine::Vector2& tscale, const engine::Vector3& tcolor) {
    const Ids& id = PropertyIds();
    ShaderGlobals::SetVector(id.rgbMod, V3(rgb));
    ShaderGlobals::SetVector(id.bscMod, V3(bsc));
    ShaderGlobals::SetVector(id.tintColor, V3(tcolor));
    ShaderGlobals::SetVector(id.tintScale, V2(tscale));
}

// Sets the same four properties on one material instead of globally, so an effect's Refresh does
// not overwrite them there.
void PostRenderEffect::SetShaderVariables(engine::Material& material, const engine::Vector3& rgb,
                                          const engine::Vector3& bsc, const engine::Vector2& tscale,
                                          const engine::Vector3& tcolor) {
    const Ids& id = PropertyIds();
    material.SetVector(id.rgbMod, V3(rgb));
    material.SetVector(id.bscMod, V3(bsc));
    material.SetVector(id.tintColor, V3(tcolor));
    material.SetVector(id.tintScale, V2(tscale));
}

// Waits three frames, then reads the preset once; a quality change made later is not picked up
// here. Without a quality manager, or with a preset outside the three cases, the FogCamStart and
// FogCamEnd already set are kept.
engine::Routine PostRenderEffect::QualityRoutine() {
    co_await engine::WaitForFrames(3);
    QualityManager* quality = QualityManager::Instance();
    if (!quality) co_return;
    switch (quality->GetQuality().preset) {
        case QualityPreset::Low:
            FogCamStart = FogCamStartLow;
            FogCamEnd = FogCamEndLow;
            break;
        case QualityPreset::Medium:
            FogCamStart = FogCamStartMedium;
            FogCamEnd = FogCamEndMedium;
            break;
        case QualityPreset::High:
            FogCamStart = FogCamStartHigh;
            FogCamEnd = FogCamEndHigh;
            break;
        default: break;
    }
}

// Draws the overlay from effectParams, read afresh on each call, so edits show on the next draw
// without Refresh. Each branch sets the tiling and offset of the drops texture, since the material
// would otherwise keep the values of an earlier mode.
void PostRenderEffect::OnPostRender(engine::Camera&) {
    if (!matPostRender) return;
    const Ids& id = PropertyIds();
    engine::Material& m = *matPostRender;
    const PostRenderData& p = effectParams;
    switch (p.animType) {
        case AnimType::step: {
            // Frame counts below 1 are drawn as one frame rather than dividing by zero.
            const int32_t sx = p.texSegmentsX < 1 ? 1 : p.texSegmentsX;
            const int32_t sy = p.texSegmentsY < 1 ? 1 : p.texSegmentsY;
            // The timer drops by one fixed time step per draw and moves at most one frame on. With
            // a texSegmentTime of zero or less, the frame changes at every draw.
            texSegmentCurrTime -= engine::Time::FixedDeltaTime();
            if (texSegmentCurrTime <= 0.0f) {
                texSegmentCurrTime = p.texSegmentTime;
                ++startSegment;
            }
            // Tested on every draw, not only after a step, so a grid made smaller while running
            // cannot leave the index out of range.
            if (startSegment >= sx * sy) startSegment = 0;
            const float fx = static_cast<float>(sx), fy = static_cast<float>(sy);
            // Scale first, then the offset of the frame's cell. In a 4 by 2 grid, frame 5 has
            // scale (0.25, 0.5), column 5 % 4 = 1 and row 5 / 4 = 1, so its offset is (0.25, 0.5).
            m.SetVector(id.dropsST, {1.0f / fx, 1.0f / fy, static_cast<float>(startSegment % sx) / fx,
                                     static_cast<float>(startSegment / sx) / fy});
            break;
        }
        case AnimType::countinous:
            m.SetVector(id.dropsST, {1, 1, 0, 0});
            m.SetVector(id.speed, V3(p.animSpeed));
            m.SetVector(id.speed2, V3(p.animSpeed2));
            break;
        case AnimType::none: m.SetVector(id.dropsST, {1, 1, 0, 0}); break;
    }
    m.SetTexture(id.mainTex, p.texture.shared());
    m.SetColor(id.color, p.color);
    m.SetTexture(id.drops, p.textureDrops.shared());
    m.SetColor(id.colorDrops, p.colorDrops);
    m.SetPass(0);
    engine::Graphics::DrawMeshNow(planeMesh, engine::Matrix4x4::Identity(), matPostRender, 0);
}

void PostRenderEffect::Reflect(engine::FieldVisitor& v) {
    v.Field("refreshRuntime", refreshRuntime);
    v.Field("globalOutLineWidth", globalOutLineWidth);
    v.Field("themeCubemap", themeCubemap);
    v.Field("ambientColor", ambientColor);
    v.Field("rgbModifier", rgbModifier);
    v.Field("bscModifier", bscModifier);
    v.Field("tintScale", tintScale);
    v.Field("tintColor", tintColor);
    v.Field("distantSat", distantSat);
    v.Field("effectParams", effectParams);
    v.Field("fogStart", fogStart);
    v.Field("fogEnd", fogEnd);
    v.Field("FogCamStart", FogCamStart);
    v.Field("FogCamEnd", FogCamEnd);
    v.Field("fogColor", fogColor);
    v.Field("FogCamColor", FogCamColor);
    v.Field("FogCamEndLow", FogCamEndLow);
    v.Field("FogCamStartLow", FogCamStartLow);
    v.Field("FogCamEndMedium", FogCamEndMedium);
    v.Field("FogCamStartMedium", FogCamStartMedium);
    v.Field("FogCamEndHigh", FogCamEndHigh);
    v.Field("FogCamStartHigh", FogCamStartHigh);
    v.Field("StartOff", StartOff);
    v.Field("RefOff", RefOff);
    v.Field("Dance", Dance);
    v.Field("HOff", HOff);
    v.Field("ZOff", ZOff);
    v.Field("ZOn", ZOn);
    v.Field("XScale", XScale);
    v.Field("YCor", YCor);
    v.Field("ZCor", ZCor);
    v.Field("lightOffOnX", lightOffOnX);
    v.Field("minimumLight", minimumLight);
}

}  // namespace tilehop
