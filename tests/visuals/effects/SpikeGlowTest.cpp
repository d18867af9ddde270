/*
 * Checks how glow quads turn towards a viewer and fade with distance, first through the plain
 * visibility function and then through the components that apply its result to a renderer. The
 * component tests build small objects in the fixture's world, and where they set quality limits
 * they do so before the glow takes them over. Those limits are squared distances, so a maximum of
 * 400 means 20 units.
 */
#include "visuals/effects/SpikeGlow.h"

#include <gtest/gtest.h>

#include <memory>

#include "../VisualsTestFixture.h"
#include "engine/render/Material.h"
#include "gameplay/run/CameraController.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/GlowVisibility.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

TEST(GlowVisibilityTest, FadesInTheSquaredDistanceAndHidesAtTheMaximum) {
    struct Case {
        float d2;
        bool visible;
        float alpha;
    };
    const Case cases[] = {{0.0f, true, 1.0f},
                          {225.0f, true, 1.0f},
                          {312.5f, true, 0.5f},
                          {399.0f, true, 1.0f / 175.0f},
                          {400.0f, false, 0.0f}};
    for (const Case& c : cases) {
        // Between the two limits alpha falls in a straight line over the squared distance: (400 -
        // 312.5) / (400 - 225) = 0.5. Up to and including 225 it stays 1, and 400 itself already
        // counts as hidden.
        const GlowVisibility v = GlowVisibility::For(c.d2, 400.0f, 225.0f);
        EXPECT_EQ(v.visible, c.visible) << c.d2;
        if (c.visible) {
            EXPECT_NEAR(v.alpha, c.alpha, 1e-5f) << c.d2;
        }
    }
}

class SpikeGlowTest : public VisualsTest {
  protected:
    // Puts the glow on a parent and the renderer on a child quad, which the glow later takes as
    // its rotator. Initialize is left to the caller, so a test can choose the mode and fill the
    // preset first.
    SpikeGlow* MakeGlow() {
        engine::GameObject* go = world.CreateGameObject("Spike Glow");
        engine::GameObject* quad = world.CreateGameObject("Quad");
        quad->transform()->SetParent(go->transform());
        quad->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::make_shared<engine::Material>("Lit"));
        return go->AddComponent<SpikeGlow>();
    }
    void TearDown() override { VisualsTest::TearDown(); }
};

TEST_F(SpikeGlowTest, InitializeTakesItsPartsAndTheQualityDistances) {
    SpikeGlow* editorGlow = MakeGlow();
    editorGlow->Initialize(true);
    EXPECT_EQ(editorGlow->Rotator(), nullptr);  // nothing in the editor

    auto* quality = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
    quality->highPreset.glowMaxDistanceSqr = 400.0f;
    quality->highPreset.glowFadeDistanceSqr = 225.0f;
    SpikeGlow* a = MakeGlow();
    SpikeGlow* b = MakeGlow();
    a->Initialize(false);
    b->Initialize(false);
    // Only the difference is checked, because the starting number depends on how many glows were
    // numbered earlier.
    EXPECT_EQ(b->UniqueNumber(), a->UniqueNumber() + 1);
    ASSERT_NE(a->Rotator(), nullptr);
    EXPECT_EQ(a->Rotator()->gameObject()->Name(), "Quad");
    EXPECT_FLOAT_EQ(a->glowMaxDistance, 400.0f);
    EXPECT_FLOAT_EQ(a->glowFadeDistance, 225.0f);
    EXPECT_FALSE(a->GlowRenderer()->Enabled());  // hidden until a camera is seen

    // No game camera: it stays hidden frame after frame.
    for (int i = 0; i < 8; ++i) world.Step(1.0 / 60);
    EXPECT_FALSE(a->GlowRenderer()->Enabled());

    // The glow stands at the origin, so this point is at squared distance 312.5 and gives alpha
    // 0.5. The later point at z 20 gives exactly 400, the hiding limit.
    a->FaceAndFade(engine::Vector3{0, 0, std::sqrt(312.5f)});
    EXPECT_TRUE(a->GlowRenderer()->Enabled());
    EXPECT_NEAR(a->GlowRenderer()->material()->color().a, 0.5f, 1e-4f);
    EXPECT_NEAR(a->Rotator()->EulerAngles().z, 0.0f, 1e-4f);
    a->FaceAndFade(engine::Vector3{0, 0, 20});
    EXPECT_FALSE(a->GlowRenderer()->Enabled());
}

TEST_F(SpikeGlowTest, FollowsTheGameCameraOnceThereIsOne) {
    SpikeGlow* glow = MakeGlow();
    glow->Initialize(false);
    engine::GameObject* cameraObject = world.CreateGameObject("Camera");
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    cameraObject->transform()->SetPosition({0, 0, 5});  // d2 25 < 95: fully drawn
    // The game scene's camera rig names the camera glows face.
    engine::GameObject* rigObject = world.CreateGameObject("Camera Rig");
    world.CreateGameObject("Camera Root")->transform()->SetParent(rigObject->transform());
    rigObject->AddComponent<CameraController>()->gameCamera = camera;
    for (int i = 0; i < 7; ++i) world.Step(1.0 / 60);
    EXPECT_TRUE(glow->GlowRenderer()->Enabled());
}

TEST_F(SpikeGlowTest, BelowPlatformGlowTakesItsRendererAndTheQualityDistances) {
    // The preset has to be filled before the glow is added, since no Initialize call or world step
    // follows in which it could pick up the values.
    auto* quality = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
    quality->highPreset.glowMaxDistanceSqr = 300.0f;
    quality->highPreset.glowFadeDistanceSqr = 200.0f;
    engine::GameObject* go = world.CreateGameObject("Below");
    go->AddComponent<engine::MeshRenderer>();
    auto* glow = go->AddComponent<BelowPlatformGlow>();
    EXPECT_EQ(glow->GlowRenderer(), go->GetComponent<engine::MeshRenderer>());
    EXPECT_FLOAT_EQ(glow->glowMaxDistance, 300.0f);
    EXPECT_FLOAT_EQ(glow->glowFadeDistance, 200.0f);
}

}  // namespace

}  // namespace tilehop
