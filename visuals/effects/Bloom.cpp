/*
 * Draws the glow and the lens flare in stages tied to the component's life. Awake builds the
 * meshes, OnEnable makes the materials and the two blur targets, and LateUpdate settles flarePos
 * and renderFlare for the frame. The render callbacks only read those two values, so the update
 * has to come before the camera draws. OnRenderImage writes the bloom result to the destination
 * first and then lays the flare on top. The flare element mesh is refilled on the CPU in each
 * frame that shows the flare.
 */
#include "visuals/effects/Bloom.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

using engine::Shader;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// Shader property ids, looked up by name once, when the single instance in PropertyIds is
// constructed, so the per-frame code passes integers instead of strings.
struct Bloom::Ids {
    int splitter = Shader::PropertyToID("_Splitter");
    int color = Shader::PropertyToID("_Color");
    int uvStep = Shader::PropertyToID("_UvStep");
    int modChannel = Shader::PropertyToID("_ModChannel");
    int modColor = Shader::PropertyToID("_ModColor");
    int blurInt = Shader::PropertyToID("_BlurInt");
    int blurTex = Shader::PropertyToID("_BlurTex");
    int alpha = Shader::PropertyToID("_Alpha");
    int mainTex = Shader::PropertyToID("_MainTex");
    int flareTex = Shader::PropertyToID("_FlareTex");
    int center = Shader::PropertyToID("_Center");
    int uvOffsetId = Shader::PropertyToID("_UVOffset");
};

namespace {
// Corner order matters: the triangle indices 0 1 2, 0 2 3 in BuildFlareMesh and the UV order in
// RebuildFlareMesh both rely on it.
constexpr std::array<Vector3, 4> kQuadCorners = {Vector3{-1, -1, 0.01f}, Vector3{1, -1, 0.01f}, Vector3{1, 1, 0.01f},
                                                 Vector3{-1, 1, 0.01f}};

struct ElementUv {
    float left, top, width, height;
};
// Turns two opposite corners, given in either order, into a rectangle whose v counts from the
// bottom. For uvOffset (0.5, 0, 1, 0.25) it gives left 0.5, top 1, width 0.5 and height 0.25, so
// the picture covers v from 1 down to 0.75.
ElementUv UvOf(const FlareElement& e) {
    const Vector4& o = e.uvOffset;
    return {std::min(o.x, o.z), 1.0f - std::min(o.y, o.w), std::fabs(o.z - o.x), std::fabs(o.w - o.y)};
}
}  // namespace

const Bloom::Ids& Bloom::PropertyIds() {
    static const Ids ids;
    return ids;
}

// Looks up the camera on the same object, resolves the ids early and builds the meshes, which stay
// across disabling and enabling.
void Bloom::Awake() {
    mainCam = gameObject()->GetComponent<engine::Camera>();
    (void)PropertyIds();
    planeMesh = PostRenderEffect::CreateMesh(1.0f, 1.0f);

    flareTestMesh = std::make_shared<engine::Mesh>("ScriptedMesh");
    const std::array<Vector3, 8> testVertices = {
        Vector3{-0.01f, -0.01f, 0}, Vector3{0.01f, -0.01f, 0}, Vector3{0.01f, 0.01f, 0}, Vector3{-0.01f, 0.01f, 0},
        Vector3{-0.01f, -0.01f, 1}, Vector3{0.01f, -0.01f, 1}, Vector3{0.01f, 0.01f, 1}, Vector3{-0.01f, 0.01f, 1}};
    std::array<engine::Color, 8> testColors;
    // The quad at z 0 is opaque white and the one at z 1 fully transparent black, so the two
    // differ in both depth and vertex colour.
    for (size_t i = 0; i < 8; ++i) testColors[i] = i < 4 ? engine::Color::White() : engine::Color{0, 0, 0, 0};
    const std::array<uint32_t, 12> testTriangles = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
    flareTestMesh->SetVertices(testVertices);
    flareTestMesh->SetColors(testColors);
    flareTestMesh->SetTriangles(std::span<const uint32_t>(testTriangles));

    BuildFlareMesh();
}

// Sizes the arrays and the mesh for the current number of elements. Positions, UVs and colours are
// only zero placeholders here; RebuildFlareMesh fills them in.
void Bloom::BuildFlareMesh() {
    if (!flareMesh) flareMesh = std::make_shared<engine::Mesh>("ScriptedMesh");
    const size_t n = flareElements.size();
    flareVertices.assign(n * 4, Vector3{});
    flareUvs.assign(n * 4, Vector2{});
    flareColors.assign(n * 4, engine::Color{0, 0, 0, 0});
    std::vector<uint32_t> triangles;
    triangles.reserve(n * 6);
    for (uint32_t i = 0; i < n; ++i) {
        // Four vertices and six indices per element: element 2 gets 8, 9, 10, 8, 10, 11.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u}) triangles.push_back(4 * i + k);
    }
    // The old triangles go before the new vertices come in; after the list has shrunk they would
    // refer to vertices that no longer exist.
    flareMesh->Clear(false);
    flareMesh->SetVertices(flareVertices);
    flareMesh->SetUVs(0, std::span<const Vector2>(flareUvs));
    flareMesh->SetColors(flareColors);
    flareMesh->SetTriangles(std::span<const uint32_t>(triangles));
}

void Bloom::OnEnable() {
    const Ids& id = PropertyIds();
    matBloom = std::make_shared<engine::Material>(kBloomShader);
    matFlare = std::make_shared<engine::Material>(kFlareShader);
    (void)id;
    for (auto* rt : {&rtSplitter, &rtBlur}) {
        // Covers enabling while earlier textures are still held: their GPU memory is released
        // before the pointer is replaced, since the accessors may have given out other owners.
        if (*rt) (*rt)->Release();
        *rt = std::make_shared<engine::RenderTexture>(RT_SIZE, RT_SIZE, 0, engine::RenderTextureFormat::ARGB32);
        (*rt)->SetName(rt == &rtSplitter ? "Bloom Splitter" : "Bloom Blur");
        (*rt)->anisoLevel = 0;
        (*rt)->wrapMode = engine::TextureWrapMode::Clamp;
        (*rt)->Create();
    }
}

void Bloom::OnDisable() {
    matBloom.reset();
    matFlare.reset();
    for (auto* rt : {&rtSplitter, &rtBlur}) {
        if (*rt) (*rt)->Release();
        rt->reset();
    }
    // The materials are gone, so the render callbacks must not act on a flare decided earlier.
    renderFlare = false;
}

// Width over height, or 1 when the camera is gone, which leaves y unstretched.
float Bloom::CameraAspect() const {
    const engine::Camera* cam = mainCam.Get();
    return cam ? cam->Aspect() : 1.0f;
}

void Bloom::LateUpdate() { UpdateFlare(); }

void Bloom::UpdateFlare() {
    // Cleared first, so each early return below means no flare this frame.
    renderFlare = false;
    engine::GameObject* node = flareNode.Get();
    engine::Camera* cam = mainCam.Get();
    if (!enableFlare || !node || !cam) return;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (w <= 0.0f || h <= 0.0f) return;
    // Scaling the position by 1000 pushes the light far out along its direction from the world
    // origin, so camera movement hardly shifts it on screen.
    const Vector3 screen = cam->WorldToScreenPoint(node->transform()->Position() * 1000.0f);
    // Pixels to -1..1 around the centre: on a 1920 x 1080 screen, (1440, 270) becomes (0.5, -0.5).
    flarePos = {(screen.x - w / 2) / (w / 2), (screen.y - h / 2) / (h / 2)};
    // A point behind the camera can still project inside the screen, hence the test on z. The
    // borders themselves count as outside.
    renderFlare = screen.z > 0.0f && flarePos.x > -1.0f && flarePos.x < 1.0f && flarePos.y > -1.0f && flarePos.y < 1.0f;
    if (renderFlare) RebuildFlareMesh();
}

engine::Matrix4x4 Bloom::ElementMatrix(const FlareElement& element) const {
    const float aspect = CameraAspect();
    const float angle = element.rotate ? (flarePos.x + flarePos.y) * 180.0f : 0.0f;
    const engine::Matrix4x4 scale =
        engine::Matrix4x4::Scale({element.scale * flareScale, element.scale * aspect * flareScale, 1.0f});
    // The corner is turned first and stretched by the aspect afterwards. One unit of y covers
    // fewer pixels than one of x on a wide screen, so this order keeps a turned square square.
    engine::Matrix4x4 m = scale * engine::Matrix4x4::Rotate(engine::Quaternion::AngleAxis(angle, Vector3{0, 0, 1}));
    const float length = flarePos.Magnitude();
    // Unit direction from the light to the screen centre. With the light practically at the centre
    // there is no direction, and dividing would blow up, so the elements all stay at the light.
    const Vector2 dir = length > 1e-5f ? Vector2{-flarePos.x / length, -flarePos.y / length} : Vector2{0, 0};
    // The offset is in screen units, not a fraction of the way. With the light at (0.6, 0.8), 1
    // away from the centre, offset 1 lands on (0, 0) and offset 2 on (-0.6, -0.8).
    m.SetColumn(3, {flarePos.x + dir.x * element.offset, flarePos.y + dir.y * element.offset, 0.99f, 1.0f});
    return m;
}

void Bloom::RebuildFlareMesh() {
    // Only a changed element count needs new arrays and indices; edits to an element's values are
    // picked up by the loop below.
    if (flareVertices.size() != flareElements.size() * 4) BuildFlareMesh();
    for (size_t i = 0; i < flareElements.size(); ++i) {
        const FlareElement& e = flareElements[i];
        const engine::Matrix4x4 m = ElementMatrix(e);
        const ElementUv uv = UvOf(e);
        for (size_t k = 0; k < 4; ++k) {
            flareVertices[4 * i + k] = m.MultiplyPoint3x4(kQuadCorners[k]);
            flareColors[4 * i + k] = e.color;
        }
        // The corners with y -1 take the top edge of the picture and those with y 1 the bottom
        // edge.
        flareUvs[4 * i + 0] = {uv.left, uv.top};
        flareUvs[4 * i + 1] = {uv.left + uv.width, uv.top};
        flareUvs[4 * i + 2] = {uv.left + uv.width, uv.top - uv.height};
        flareUvs[4 * i + 3] = {uv.left, uv.top - uv.height};
    }
    flareMesh->SetVertices(flareVertices);
    flareMesh->SetUVs(0, std::span<const Vector2>(flareUvs));
    flareMesh->SetColors(flareColors);
}

void Bloom::OnPostRender(engine::Camera&) {
    if (!renderFlare || !matFlare) return;
    const float aspect = CameraAspect();
    engine::Matrix4x4 m = engine::Matrix4x4::Scale({1.0f, aspect, 1.0f});
    m.SetColumn(3, {flarePos.x, flarePos.y, 0.0f, 1.0f});
    matFlare->SetPass(0);
    engine::Graphics::DrawMeshNow(flareTestMesh, m, matFlare, 0);
}

void Bloom::OnRenderImage(engine::Camera&, const std::shared_ptr<engine::RenderTexture>& source,
                          const std::shared_ptr<engine::Texture>& destination) {
    // Without its resources the effect still has to fill the destination, so the picture is copied
    // without a material.
    if (!matBloom || !matFlare || !rtSplitter || !rtBlur) {
        engine::Graphics::Blit(source, destination);
        return;
    }
    const Ids& id = PropertyIds();
    engine::Material& bloom = *matBloom;
    if (enableBloom) {
        bloom.SetFloat(id.splitter, SplitIntensity);
        rtSplitter->DiscardContents();
        int splitPass = 0;
        if (useBoomColor) {
            bloom.SetColor(id.color, bloomColor);
            splitPass = 1;
        }
        engine::Graphics::Blit(source, rtSplitter, matBloom, splitPass);
        // One texel of the small target per unit of radius: radius 1 gives 1 / 128 = 0.0078125.
        const float step = bloomRadius / static_cast<float>(RT_SIZE);
        // Each round blurs sideways into rtBlur and then vertically back into rtSplitter. The
        // result therefore ends in rtSplitter for any count, and with 0 iterations the unblurred
        // split is used.
        for (int32_t i = 0; i < bloomIterations; ++i) {
            bloom.SetVector(id.uvStep, {step, 0, 0, 0});
            rtBlur->DiscardContents();
            engine::Graphics::Blit(rtSplitter, rtBlur, matBloom, 2);
            bloom.SetVector(id.uvStep, {0, step, 0, 0});
            rtSplitter->DiscardContents();
            engine::Graphics::Blit(rtBlur, rtSplitter, matBloom, 2);
        }
        bloom.SetFloat(id.blurInt, bloomIntensity);
        bloom.SetTexture(id.blurTex, rtSplitter);
        engine::Graphics::Blit(source, destination, matBloom, showBoomonly ? 4 : 3);
    } else {
        engine::Graphics::Blit(source, destination, matBloom, 5);
    }

    if (!renderFlare) return;
    // The mesh draws below go to the current render target, so the destination is bound
    // explicitly.
    engine::Graphics::SetRenderTarget(destination);
    engine::Material& flare = *matFlare;
    flare.SetTexture(id.flareTex, source);
    // From -1..1 to texture coordinates 0..1: 0.5 becomes 0.75.
    flare.SetVector(id.center, {flarePos.x * 0.5f + 0.5f, flarePos.y * 0.5f + 0.5f, 0, 0});
    const float aspect = CameraAspect();
    if (dirtTexture) {
        flare.SetTexture(id.mainTex, dirtTexture.shared());
        // The full texture, unscaled and unshifted, in the same layout the elements use below.
        flare.SetVector(id.uvOffsetId, {1, 1, 0, 0});
        flare.SetColor(id.color, engine::Color::White());
        flare.SetPass(1);
        engine::Matrix4x4 m = engine::Matrix4x4::Scale({1.0f, aspect, 1.0f});
        m.SetColumn(3, {0, 0, 0.99f, 1.0f});
        engine::Graphics::DrawMeshNow(planeMesh, m, matFlare, 1);
    }
    flare.SetTexture(id.mainTex, flareTexture.shared());
    flare.SetPass(2);
    engine::Graphics::DrawMeshNow(flareMesh, engine::Matrix4x4::Identity(), matFlare, 2);
    for (const FlareElement& e : flareElements) {
        const ElementUv uv = UvOf(e);
        // Extent first, then start. The height is negative because v runs down from the top edge.
        // All elements share one material, so these values must be set again before each SetPass
        // and draw.
        flare.SetVector(id.uvOffsetId, {uv.width, -uv.height, uv.left, uv.top});
        flare.SetColor(id.color, e.color);
        flare.SetPass(1);
        engine::Graphics::DrawMeshNow(planeMesh, ElementMatrix(e), matFlare, 1);
    }
}

// Only the settings are listed; flarePos, renderFlare and the GPU resources are worked out at run
// time.
void Bloom::Reflect(engine::FieldVisitor& v) {
    v.Field("enableBloom", enableBloom);
    v.Field("SplitIntensity", SplitIntensity);
    v.Field("useBoomColor", useBoomColor);
    v.Field("bloomColor", bloomColor);
    v.Field("bloomRadius", bloomRadius);
    v.Field("bloomIntensity", bloomIntensity);
    v.Field("bloomIterations", bloomIterations);
    v.Field("showBoomonly", showBoomonly);
    v.Field("enableFlare", enableFlare);
    v.Field("flareNode", flareNode);
    v.Field("flareScale", flareScale);
    v.Field("dirtTexture", dirtTexture);
    v.Field("flareTexture", flareTexture);
    v.Field("flareElements", flareElements);
}

}  // namespace tilehop
