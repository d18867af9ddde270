/*
 * Checks when glows show, how strongly they shine and where they are drawn. The distance tests
 * place a camera through a controller rig, step the world at 60 frames a second, and read the
 * glow's renderer and material. The remaining tests drive emission by game time, count draw calls
 * in a rendered frame, or call a component's follow method directly. Spike glow numbers come from
 * a counter that outlives one glow, so that test first brings the counter to a known remainder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../VisualsTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "gameplay/run/CameraController.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/GlowLookAt.h"
#include "visuals/effects/GlowOnRenderObject.h"
#include "visuals/effects/GlowVisibility.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/effects/SpikeTileGlowEmission.h"

namespace tilehop {

namespace {

class GlowsTest : public VisualsTest {
  protected:
    // A game scene camera rig whose camera glows face.
    engine::Transform* MakeGameCamera(const engine::Vector3& at) {
        engine::GameObject* cameraObject = world.CreateGameObject("Camera");
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        cameraObject->transform()->SetPosition(at);
        // The glow tests reach this camera through the controller's static accessor, so the
        // controller has to be given its camera before the world steps.
        engine::GameObject* rig = world.CreateGameObject("Camera Rig");
        world.CreateGameObject("Camera Root")->transform()->SetParent(rig->transform());
        rig->AddComponent<CameraController>()->gameCamera = camera;
        return cameraObject->transform();
    }
    // The quad with its renderer and material hangs under the object before the glow component is
    // added, so it is there when the glow is initialized.
    SpikeGlow* MakeSpikeGlow() {
        engine::GameObject* go = world.CreateGameObject("Spike Glow");
        engine::GameObject* quad = world.CreateGameObject("Quad");
        quad->transform()->SetParent(go->transform());
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Glow"));
        return go->AddComponent<SpikeGlow>();
    }
    void Step() { world.Step(1.0 / 60); }
};

TEST_F(GlowsTest, SpikeGlowsStaggerTheirChecksByTheirNumberModSix) {
    MakeGameCamera({0, 0, 5});
    // Glows until the next one's number is a multiple of 6, then six in a row.
    while (SpikeGlow::UniqueNumberCounter() % 6 != 0) MakeSpikeGlow()->Initialize(false);
    std::vector<SpikeGlow*> glows;
    for (int i = 0; i < 6; ++i) {
        glows.push_back(MakeSpikeGlow());
        glows.back()->Initialize(false);
        ASSERT_EQ(glows.back()->UniqueNumber() % 6, i);
    }
    // Holds the number of completed steps at which each glow was first seen enabled; -1 means not
    // yet. The loop reads the renderers before stepping, so an entry of 1 means the first step
    // enabled it.
    std::vector<int> firstCheck(6, -1);
    for (int frame = 0; frame < 8; ++frame) {
        for (int i = 0; i < 6; ++i) {
            if (firstCheck[static_cast<size_t>(i)] < 0 && glows[static_cast<size_t>(i)]->GlowRenderer()->Enabled())
                firstCheck[static_cast<size_t>(i)] = frame;
        }
        Step();
    }
    // Glow i follows glow 0 by exactly i frames. With the first at 1, the last comes at 6, still
    // inside the eight frames watched.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(firstCheck[static_cast<size_t>(i)], firstCheck[0] + i) << i;
    EXPECT_LE(firstCheck[0], 1);

    // Later checks come every updateInFrames frames: moved out of reach, the first glow is
    // hidden on its next checking frame, not before.
    CameraController::GameSceneCamera()->transform()->SetPosition({0, 0, 100});
    // Eight steps have already run, so counting continues from there. If the first check came
    // after step 1, the next ones come after 7 and 13, and the glow disappears at 13, where 13 % 6
    // = 1.
    int steps = 8;
    // The limit ends the loop if the glow stays on. That also fails the test: 20 % 6 = 2, while
    // the first check was required to come at 1 or earlier.
    while (glows[0]->GlowRenderer()->Enabled() && steps < 20) {
        Step();
        ++steps;
    }
    EXPECT_EQ(steps % 6, firstCheck[0] % 6);
}

TEST_F(GlowsTest, VisibilityWithoutAFadingBandIsOpaqueUntilHidden) {
    struct Case {
        float d2, maxSqr, fadeSqr;
        bool visible;
        float alpha;
    };
    // The maximum is exclusive: a squared distance of 100 against 100 is already hidden. A fade
    // start at or beyond the maximum leaves no band to divide by, so a visible glow gets alpha 1.
    // With everything zero the glow is hidden rather than given 0 / 0.
    const Case cases[] = {{50.0f, 100.0f, 100.0f, true, 1.0f},
                          {100.0f, 100.0f, 100.0f, false, 0.0f},
                          {50.0f, 100.0f, 150.0f, true, 1.0f},
                          {0.0f, 0.0f, 0.0f, false, 0.0f}};
    for (const Case& c : cases) {
        const GlowVisibility v = GlowVisibility::For(c.d2, c.maxSqr, c.fadeSqr);
        EXPECT_EQ(v.visible, c.visible) << c.d2 << " " << c.maxSqr << " " << c.fadeSqr;
        EXPECT_FLOAT_EQ(v.alpha, c.alpha);
    }
}

TEST_F(GlowsTest, BelowPlatformGlowChecksWithItsMaterialColourWhenStarted) {
    // The squared distance to the glow at the origin is 312.5, halfway between 225 and 400. The
    // glow's two distance fields are compared with squared distances, so these stand for 15 and 20
    // units.
    MakeGameCamera({0, 0, std::sqrt(312.5f)});
    engine::GameObject* go = world.CreateGameObject("Below");
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Glow"));
    auto* glow = go->AddComponent<BelowPlatformGlow>();
    glow->glowMaxDistance = 400.0f;
    glow->glowFadeDistance = 225.0f;
    glow->materialColor = {0.2f, 0.4f, 0.6f, 1.0f};
    for (int i = 0; i < 8; ++i) Step();
    EXPECT_TRUE(glow->GlowRenderer()->Enabled());  // nothing started its checks: as the tile set it

    // The same eight steps ran before this call without a check, so the colour and fade below come
    // from starting the checks.
    glow->StartChecking();
    for (int i = 0; i < 8; ++i) Step();
    ASSERT_TRUE(glow->GlowRenderer()->Enabled());
    const engine::Color c = glow->GlowRenderer()->material()->color();
    EXPECT_FLOAT_EQ(c.r, 0.2f);
    EXPECT_FLOAT_EQ(c.b, 0.6f);
    // The fade is (400 - 312.5) / (400 - 225) = 0.5, applied to the material colour's alpha of 1.
    // Red and blue keep their full values.
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_EQ(go->transform()->EulerAngles(), engine::Vector3::Zero());  // turned nowhere
}

TEST_F(GlowsTest, SpikeTileEmissionPulsesAndLeavesZeroAlone) {
    struct Wave {
        float x, p;
    };
    // The wave repeats every 2 units, rising over the first and falling over the second. For
    // example, 3.25 is 1.25 into its period, which gives 2 - 1.25 = 0.75.
    for (const Wave w : {Wave{0.0f, 0.0f}, Wave{0.25f, 0.25f}, Wave{1.0f, 1.0f}, Wave{1.5f, 0.5f}, Wave{2.0f, 0.0f},
                         Wave{3.25f, 0.75f}})
        EXPECT_FLOAT_EQ(SpikeTileGlowEmission::TriangleWave(w.x), w.p) << w.x;

    engine::GameObject* tile = world.CreateGameObject("Spike");
    auto* spike = tile->AddComponent<engine::MeshRenderer>();
    spike->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
    spike->material()->SetFloat(SpikeTileGlowEmission::kEmission, 0.0f);
    engine::GameObject* glowObject = world.CreateGameObject("Glow");
    auto* glow = glowObject->AddComponent<engine::MeshRenderer>();
    glow->SetSharedMaterial(std::make_shared<engine::Material>("Glow"));
    // Set before the component exists, because the component remembers the emission it finds as
    // its original intensity.
    glow->material()->SetFloat(SpikeTileGlowEmission::kEmission, 4.0f);
    auto* emission = tile->AddComponent<SpikeTileGlowEmission>();
    emission->spike = spike;
    emission->glow = glow;
    for (int i = 0; i < 15; ++i) world.Step(1.0 / 60);  // 0.25 s: a quarter of the pulse up
    EXPECT_FLOAT_EQ(emission->origGlowIntensity, 4.0f);
    // Doubling the time makes one pulse last a second. At a game time of 0.25 the wave receives
    // 0.5, and the emission is 4 * 0.5 = 2.
    const float p = SpikeTileGlowEmission::TriangleWave(engine::Time::GameTime() * 2.0f);
    EXPECT_NEAR(glow->material()->GetFloat(SpikeTileGlowEmission::kEmission), 4.0f * p, 1e-4f);
    EXPECT_GT(p, 0.0f);
    // The pulse multiplies the original emission, so a renderer that began at zero stays dark at
    // any point of the wave.
    EXPECT_FLOAT_EQ(spike->material()->GetFloat(SpikeTileGlowEmission::kEmission), 0.0f);

    emission->glow = engine::Handle<engine::MeshRenderer>();  // a missing renderer is skipped
    world.Step(1.0 / 60);
}

TEST_F(GlowsTest, GlowOnRenderObjectDrawsItsQuadAfterEachCamera) {
    engine::RenderWorld frame;
    world.CreateGameObject("Main Camera")->SetTag("MainCamera");
    world.Find("Main Camera")->AddComponent<engine::Camera>();
    world.CreateGameObject("Second Camera")->AddComponent<engine::Camera>();
    engine::GameObject* go = world.CreateGameObject("Sun Glow");
    go->transform()->SetPosition({3, 4, 5});
    auto* glow = go->AddComponent<GlowOnRenderObject>();
    glow->glowColor = {1.0f, 0.5f, 0.25f, 1.0f};
    frame.Render(world);
    EXPECT_EQ(glow->GlowMesh(), nullptr);  // not started yet

    Step();
    frame.Render(world);
    ASSERT_NE(glow->GlowMesh(), nullptr);
    int draws = 0;
    for (const engine::DrawCall& d : frame.Draws()) {
        // The glow's draws are recognised by mesh identity, which leaves other draw calls in the
        // frame out of the count.
        if (d.mesh.get() != glow->GlowMesh()) continue;
        ++draws;
        EXPECT_EQ(d.pass, 0);
        EXPECT_EQ(d.material->GetShader()->Name(), GlowOnRenderObject::kShader);
        EXPECT_EQ(d.material->GetColor("_Color"), glow->glowColor);
        // Transforming the origin by the model matrix gives the object's position, so the quad is
        // drawn where the object stands.
        EXPECT_EQ(d.model.MultiplyPoint(engine::Vector3::Zero()), (engine::Vector3{3, 4, 5}));
    }
    // One draw for each of the two cameras; the render before the first step added none.
    EXPECT_EQ(draws, 2);
    EXPECT_EQ(glow->GlowMesh()->Name(), "ScriptedMesh");
    // Two triangles share the diagonal from corner 0 to corner 2 and together cover the quad.
    EXPECT_EQ(glow->GlowMesh()->GetTriangles(), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(glow->GlowMesh()->Vertices()[2], (engine::Vector3{200, 200, 0.01f}));
}

TEST_F(GlowsTest, GlowLookAtKeepsItsSpriteOnTheWayToTheTarget) {
    engine::GameObject* target = world.CreateGameObject("Target");
    target->transform()->SetPosition({0, 10, 10});
    engine::GameObject* owner = world.CreateGameObject("Owner");
    engine::GameObject* sprite = world.CreateGameObject("Sprite");
    sprite->transform()->SetParent(owner->transform());
    auto* look = sprite->AddComponent<GlowLookAt>();
    look->target = target->transform();
    look->offset = 30.0f;
    look->Follow();
    const engine::Transform* t = sprite->transform();
    // The target is only about 14.1 units away, yet the sprite sits 30 from its parent: the offset
    // alone sets the distance, even past the target.
    EXPECT_NEAR(t->LocalPosition().Magnitude(), 30.0f, 1e-3f);
    const engine::Quaternion q = t->Rotation();
    EXPECT_NEAR(q.y, 0.0f, 1e-6f);
    EXPECT_NEAR(q.z, 0.0f, 1e-6f);
    // The target has no sideways offset, so the turn is purely about the x axis: y and z vanish
    // and x and w alone make up the unit length.
    EXPECT_NEAR(q.x * q.x + q.w * q.w, 1.0f, 1e-5f);

    // No target and no main camera: nothing moves.
    look->target = engine::Handle<engine::Transform>();
    // Taken before the target goes away, so the comparison shows that following without a target
    // keeps the last position instead of resetting it.
    const engine::Vector3 before = t->LocalPosition();
    world.DestroyImmediate(target);
    look->Follow();
    EXPECT_EQ(t->LocalPosition(), before);
}

}  // namespace

}  // namespace tilehop
