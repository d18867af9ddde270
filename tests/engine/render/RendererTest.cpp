/*
 * Builds small worlds and checks what the render components and RenderWorld record; no pixels are
 * compared. An object takes its mesh from MeshFilter and its materials from MeshRenderer, and
 * RenderWorld::Render turns each enabled camera into a pass and the renderers it sees into draws,
 * which DrawLogTest reads back. Other tests cover shared against own assets, the mapping between
 * world and screen, the choice of the main camera, and the counters of ParticleSystem. The screen
 * size is static, so the test that sets it also resets it.
 */
#include <gtest/gtest.h>

#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderReceivers.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Returns the renderer so that a caller can go on to replace the single material with a list of
// slots.
MeshRenderer* AddDrawable(GameObject* go, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    go->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::move(mat));
    return r;
}

// Counts the two callbacks apart because their scope differs: with two cameras and one Render, a
// counter on the first camera gets one OnPostRender and two OnRenderObject calls.
class PostRenderCounter : public Component, public IPostRenderReceiver, public IRenderObjectReceiver {
    ENGINE_COMPONENT(PostRenderCounter)
  public:
    int post = 0;
    int renderObject = 0;
    void OnPostRender(Camera&) override { ++post; }
    void OnRenderObject(Camera&) override { ++renderObject; }
};

}  // namespace

TEST(RendererTest, OwnMeshAndMaterialAreMadeOnFirstAccessOnly) {
    World w;
    auto shared = PrimitiveMeshes::Cube();
    auto mat = std::make_shared<Material>("Lit");
    mat->SetName("Coin");
    mat->SetColor(Color::White());
    GameObject* a = w.CreateGameObject("a");
    MeshRenderer* ra = AddDrawable(a, shared, mat);
    auto* fa = a->GetComponent<MeshFilter>();

    EXPECT_EQ(ra->SharedMaterial(), mat);
    EXPECT_FALSE(ra->IsInstance(0));
    // The first access copies the material and puts the copy into the slot, so SharedMaterial()
    // returns the copy from here on and a colour set on it does not reach mat.
    Material* own = ra->material();
    EXPECT_NE(own, mat.get());
    EXPECT_EQ(own, ra->material());
    EXPECT_EQ(own, ra->SharedMaterial().get());
    EXPECT_TRUE(ra->IsInstance(0));
    EXPECT_EQ(own->Name(), "Coin (Instance)");
    own->SetColor(Color::Red());
    EXPECT_EQ(mat->color(), Color::White());
    // Assigning a shared material drops the instance from the slot, so own may dangle after this
    // line.
    ra->SetSharedMaterial(mat);
    EXPECT_FALSE(ra->IsInstance(0));

    Mesh* ownMesh = fa->mesh();
    EXPECT_NE(ownMesh, shared.get());
    EXPECT_EQ(ownMesh, fa->mesh());
    // Writes UV set 1 on the copy alone; the shared cube must still report no such set. The
    // temporary vector lives until the whole call ends, which keeps the span over it valid.
    ownMesh->SetUVs(1, std::span<const Vector3>(std::vector<Vector3>(ownMesh->VertexCount(), Vector3{1, 0, 0})));
    EXPECT_EQ(shared->UVDimension(1), 0);

    // An empty material slot gives a default instance instead of a null.
    auto* r2 = w.CreateGameObject("b")->AddComponent<MeshRenderer>();
    ASSERT_NE(r2->material(), nullptr);
    EXPECT_EQ(r2->material()->Name(), "Default (Instance)");
}

TEST(RendererTest, InstantiateSharesTheSharedAssets) {
    World w;
    auto mesh = PrimitiveMeshes::Spike();
    auto mat = std::make_shared<Material>("Lit");
    GameObject* src = w.CreateTemplateObject("tile");
    // The list replaces the one slot that AddDrawable filled; its null shows that Instantiate
    // keeps empty slots and their positions.
    AddDrawable(src, mesh, mat)->SetSharedMaterials({mat, nullptr});
    GameObject* copy = Instantiate(*src);
    auto* r = copy->GetComponent<MeshRenderer>();
    ASSERT_EQ(r->MaterialCount(), 2u);
    EXPECT_EQ(r->SharedMaterialAt(0), mat);
    EXPECT_EQ(r->SharedMaterialAt(1), nullptr);
    EXPECT_EQ(copy->GetComponent<MeshFilter>()->SharedMesh(), mesh);
}

// Keeps one world and one RenderWorld per test. Names() reduces the draw log to strings such as
// "game:tile", so a single comparison checks the order of the draws as well as what was left out.
struct DrawLogTest : ::testing::Test {
    World w;
    RenderWorld rw;
    std::shared_ptr<Mesh> cube = PrimitiveMeshes::Cube();
    std::shared_ptr<Material> opaque = std::make_shared<Material>("Lit");
    Camera* AddCamera(const char* name, float depth, uint32_t mask) {
        auto* c = w.CreateGameObject(name)->AddComponent<Camera>();
        c->depth = depth;
        c->cullingMask = mask;
        return c;
    }
    MeshRenderer* AddRenderer(const char* name, int layer) {
        GameObject* go = w.CreateGameObject(name);
        go->SetLayer(layer);
        return AddDrawable(go, cube, opaque);
    }
    std::vector<std::string> Names() {
        std::vector<std::string> out;
        for (const auto& d : rw.Draws()) {
            // A draw made with DrawMeshNow has no renderer to take a name from.
            out.push_back(d.camera->gameObject()->Name() + ":" +
                          (d.renderer ? d.renderer->gameObject()->Name() : std::string("now")));
        }
        return out;
    }
};

TEST_F(DrawLogTest, CamerasInDepthOrderSeeOnlyTheirLayers) {
    // Created first but drawn last, since depth -1 sorts before 5. The two masks are complements,
    // layer 5 alone and all layers but 5, so each object is seen by one of these cameras.
    AddCamera("ui", 5, 1u << 5);
    AddCamera("game", -1, ~(1u << 5));
    Camera* off = AddCamera("off", 0, ~0u);
    off->SetEnabled(false);
    AddRenderer("tile", 0);
    AddRenderer("hud", 5);
    MeshRenderer* hidden = AddRenderer("hidden", 0);
    hidden->SetEnabled(false);
    GameObject* inactive = AddRenderer("inactive", 0)->gameObject();
    inactive->SetActive(false);
    // One step moves the world's frame counter to 1, the value the draws then carry.
    w.Step(1.0 / 60);
    rw.Render(w);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game:tile", "ui:hud"}));
    ASSERT_EQ(rw.Passes().size(), 2u);
    EXPECT_EQ(rw.Passes()[0].drawCount, 1u);
    EXPECT_EQ(rw.Draws()[0].frame, 1);

    // Switching things back on takes effect in the next frame; the log is per frame.
    off->SetEnabled(true);
    hidden->SetEnabled(true);
    // A mask of 0 sees nothing, but the enabled camera still makes a pass: three passes, with the
    // draws coming from the other two.
    off->cullingMask = 0;
    rw.Render(w);
    EXPECT_EQ(Names(), (std::vector<std::string>{"game:tile", "game:hidden", "ui:hud"}));
    EXPECT_EQ(rw.Passes().size(), 3u);
    EXPECT_EQ(rw.DrawCallCount(), 3u);
}

TEST_F(DrawLogTest, SubMeshesUseTheirSlotsAndQueuesOrderDraws) {
    AddCamera("cam", 0, ~0u);
    // A copy, because adding sub-meshes to cube itself would also change the mesh that "b" draws.
    auto twoPart = std::make_shared<Mesh>(*cube);
    twoPart->SetTriangles(std::vector<uint32_t>{0, 1, 2}, 1);
    twoPart->SetTriangles(std::vector<uint32_t>{4, 5, 6}, 2);
    auto glow = std::make_shared<Material>("Additive");
    glow->SetRenderQueue(3000);
    GameObject* a = w.CreateGameObject("a");
    // Slot i belongs to sub-mesh i: glow for 0, nothing for 1, opaque for 2.
    AddDrawable(a, twoPart, glow)->SetSharedMaterials({glow, nullptr, opaque});
    a->transform()->SetPosition({1, 2, 3});
    AddRenderer("b", 0);
    rw.Render(w);
    ASSERT_EQ(rw.DrawCallCount(), 3u);
    // Queue 2000 first: "b", then "a" (queue of its first material), whose empty slot 1 is skipped.
    EXPECT_EQ(rw.Draws()[0].renderer->gameObject()->Name(), "b");
    EXPECT_EQ(rw.Draws()[1].subMesh, 0);
    EXPECT_EQ(rw.Draws()[1].material, glow);
    // Sub-mesh 2 comes after the glow draw although its own material has the lower queue, because
    // a renderer's draws stay together.
    EXPECT_EQ(rw.Draws()[2].subMesh, 2);
    EXPECT_EQ(rw.Draws()[2].material, opaque);
    EXPECT_EQ(rw.Draws()[1].model.GetPosition(), (Vector3{1, 2, 3}));
}

TEST_F(DrawLogTest, RenderCallbacksRunPerCameraAndCanDrawNow) {
    Camera* cam = AddCamera("cam", 0, ~0u);
    AddCamera("second", 1, ~0u);
    auto* counter = cam->gameObject()->AddComponent<PostRenderCounter>();
    rw.Render(w);
    EXPECT_EQ(counter->post, 1);          // only for its own camera
    EXPECT_EQ(counter->renderObject, 2);  // after every camera
    rw.Clear();
    // The world has no renderer, so the one draw counted below comes from DrawMeshNow and not from
    // this call.
    cam->Render();
    rw.DrawMeshNow(cube, Matrix4x4::Identity(), opaque, 2);
    ASSERT_EQ(rw.DrawCallCount(), 1u);
    EXPECT_EQ(rw.Draws()[0].pass, 2);
    EXPECT_FALSE(rw.Draws()[0].renderer);
}

TEST(CameraTest, WorldToScreenPointUsesTheProjection) {
    World w;
    Screen::SetSize(800, 600);
    auto* cam = w.CreateGameObject("cam")->AddComponent<Camera>();
    // The angle is vertical: at 90° half the visible height equals the distance, 10 at world z =
    // 0, and the 800 × 600 aspect makes half the width 13.33.
    cam->fieldOfView = 90.0f;
    cam->transform()->SetPosition({0, 0, -10});
    const float halfH = 10.0f;  // tan(45°) × 10
    const float halfW = halfH * 800 / 600;
    struct Case {
        Vector3 world;
        // z is the distance along the view axis in world units, not a depth from 0 to 1.
        Vector3 screen;
    };
    const Case cases[] = {
        {{0, 0, 0}, {400, 300, 10}},
        {{halfW, 0, 0}, {800, 300, 10}},
        {{-halfW, -halfH, 0}, {0, 0, 10}},
        {{0, halfH * 2, 10}, {400, 600, 20}},  // twice as far, twice as high
    };
    for (const auto& c : cases) {
        Vector3 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f);
        // The way back depends on s.z, since a pixel alone only fixes a ray.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR((back - c.world).Magnitude(), 0.0f, 1e-3f);
    }
    // A turned camera: looking along +x, the world point ahead lands in the centre.
    cam->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
    // A yaw of 90° turns forward from +z to +x, and the point lies 5 units from the camera at (0,
    // 0, -10).
    Vector3 ahead = cam->WorldToScreenPoint({5, 0, -10});
    EXPECT_NEAR(ahead.x, 400, 1e-2f);
    EXPECT_NEAR(ahead.z, 5, 1e-4f);
    // A viewport on the right half, and an orthographic view.
    cam->transform()->SetRotation(Quaternion::Identity());
    // The viewport covers x from 400 to 800, so its centre is 600. The orthographic size is half
    // the height, which puts a point 2 units up on the top edge, y = 600.
    cam->rect = {0.5f, 0, 0.5f, 1};
    cam->orthographic = true;
    cam->orthographicSize = 2;
    Vector3 o = cam->WorldToScreenPoint({0, 2, 0});
    EXPECT_NEAR(o.x, 600, 1e-2f);
    EXPECT_NEAR(o.y, 600, 1e-2f);
    EXPECT_NEAR((cam->ScreenToWorldPoint(o) - Vector3{0, 2, 0}).Magnitude(), 0.0f, 1e-4f);
    Screen::Reset();
}

TEST(CameraTest, MainIsTheFirstActiveTaggedOrNamedCamera) {
    World w;
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* named = w.CreateGameObject("Main Camera")->AddComponent<Camera>();
    auto* other = w.CreateGameObject("Other")->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), named);
    // The tag outranks the name, although the named camera was created first; disabling the tagged
    // camera brings the named one back.
    other->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), other);
    other->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), named);
    named->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(CameraTest, MainForALayerIsTheTaggedScreenCameraDrawnLastThatSeesIt) {
    World w;
    EXPECT_EQ(Camera::MainFor(0), nullptr);
    auto tagged = [&](const char* name) {
        GameObject* go = w.CreateGameObject(name);
        go->SetTag("MainCamera");
        return go->AddComponent<Camera>();
    };
    Camera* menu = tagged("Menu");
    EXPECT_EQ(Camera::MainFor(0), menu);
    Camera* scene = tagged("Scene");  // same depth, activated later: drawn over the menu's
    EXPECT_EQ(Camera::MainFor(0), scene);
    EXPECT_EQ(Camera::Main(), menu) << "Main() itself is unchanged";
    menu->depth = 1;
    EXPECT_EQ(Camera::MainFor(0), menu);
    // Clears bit 0 only: the menu camera, still the deepest, is passed over for layer 0 and found
    // for layer 1.
    menu->cullingMask = ~1u;  // does not draw layer 0
    EXPECT_EQ(Camera::MainFor(0), scene);
    EXPECT_EQ(Camera::MainFor(1), menu);
    menu->SetTargetTexture(std::make_shared<Texture>());  // draws into a texture, not the screen
    EXPECT_EQ(Camera::MainFor(1), scene);
    // The highest depth of all, but without the tag it is not considered.
    w.CreateGameObject("Untagged")->AddComponent<Camera>()->depth = 5;
    EXPECT_EQ(Camera::MainFor(1), scene);
    // Now neither tagged camera qualifies: this one sees no layer and the menu's draws into a
    // texture.
    scene->cullingMask = 0;
    EXPECT_EQ(Camera::MainFor(1), Camera::Main()) << "no tagged camera sees it: the main camera";
}

TEST(ParticleSystemTest, CountsPlaysStopsAndEmits) {
    World w;
    GameObject* go = w.CreateGameObject("burst");
    // Inactive until loop and duration are set, because activation starts the system and counts as
    // the first play.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->loop = false;
    ps->duration = 0.5f;
    go->SetActive(true);  // play on awake
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->PlayCount(), 1);
    // 1/64 is exact in binary, so the 40 steps add up without rounding and pass the 0.5 s
    // duration.
    for (int i = 0; i < 40; ++i) w.Step(1.0 / 64);  // 0.625 s
    EXPECT_FALSE(ps->IsPlaying());
    ps->Emit(5);
    // Emitting nothing does not count as a call: the total is 5 + 3 and the calls are 2.
    ps->Emit(0);
    ps->Emit(3);
    EXPECT_EQ(ps->EmitTotal(), 8);
    EXPECT_EQ(ps->EmitCalls(), 2);
    ps->Play();
    ps->Stop();
    EXPECT_EQ(ps->PlayCount(), 2);
    // Only the explicit Stop() counts; running out after 0.5 s did not.
    EXPECT_EQ(ps->StopCount(), 1);
    GameObject* parent = w.CreateGameObject("holder");
    go->transform()->SetParent(parent->transform());
    // The holder has no system of its own, so FindOn must also look at its children.
    EXPECT_EQ(ParticleSystem::FindOn(parent), ps);
}
