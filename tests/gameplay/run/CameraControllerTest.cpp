/*
 * Runs the camera rig frame by frame in a headless world and compares its pose, camera and offsets
 * with values worked out from the ball, the theme templates or the editor's point. The run host
 * from the fixture supplies ball, theme and state, so a test sets these before it initialises the
 * rig, which starts a coroutine and steps one frame. Following is checked after whole frames,
 * since the rig must see what other components moved in the same frame. The glide tests skip the
 * initialisation and read the current offsets directly, as a glide changes those and needs no
 * placed rig.
 */
#include "gameplay/run/CameraController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "CameraControllerTestFixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "gameplay/level/PrefabDatabase.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using engine::Quaternion;
using engine::Vector3;

// Moves the ball's follow point in its Update (created after the rig, same update order).
class FollowPointPusher : public engine::Component {
    ENGINE_COMPONENT(FollowPointPusher)
  public:
    engine::Handle<Ball> ball;
    // Three pushes take a ball from x = 2 to x = 5, the value the follow test uses to prove that
    // this component ran at all.
    Vector3 step{1.0f, 0.0f, 0.5f};

  protected:
    void Update() override {
        if (Ball* b = ball.Get()) {
            b->lineX += step.x;
            b->lineY += step.y;
            b->lineZ += step.z;
        }
    }
};

// The level editor as the editor rig sees it: a theme, a point to follow, the cameras made.
class CameraTestEditor : public engine::Component, public ICameraEditorHost {
    ENGINE_COMPONENT(CameraTestEditor)
  public:
    std::optional<ThemeId> theme;
    std::optional<Vector3> followed;
    // Plain pointers in the order of the calls; the cameras belong to the rig's hierarchy, so read
    // them only while the rig lives.
    std::vector<engine::Camera*> made;

    std::optional<ThemeId> EditorTheme() const override { return theme; }
    std::optional<Vector3> EditorFollowedPoint() const override { return followed; }
    void EditorCameraMade(engine::Camera* camera) override { made.push_back(camera); }
};

// Compares each axis by itself, so a failure names the axis. The reported line is the one in this
// helper, not the caller's; in a loop a SCOPED_TRACE is what tells the passes apart.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraControllerTest : public StageFixture {
  protected:
    // Reads the far clip from the theme's template, not from the camera made of it, so the
    // expected value does not already contain a quality factor.
    float TemplateFarClip(ThemeId theme) {
        PrefabDatabase* registry = PrefabDatabase::Instance();
        EXPECT_NE(registry, nullptr);
        engine::GameObject* t = registry->GetThemeForId(theme)->gameCamera.Get();
        EXPECT_NE(t, nullptr);
        return t->GetComponent<engine::Camera>()->farClipPlane;
    }
    // All three presets get the same factor, so the result does not depend on which preset is
    // active on the machine that runs the test.
    QualityManager* MakeQuality(float farMultiply) {
        auto* q = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        q->lowPreset.gameCameraFarMultiply = farMultiply;
        q->mediumPreset.gameCameraFarMultiply = farMultiply;
        q->highPreset.gameCameraFarMultiply = farMultiply;
        return q;
    }
    // Counting the cameras below the rig shows a leftover one that a look at GameCamera() alone
    // would miss.
    std::vector<engine::Camera*> CamerasUnder(CameraController* rig) {
        std::vector<engine::Camera*> out;
        rig->gameObject()->GetComponentsInChildren(out, true);
        return out;
    }
};

TEST_F(CameraControllerTest, FollowsTheBallPositionOfTheSameFrameAfterEveryUpdate) {
    Ball* ball = MakeBall({2, 1, 0});
    CameraController* rig = MakeRig();
    host->state = StageTestRun::State::Initialized;
    InitializeRig(rig);
    // The order of creation matters: a rig that followed in its own Update would run before this
    // push and trail the ball by (1, 0, 0.5), which the check below would catch.
    auto* pusher = world.CreateGameObject("Pusher")->AddComponent<FollowPointPusher>();
    pusher->ball = ball;

    for (int frame = 0; frame < 3; ++frame) {
        run.Step();
        const Vector3 p(ball->lineX, ball->lineY, ball->lineZ);
        // The game run starts at the intro offset.
        ExpectNear(rig->transform()->Position(), p + rig->cameraIntroOffset);
    }
    EXPECT_FLOAT_EQ(ball->lineX, 5.0f);  // the pusher ran in each of the frames checked
}

TEST_F(CameraControllerTest, PlacesTheRigOnlyInTheStatesOfARunThatAreNotUninitializedOrFailed) {
    using S = StageTestRun::State;
    struct Case {
        std::optional<S> state;  // none: no run host at all
        bool follows;
    };
    const Case cases[] = {{std::nullopt, false},     {S::Uninitialized, false}, {S::Initialized, true},
                          {S::BallAppeared, true},   {S::Playing, true},        {S::FinishedSuccess, true},
                          {S::FinishedFailed, false}};
    Ball* ball = MakeBall({0, 0, 0});
    CameraController* rig = MakeRig();
    // The host is still Uninitialized here, so the rig is set up without being placed; the first
    // case that follows makes its first placement.
    InitializeRig(rig);
    float x = 0.0f;
    for (const Case& c : cases) {
        // The first case takes the host away altogether; the later ones register it again before
        // setting its state.
        IRunStageHost::SetCurrent(c.state ? host : nullptr);
        if (c.state) host->state = *c.state;
        const Vector3 before = rig->transform()->Position();
        // The ball moves on in every case, followed or not, so a rig that wrongly follows or
        // wrongly stays is seen. Initialized is the third case and expects x = 30 plus the offset;
        // in the last, FinishedFailed, the ball is at 70 while the rig stays at 60 plus the
        // offset.
        x += 10.0f;
        ball->lineX = x;
        run.Step();
        if (c.follows) {
            EXPECT_FLOAT_EQ(rig->transform()->Position().x, x + rig->cameraIntroOffset.x) << static_cast<int>(*c.state);
        } else {
            ExpectNear(rig->transform()->Position(), before);
        }
    }
}

TEST_F(CameraControllerTest, PositionBlendBelowOneTrailsTheTargetButTheFirstPlacementJumps) {
    Ball* ball = MakeBall({3, 0, 0});
    CameraController* rig = MakeRig();
    // Whatever its name says, this value blends the position: the rig goes to previous target +
    // 0.25 * (target - previous target). With targets 3 and 7 that is 3 + 0.25 * 4 = 4. The blend
    // starts from the previous target, not from the rig's own position, so one frame with a still
    // ball closes the whole gap.
    rig->cameraRotLerpSpeed = 0.25f;
    // Must come before the initialisation, since the rig is not placed while the run is
    // Uninitialized.
    host->state = StageTestRun::State::Playing;
    InitializeRig(rig);
    const Vector3 offset = rig->cameraIntroOffset;
    // The first placement (in Initialize) goes straight to the target; the frame after it
    // blends between two equal targets.
    ExpectNear(rig->transform()->Position(), Vector3(3, 0, 0) + offset);

    ball->lineX = 7.0f;  // target moves by 4
    run.Step();
    ExpectNear(rig->transform()->Position(), Vector3(4, 0, 0) + offset);  // a quarter of the way
    run.Step();  // target still: the previous target is now the same
    ExpectNear(rig->transform()->Position(), Vector3(7, 0, 0) + offset);
}

TEST_F(CameraControllerTest, RotationTurnsTowardsTheLookPointByFrameTimeTimesFive) {
    for (double dt : {1.0 / 60.0, 1.0 / 30.0}) {
        SCOPED_TRACE(dt);
        Ball* ball = MakeBall({0, 0, 0});
        CameraController* rig = MakeRig();
        host->state = StageTestRun::State::Playing;
        InitializeRig(rig);
        // The look point is the follow point plus ballPosOffset, seen from where the rig stands.
        // Ball and rig stay put during the measured frame, so this direction remains the target.
        const Vector3 look =
            Vector3(ball->lineX, ball->lineY, ball->lineZ) + rig->ballPosOffset - rig->transform()->Position();
        const Quaternion target = Quaternion::LookRotation(look);
        // Turns the rig 10 degrees off on the target's own axis, which gives an angle of 10
        // whatever way the target faces.
        rig->transform()->SetRotation(target * Quaternion::Euler(0, 10, 0));
        const float before = Quaternion::Angle(rig->transform()->Rotation(), target);
        ASSERT_NEAR(before, 10.0f, 0.01f);

        run.SetDeltaTime(dt);
        run.Step();
        const float after = Quaternion::Angle(rig->transform()->Rotation(), target);
        // The share of the angle closed in a frame is 5 * dt: at 1/60 s about 9.17 of the 10
        // degrees remain, at 1/30 s about 8.33.
        EXPECT_NEAR(after, before * (1.0f - 5.0f * static_cast<float>(dt)), 0.05f);
        world.DestroyImmediate(rig->gameObject());
        world.DestroyImmediate(ball->gameObject());
    }
}

TEST_F(CameraControllerTest, MakesTheThemeCameraUnderTheRootWithTheQualityFarClipFactor) {
    for (float factor : {1.0f, 2.0f}) {
        SCOPED_TRACE(factor);
        QualityManager* quality = MakeQuality(factor);
        MakeBall({0, 0, 0});
        CameraController* rig = MakeRig();
        // The run is still Uninitialized, so this also shows that making the camera does not wait
        // for a state in which the rig is placed.
        InitializeRig(rig);

        engine::Camera* camera = rig->GameCamera();
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->transform()->Parent(), rig->CameraRoot());
        // The camera hangs below a child of the rig, so its local pose can be neutral while the
        // rig itself moves and turns.
        EXPECT_NE(rig->CameraRoot(), rig->transform());
        ExpectNear(camera->transform()->LocalPosition(), Vector3::Zero());
        EXPECT_NEAR(Quaternion::Angle(camera->transform()->LocalRotation(), Quaternion::Identity()), 0.0f, 1e-3f);
        EXPECT_EQ(camera->eventMask, 0u);
        EXPECT_FLOAT_EQ(camera->farClipPlane, TemplateFarClip(ThemeId::Laboratory) * factor);
        // Spike glows find the game camera.
        EXPECT_EQ(CameraController::GameSceneCamera(), camera);

        // Both go before the next pass, which makes its own rig and a manager with another factor;
        // the destroyed rig must also stop being the source of the scene camera.
        world.DestroyImmediate(rig->gameObject());
        world.DestroyImmediate(quality->gameObject());
        EXPECT_EQ(CameraController::GameSceneCamera(), nullptr);
    }
}

TEST_F(CameraControllerTest, AnotherInitialisationReplacesTheCameraAndAThemeWithoutCameraKeepsIt) {
    MakeBall({0, 0, 0});
    CameraController* rig = MakeRig();
    host->state = StageTestRun::State::Initialized;
    InitializeRig(rig);
    // A handle turns false once its object is destroyed, so it can show that the old camera is
    // gone, where a plain pointer would only keep a stale address.
    engine::Handle<engine::Camera> first = rig->gameCamera;
    ASSERT_TRUE(first);

    host->theme = ThemeId::Jungle;
    InitializeRig(rig);
    EXPECT_FALSE(first);  // the previous theme camera is gone
    ASSERT_NE(rig->GameCamera(), nullptr);
    EXPECT_EQ(CamerasUnder(rig).size(), 1u);
    engine::Handle<engine::Camera> second = rig->gameCamera;

    // No theme, and a theme whose camera template is empty: the rig keeps its camera and
    // still follows the ball.
    PrefabDatabase* registry = PrefabDatabase::Instance();
    ASSERT_NE(registry, nullptr);
    for (ThemeData& t : registry->themeEntries) {
        if (t.theme == ThemeId::Office) t.gameCamera = engine::TemplateRef();
    }
    for (std::optional<ThemeId> theme : {std::optional<ThemeId>(), std::optional<ThemeId>(ThemeId::Office)}) {
        host->theme = theme;
        InitializeRig(rig);
        EXPECT_EQ(rig->GameCamera(), second.Get());
        EXPECT_EQ(CamerasUnder(rig).size(), 1u);
    }
    // Moves the ball far off after the initialisations that made no camera, to show that they left
    // the following intact.
    host->ball->lineX = 42.0f;
    run.Step();
    EXPECT_FLOAT_EQ(rig->transform()->Position().x, 42.0f + rig->cameraIntroOffset.x);
}

TEST_F(CameraControllerTest, InTheEditorFollowsTheEditorsPointWithThePlayOffsetAndHandsTheCameraOn) {
    // The factor of 2 is there to be ignored: a rig that applied it in the editor would double the
    // far clip checked below.
    MakeQuality(2.0f);
    CameraController* rig = MakeRig(/*inEditor=*/true);
    auto* editor = world.CreateGameObject("Editor")->AddComponent<CameraTestEditor>();
    editor->theme = ThemeId::Computer;
    editor->followed = Vector3(5, 2, 1);
    // Has to be set before the initialisation, which asks for the theme and hands over the camera.
    // No ball is made, so the editor's point is all the rig can follow.
    rig->SetEditorHost(editor);
    host->state = StageTestRun::State::Uninitialized;  // the game's state plays no part
    InitializeRig(rig);

    ASSERT_EQ(editor->made.size(), 1u);
    EXPECT_EQ(editor->made[0], rig->GameCamera());
    EXPECT_FLOAT_EQ(rig->GameCamera()->farClipPlane, TemplateFarClip(ThemeId::Computer));  // no quality factor
    EXPECT_EQ(CameraController::GameSceneCamera(), nullptr);  // glows see no game camera in the editor
    ExpectNear(rig->transform()->Position(), *editor->followed + rig->cameraOffset);

    editor->followed = Vector3(9, 0, 0);
    run.Step();
    ExpectNear(rig->transform()->Position(), *editor->followed + rig->cameraOffset);

    // Once the editor is gone the rig stays where it is.
    const Vector3 last = rig->transform()->Position();
    world.DestroyImmediate(editor->gameObject());
    run.Step();
    ExpectNear(rig->transform()->Position(), last);
}

TEST_F(CameraControllerTest, GlideReachesItsOffsetsFasterThanLinearlyAndExactlyAtItsEnd) {
    MakeBall();
    CameraController* rig = MakeRig();
    const Vector3 from = rig->CurrentCameraOffset();
    const Vector3 to(-3, 2, -3);
    const Vector3 look(0.5f, 0.5f, 0);
    run.Step();  // a frame time for the glide's first step
    rig->CameraLerpPos(to, look, 1.0f);
    // CameraLerpPos makes the first step itself, so 29 more frames give 30 steps of 1/60 s.
    run.RunFrames(29);  // 0.5 s of steps
    const float linearHalf = (from.x + to.x) * 0.5f;
    EXPECT_GT(rig->CurrentCameraOffset().x, linearHalf);  // from -7 towards -3: past the midpoint
    EXPECT_TRUE(rig->IsGliding());
    // Brings the glide to 62 steps where 1 s needs 60; the spare ones absorb rounding in the
    // summed frame times. The end values are then compared exactly, so ending merely close to them
    // would fail.
    run.RunFrames(32);
    EXPECT_EQ(rig->CurrentCameraOffset(), to);
    EXPECT_EQ(rig->CurrentBallPosOffset(), look);
    EXPECT_FALSE(rig->IsGliding());
}

TEST_F(CameraControllerTest, ANewGlideStartsFromTheOffsetsReachedAndReplacesTheRunningOne) {
    MakeBall();
    CameraController* rig = MakeRig();
    run.Step();
    const Vector3 a(-3, 2, -3), b(-4, 5, -4);
    rig->CameraLerpPos(a, Vector3(0.5f, 0.5f, 0), 5.0f);
    run.RunFrames(60);  // 1 s of the 5 s glide
    const Vector3 reached = rig->CurrentCameraOffset();
    // Makes sure the first glide is still under way, or there would be nothing to replace.
    ASSERT_NE(reached, a);

    rig->CameraLerpPos(b, Vector3::Zero(), 10.0f);
    // The first step of the new glide moves a tiny bit from where the first one stood.
    EXPECT_LT(Vector3::Distance(rig->CurrentCameraOffset(), reached), 0.01f);
    run.RunFrames(10 * 60 + 2);
    EXPECT_EQ(rig->CurrentCameraOffset(), b);  // not pulled back towards a
    EXPECT_EQ(rig->CurrentBallPosOffset(), Vector3::Zero());
}

TEST_F(CameraControllerTest, GlideWithoutDurationArrivesAtOnceAndAPausedGlideWaits) {
    MakeBall();
    CameraController* rig = MakeRig();
    run.Step();
    for (float time : {0.0f, -2.0f}) {
        // The x value differs between the passes, so the second cannot succeed on the offsets left
        // by the first. No frame runs before the checks: the arrival happens within the call.
        const Vector3 target(time, 1, 1);
        rig->CameraLerpPos(target, target, time);
        EXPECT_EQ(rig->CurrentCameraOffset(), target);
        EXPECT_FALSE(rig->IsGliding());
    }

    const Vector3 start = rig->CurrentCameraOffset();
    engine::Time::SetTimeScale(0.0f);
    // A frame at time scale 0 makes the frame time zero before the glide starts, as its first step
    // is taken inside the call and would otherwise still move.
    run.Step();
    rig->CameraLerpPos(Vector3(-3, 2, -3), Vector3::Zero(), 1.0f);
    // Two seconds of frames, twice the glide's length, so a glide that ignored the time scale
    // would have ended.
    run.RunFrames(120);
    EXPECT_EQ(rig->CurrentCameraOffset(), start);
    engine::Time::SetTimeScale(1.0f);
    run.RunFrames(62);
    EXPECT_EQ(rig->CurrentCameraOffset(), Vector3(-3, 2, -3));
}

}  // namespace

}  // namespace tilehop
