/*
 * Renders small scenes through the real GL path and compares single pixels with colours worked out
 * by hand. A test builds its scene with the fixture, calls Frame, and probes either fixed pixels
 * or world points projected by the camera, which also ties the renderer's projection to the
 * engine's own. Where a test changes lights, globals, meshes or textures between frames, the next
 * picture and the backend's counters show whether the change got through. Lit meshes show their
 * plain colour while no light is enabled, and several expected values rest on that.
 */
#if TILEHOP_HAS_WINDOW
#include "../io/TempDir.h"
#include "PngDecode.h"
#include "WindowFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/sdl/GlRenderer.h"
#include "engine/sdl/Screenshot.h"

using namespace windowtest;

TEST_F(WindowTest, ScreenshotShowsTheCubeOverTheClearColour) {
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 1, 1});
    AddMesh(PrimitiveMeshes::Cube(), Color{1, 0, 0, 1}, {0, 0, 0});
    Frame();
    EXPECT_EQ(Screen::Width(), kWidth);
    EXPECT_EQ(Screen::Height(), kHeight);
    EXPECT_EQ(backend_->Stats().drawCalls, 1);

    testutil::TempDir dir;
    ASSERT_TRUE(Screenshot::Capture(dir / "frame.png"));
    const testpng::Image img = testpng::Load(dir / "frame.png");
    ASSERT_TRUE(img.ok()) << img.error;
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    // Reads the decoded PNG rather than pixels_. The probes sit in the middle row and the corners,
    // where it does not matter at which end row 0 lies.
    auto at = [&](int x, int y) {
        const uint8_t* p = img.At(x, y);
        return Rgb{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(at(kWidth / 2, kHeight / 2), {255, 0, 0})) << ToString(at(kWidth / 2, kHeight / 2));
    for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        EXPECT_TRUE(Near(at(x, y), {0, 0, 255})) << x << "," << y << " " << ToString(at(x, y));
    // The cube's edge lands where the engine's own projection puts it.
    const Vector3 edge = cam->WorldToScreenPoint({0.5f, 0, -0.5f});
    // The front face is the part of the cube nearest the camera, so its right edge is the outline.
    // Two pixels to either side leave room for rounding.
    EXPECT_TRUE(Near(at(static_cast<int>(edge.x) - 2, kHeight / 2), {255, 0, 0}));
    EXPECT_TRUE(Near(at(static_cast<int>(edge.x) + 2, kHeight / 2), {0, 0, 255}));
}

TEST_F(WindowTest, FrontFacesAreClockwiseAndMirroredModelsStayVisible) {
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 0, 1});
    AddMesh(PrimitiveMeshes::Quad(), Color{0, 1, 0, 1}, {-1.5f, 0, 0});
    GameObject* away = AddMesh(PrimitiveMeshes::Quad(), Color{0, 1, 0, 1}, {1.5f, 0, 0});
    // Half a turn shows the quad's back, so culling must leave the black background here.
    away->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    // A negative x scale reverses the winding on screen; unless the renderer allows for it, this
    // quad would be culled like the turned one.
    AddMesh(PrimitiveMeshes::Quad(), Color{0, 1, 0, 1}, {0, 1.2f, 0}, {-1, 1, 1});
    Frame();
    EXPECT_TRUE(Near(PixelAt(*cam, {-1.5f, 0, 0}), {0, 255, 0})) << "facing the camera";
    EXPECT_TRUE(Near(PixelAt(*cam, {1.5f, 0, 0}), {0, 0, 0})) << "facing away is culled";
    EXPECT_TRUE(Near(PixelAt(*cam, {0, 1.2f, 0}), {0, 255, 0})) << "mirrored by a negative scale";
}

TEST_F(WindowTest, LitShaderUsesAmbientDirectionalLightAndCameraFog) {
    struct Case {
        const char* name;
        bool light;
        float lightYaw;  // degrees about y; 0 travels +z into the quad's front
        float fogStart, fogEnd;
        Rgb expected;
    };
    // The lit values fit ambient 0.25 plus the cosine of the light's angle, cut off at 1: at 60
    // degrees 0.25 + 0.5 = 0.75, or 191; from behind just 0.25 is left, or 64. The quad is 5 units
    // from the camera, so fog from 0 to 10 is half way and gives 128, while fog starting at 6 has
    // not begun. Start and end both 0 stand for no fog.
    const Case cases[] = {
        {"no light: unlit colour", false, 0, 0, 0, {255, 255, 255}},
        {"light head on", true, 0, 0, 0, {255, 255, 255}},
        {"light at 60 degrees", true, 60, 0, 0, {191, 191, 191}},
        {"light from behind: ambient", true, 180, 0, 0, {64, 64, 64}},
        {"half fogged towards black", false, 0, 0, 10, {128, 128, 128}},
        {"fog beyond the quad", false, 0, 6, 20, {255, 255, 255}},
    };
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 1, 1});
    AddMesh(PrimitiveMeshes::Quad(), Color::White(), {0, 0, 0}, {4, 4, 1});
    GameObject* lightObject = world_->CreateGameObject("Sun");
    auto* light = lightObject->AddComponent<Light>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShaderGlobals::SetColor("_Ambient", Color{0.25f, 0.25f, 0.25f, 1});
        ShaderGlobals::SetFloat("FogCamStart", c.fogStart);
        ShaderGlobals::SetFloat("FogCamEnd", c.fogEnd);
        ShaderGlobals::SetColor("FogCamColor", Color::Black());
        light->SetEnabled(c.light);
        lightObject->transform()->SetRotation(Quaternion::Euler(0, c.lightYaw, 0));
        Frame();
        const Rgb got = PixelAt(*cam, {0, 0, 0});
        EXPECT_TRUE(Near(got, c.expected)) << ToString(got);
    }
}

TEST_F(WindowTest, AdditiveShaderAddsColourTimesAlpha) {
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 1, 1});
    AddMesh(PrimitiveMeshes::Quad(), Color{1, 0, 0, 0.5f}, {-1, 0, 0}, {1.5f, 1.5f, 1}, "Unlit/Additive");
    // Both faces of a glow quad are drawn.
    GameObject* back = AddMesh(PrimitiveMeshes::Quad(), Color{0, 1, 0, 1}, {1, 0, 0}, {1.5f, 1.5f, 1}, "SpikeGlow");
    back->transform()->SetRotation(Quaternion::Euler(0, 180, 0));
    Frame();
    // Half-alpha red adds 0.5 * 255, about 128, to the red channel and leaves the blue behind it
    // at 255.
    EXPECT_TRUE(Near(PixelAt(*cam, {-1, 0, 0}), {128, 0, 255})) << ToString(PixelAt(*cam, {-1, 0, 0}));
    EXPECT_TRUE(Near(PixelAt(*cam, {1, 0, 0}), {0, 255, 255})) << ToString(PixelAt(*cam, {1, 0, 0}));

    // The cast picks the constructor that takes a shader pointer; a material with a null shader
    // counts as Lit.
    Material additive("Unlit/Additive"), glow("Glow"), lit("Lit"), unlit("Unlit"),
        none(static_cast<const Shader*>(nullptr));
    // This name also begins with Unlit, yet it has to be taken as additive.
    EXPECT_EQ(GlRenderer::KindOf(additive), GlRenderer::ShaderKind::Additive);
    EXPECT_EQ(GlRenderer::KindOf(glow), GlRenderer::ShaderKind::Additive);
    EXPECT_EQ(GlRenderer::KindOf(lit), GlRenderer::ShaderKind::Lit);
    EXPECT_EQ(GlRenderer::KindOf(unlit), GlRenderer::ShaderKind::Unlit);
    EXPECT_EQ(GlRenderer::KindOf(none), GlRenderer::ShaderKind::Lit);
}

TEST_F(WindowTest, DecalsAndCoplanarFacesDoNotFightForDepth) {
    // Seen from far and at a slant: a grey slab's top with a green additive glow plane 0.002
    // above it, and a red cap level with the top whose material pushes it back.
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 0, 1});
    // About 28 units from the origin and looking down at some 30 degrees, so a gap of 0.002 is
    // tiny in the depth buffer; the narrow field of view keeps the slabs large on screen.
    cam->transform()->SetPosition({0, 14, -24});
    cam->transform()->SetRotation(Quaternion::LookRotation(Vector3{0, -14, 24}.Normalized()));
    cam->fieldOfView = 20.0f;
    AddMesh(PrimitiveMeshes::Cube(), Color{0.3f, 0.3f, 0.3f, 1}, {-1.5f, -0.05f, 0}, {2.4f, 0.1f, 2.4f}, "Unlit");
    GameObject* glow =
        AddMesh(PrimitiveMeshes::Plane(), Color{0, 1, 0, 0.5f}, {-1.5f, 0.002f, 0}, {2.4f, 1, 2.4f}, "Unlit/Additive");
    // The glow adds to what is already drawn, so it has to come after the slab; the raised queue
    // sees to that.
    glow->GetComponent<MeshRenderer>()->SharedMaterial()->SetRenderQueue(3000);
    AddMesh(PrimitiveMeshes::Cube(), Color{0.3f, 0.3f, 0.3f, 1}, {1.5f, -0.05f, 0}, {2.4f, 0.1f, 2.4f}, "Unlit");
    GameObject* cap =
        AddMesh(PrimitiveMeshes::Cylinder(), Color{1, 0, 0, 1}, {1.5f, -0.5f, 0}, {2.2f, 1, 2.2f}, "Unlit");
    Material& capMaterial = *cap->GetComponent<MeshRenderer>()->SharedMaterial();
    // Positive offsets push the cap away from the camera in depth, so the grey slab must win where
    // the two tops coincide.
    capMaterial.SetFloat("_OffsetFactor", 1.0f);
    capMaterial.SetFloat("_OffsetUnits", 2.0f);
    Frame();
    int stripes = 0;
    for (int i = -8; i <= 8; ++i) {
        for (int j = -8; j <= 8; ++j) {
            const float dx = 0.1f * static_cast<float>(i), dz = 0.1f * static_cast<float>(j);
            const Rgb glowTop = PixelAt(*cam, {-1.5f + dx, 0.002f, dz});
            const Rgb slabTop = PixelAt(*cam, {1.5f + dx, 0.0f, dz});
            // Adds 0 or 1 for each of the 17 x 17 points, even if both colours are off. Grey 0.3
            // is 77, and the glow adds 0.5 * 255, about 128, to its green, giving 205. Plain grey
            // on the left or red on the right means the wrong surface won.
            stripes += !Near(glowTop, {77, 205, 77}, 4) || !Near(slabTop, {77, 77, 77}, 4);
            if (stripes == 1) ADD_FAILURE() << ToString(glowTop) << " " << ToString(slabTop);
        }
    }
    EXPECT_EQ(stripes, 0);
}

TEST_F(WindowTest, CamerasDrawInDepthOrderWithTheirRectsClearFlagsAndMasks) {
    // Drawn first, then fully covered by the main camera's clear.
    Camera* under = AddCamera("Under", Color{1, 1, 0, 1}, -1);
    // With an empty mask this camera draws nothing but its yellow clear, and it still counts among
    // the three cameras below.
    under->cullingMask = 0;
    Camera* main = AddCamera("Main Camera", Color{0, 0, 1, 1}, 0);
    main->cullingMask = 1u << 0;
    Camera* overlay = AddCamera("Overlay", Color{1, 1, 1, 1}, 1);
    overlay->cullingMask = 1u << 5;
    overlay->clearFlags = CameraClearFlags::Depth;
    // The right half of the window, pixels 160 to 319 across, so its centre falls at 240, three
    // quarters of the width.
    overlay->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    AddMesh(PrimitiveMeshes::Cube(), Color{1, 0, 0, 1}, {0, 0, 5}, {40, 40, 1});  // backdrop, layer 0
    AddMesh(PrimitiveMeshes::Cube(), Color{0, 1, 0, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, "Lit", 5);
    Frame();
    EXPECT_EQ(backend_->Stats().cameras, 3);
    const Rgb red{255, 0, 0}, green{0, 255, 0};
    EXPECT_TRUE(Near(Pixel(kWidth / 4, kHeight / 2), red)) << ToString(Pixel(kWidth / 4, kHeight / 2));
    // The main camera does not see layer 5, so its centre stays red.
    EXPECT_TRUE(Near(Pixel(kWidth / 2 - 2, kHeight / 2), red)) << ToString(Pixel(kWidth / 2 - 2, kHeight / 2));
    // The overlay draws the green cube in the middle of its own right-hand viewport...
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight / 2), green)) << ToString(Pixel(kWidth * 3 / 4, kHeight / 2));
    // ...and clearing only depth keeps the main camera's picture around it.
    EXPECT_TRUE(Near(Pixel(kWidth * 3 / 4, kHeight - 5), red)) << ToString(Pixel(kWidth * 3 / 4, kHeight - 5));
}

TEST_F(WindowTest, MeshAndTextureChangesAreUploadedAgain) {
    Camera* cam = AddCamera("Main Camera", Color{0, 0, 0, 1});
    auto mesh = PrimitiveMeshes::Quad();
    GameObject* go = AddMesh(mesh, Color::White(), {0, 0, 0}, {1, 1, 1}, "Unlit");
    auto tex = std::make_shared<Texture>("Checker", 2, 2);
    ASSERT_TRUE(tex->SetPixels32(std::vector<uint8_t>(16, 255)));
    go->GetComponent<MeshRenderer>()->SharedMaterial()->SetTexture("_MainTex", tex);
    Frame();
    EXPECT_TRUE(Near(PixelAt(*cam, {0, 0, 0}), {255, 255, 255}));
    EXPECT_EQ(backend_->Stats().meshUploads, 1);
    Frame();
    // The counters cover one frame each, so the upload of the frame before does not show here.
    EXPECT_EQ(backend_->Stats().meshUploads, 0) << "an unchanged mesh stays on the GPU";

    // A copy, so the mesh gets the new positions only through SetVertices. The quad moves from
    // around x = 0 to around x = 2.
    std::vector<Vector3> moved = mesh->Vertices();
    for (Vector3& v : moved) v.x += 2.0f;
    ASSERT_TRUE(mesh->SetVertices(moved));
    std::vector<uint8_t> magenta(16, 255);                          // four RGBA pixels
    for (size_t i = 1; i < magenta.size(); i += 4) magenta[i] = 0;  // no green
    ASSERT_TRUE(tex->SetPixels32(magenta));
    Frame();
    EXPECT_EQ(backend_->Stats().meshUploads, 1);
    EXPECT_TRUE(Near(PixelAt(*cam, {0, 0, 0}), {0, 0, 0})) << "the old place is empty";
    EXPECT_TRUE(Near(PixelAt(*cam, {2, 0, 0}), {255, 0, 255})) << ToString(PixelAt(*cam, {2, 0, 0}));

    // A change of the triangles alone uploads only the index buffer: emptied, then filled again.
    const std::vector<uint32_t> triangles = mesh->GetTriangles(0);
    // Index 0 everywhere collapses each triangle to a point while the list keeps its length, so
    // the saved indices can be written back in place below.
    ASSERT_TRUE(mesh->FillTriangles(0, 0, triangles.size(), 0));
    Frame();
    EXPECT_EQ(backend_->Stats().meshUploads, 0);
    EXPECT_EQ(backend_->Stats().indexUploads, 1);
    EXPECT_EQ(backend_->Stats().drawCalls, 0) << "a list of empty triangles is not drawn";
    EXPECT_TRUE(Near(PixelAt(*cam, {2, 0, 0}), {0, 0, 0})) << ToString(PixelAt(*cam, {2, 0, 0}));
    ASSERT_TRUE(mesh->WriteTriangles(0, 0, triangles));
    Frame();
    EXPECT_EQ(backend_->Stats().indexUploads, 1);
    EXPECT_EQ(backend_->Stats().drawCalls, 1);
    EXPECT_TRUE(Near(PixelAt(*cam, {2, 0, 0}), {255, 0, 255})) << ToString(PixelAt(*cam, {2, 0, 0}));
}

#endif
