/*
 * Renders line and particle components and inspects the meshes they build for the camera, along
 * with the draws that use them. A line becomes a ribbon turned towards the camera, and each living
 * particle becomes a square. The meshes are built during Render, so every geometry check follows a
 * render made after the last change. Particle age, movement and emission advance with the world's
 * steps instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Shader.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class LineAndParticleDrawTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GameObject* eye = w.CreateGameObject("Camera");
        // The camera is set back along z and keeps its default rotation, looking towards the
        // origin, so its right and up are the world's x and y and widths can be read straight from
        // coordinates.
        eye->transform()->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
    }
    // The immediate draws of the last frame that use that mesh.
    int DrawsOf(const Mesh* mesh) const {
        int n = 0;
        // Meshes are matched by identity. The null check makes a component that has built no mesh
        // count as zero draws, even if some draw has no mesh itself.
        for (const DrawCall& d : frame.Draws()) n += (mesh != nullptr && d.mesh.get() == mesh) ? 1 : 0;
        return n;
    }

    World w;
    RenderWorld frame;
    Camera* camera = nullptr;
};

TEST_F(LineAndParticleDrawTest, LineIsARibbonFacingTheCameraWithItsWidthsAndColour) {
    GameObject* go = w.CreateGameObject("Line");
    auto* line = go->AddComponent<LineRenderer>();
    line->startWidth = 0.2f;
    line->endWidth = 1.0f;
    line->color = Color{1, 0, 0, 1};
    line->SetPositionCount(1);
    frame.Render(w);
    EXPECT_EQ(line->RibbonMesh(), nullptr);  // one point: nothing drawn

    const Vector3 points[] = {{0, 0, 0}, {2, 0, 0}, {4, 0, 0}};
    // Sets the number of points as well: the count goes from 1 to 3.
    line->SetPositions(points);
    frame.Render(w);
    const Mesh* ribbon = line->RibbonMesh();
    ASSERT_NE(ribbon, nullptr);
    ASSERT_EQ(DrawsOf(ribbon), 1);
    // Each point yields two vertices, one on either side of the line: 3 * 2 = 6.
    ASSERT_EQ(ribbon->VertexCount(), 6u);
    // The camera looks along z: the ribbon spreads in y, 0.2 wide at the start, 1 at the end.
    const auto& v = ribbon->Vertices();
    EXPECT_NEAR(std::fabs(v[0].y - v[1].y), 0.2f, 1e-5f);
    // The middle point is half way along, so its width is half way between the ends: 0.2 + 0.5 *
    // (1.0 - 0.2) = 0.6.
    EXPECT_NEAR(std::fabs(v[2].y - v[3].y), 0.6f, 1e-5f);
    EXPECT_NEAR(std::fabs(v[4].y - v[5].y), 1.0f, 1e-5f);
    EXPECT_NEAR(v[4].x, 4.0f, 1e-5f);
    // Two segments of two triangles with three indices each make 12, doubled for the back faces:
    // 24.
    EXPECT_EQ(ribbon->GetTriangles().size(), 2u * 12u);  // both faces of two segments
    EXPECT_EQ(frame.Draws().back().material->color(), (Color{1, 0, 0, 1}));

    // Local points follow the object; a camera that does not see the layer draws nothing.
    line->useWorldSpace = false;
    go->transform()->SetPosition({0, 5, 0});
    frame.Render(w);
    const auto& moved = line->RibbonMesh()->Vertices();
    // The mean of the two edge vertices is the point itself. The local origin lands at y = 5
    // because the object was moved there.
    EXPECT_NEAR(0.5f * (moved[0].y + moved[1].y), 5.0f, 1e-4f);
    // An empty mask excludes all layers, including the one the line is on.
    camera->cullingMask = 0;
    frame.Render(w);
    EXPECT_EQ(DrawsOf(line->RibbonMesh()), 0);
}

TEST_F(LineAndParticleDrawTest, LinePositionsOutOfRangeAreLoggedAndIgnored) {
    LogCapture log;
    auto* line = w.CreateGameObject("Line")->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    // With two positions only the indices 0 and 1 exist; the one just past the end and the
    // negative one log an error each.
    line->SetPosition(2, {1, 1, 1});
    line->SetPosition(-1, {1, 1, 1});
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
    EXPECT_EQ(line->GetPosition(1), Vector3::Zero());
    // A negative count is treated as zero.
    line->SetPositionCount(-3);
    EXPECT_EQ(line->PositionCount(), 0);
}

TEST_F(LineAndParticleDrawTest, ParticlesFlyAtTheirSpeedAndDrawAsCameraFacingSquares) {
    GameObject* go = w.CreateGameObject("Sparks");
    go->transform()->SetPosition({1, 2, 3});
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->startSpeed = 2.0f;
    ps->startSize = 0.5f;
    ps->startLifetime = 1.0f;
    ps->maxParticles = 4;
    frame.Render(w);
    EXPECT_EQ(ps->SpriteMesh(), nullptr);  // nothing alive: nothing drawn

    ps->Emit(6);
    EXPECT_EQ(ps->ParticleCount(), 4);              // capped
    for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);  // 0.5 s
    for (int i = 0; i < ps->ParticleCount(); ++i) {
        // 30 steps of 1/60 s at speed 2 cover 1.0, whatever direction a particle took. The
        // tolerance of 0.05 is more than one step's travel of about 0.033, so it does not matter
        // whether the first step already moves it.
        EXPECT_NEAR((ps->ParticlePosition(i) - Vector3{1, 2, 3}).Magnitude(), 1.0f, 0.05f) << i;
    }
    frame.Render(w);
    const Mesh* sprites = ps->SpriteMesh();
    ASSERT_NE(sprites, nullptr);
    EXPECT_EQ(DrawsOf(sprites), 1);
    // Four corners for each of the four living particles.
    EXPECT_EQ(sprites->VertexCount(), 16u);
    const auto& v = sprites->Vertices();
    // Corner 1 lies to the right of corner 0 and corner 3 above it, each at a distance of
    // startSize. Equal z at opposite corners shows that the square is parallel to the view plane.
    EXPECT_NEAR(v[1].x - v[0].x, 0.5f, 1e-5f);  // the camera's right
    EXPECT_NEAR(v[3].y - v[0].y, 0.5f, 1e-5f);  // and up
    EXPECT_NEAR(v[0].z, v[2].z, 1e-5f);
    EXPECT_EQ(frame.Draws().back().material->GetShader()->Name(), ParticleSystem::kDefaultShader);

    // 30 + 40 steps are about 1.17 s, beyond the lifetime of 1 s.
    for (int i = 0; i < 40; ++i) w.Step(1.0 / 60);
    EXPECT_EQ(ps->ParticleCount(), 0);  // past their lifetime
}

TEST_F(LineAndParticleDrawTest, RateOverTimeEmitsWhilePlayingOnly) {
    auto* ps = w.CreateGameObject("Stream")->AddComponent<ParticleSystem>();
    ps->rateOverTime = 30.0f;
    // Long enough that no particle dies during the 1.5 s of this test, so the count changes
    // through emission alone.
    ps->startLifetime = 100.0f;
    for (int i = 0; i < 60; ++i) w.Step(1.0 / 60);
    // 30 per second over 60 steps of 1/60 s gives 30; one more or less is allowed for rounding in
    // the summed step times.
    EXPECT_NEAR(ps->ParticleCount(), 30, 1);
    EXPECT_EQ(ps->EmitTotal(), 0);  // Emit() calls only
    ps->Stop();
    const int before = ps->ParticleCount();
    for (int i = 0; i < 30; ++i) w.Step(1.0 / 60);
    // Stopping ends emission but leaves the living particles in place.
    EXPECT_EQ(ps->ParticleCount(), before);
}

}  // namespace
