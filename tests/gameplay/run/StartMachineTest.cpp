/*
 * Checks how the machines at both ends of a track bring the ball in and take it out, and how an
 * object is shown by its distance to the ball. The machine tests mostly stage ball, camera rig and
 * machines first and then fire the host's events by hand: onInitialized sends the start machine in
 * full, onBallFinished sends the end machine in empty. Events in the animation clips then act on
 * particles, ball and host, which the tests watch while stepping frames. Clip times are measured
 * in game time with a slack of two frames, since changes only show at whole frames.
 */
#include "gameplay/run/StartMachine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CameraControllerTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/run/CheckBallDistance.h"
#include "gameplay/run/StartMachineAnimationController.h"
#include "gameplay/run/StartMachineController.h"

namespace tilehop {

namespace {

using engine::Quaternion;
using engine::Vector3;

// The length of one frame of the run in seconds, used as the unit of slack in the time checks.
constexpr float kFrame = 1.0f / 60.0f;

// Adds a machine controller to the stage. SetUp() makes no machines yet: these come with
// controller->Initialize(), which most tests reach through Stage().
class StartMachineTest : public StageFixture {
  protected:
    StartMachineController* controller = nullptr;

    void SetUp() override {
        StageFixture::SetUp();
        // Start and end differ in both index and height, so a machine put on the wrong cell cannot
        // pass the position checks.
        host->levelData.startPosition = Position(2, 1, 0);
        host->levelData.endPosition = Position(12, 3, 0);
        controller = world.CreateGameObject("Start Machine Controller")->AddComponent<StartMachineController>();
        host->machines = controller;
    }

    // Null before the controller is initialised and again after ReInitForRestart(). A restart
    // makes new machines, so ask again instead of keeping the pointer.
    StartMachine* Start() const { return controller->_startMachine(); }
    StartMachine* End() const { return controller->_endMachine(); }
    static engine::Animator* AnimatorOf(StartMachine* m) { return m->animator.Get(); }
    static int Count(const std::vector<std::string>& log, const std::string& s) {
        return static_cast<int>(std::count(log.begin(), log.end(), s));
    }

    // Ball, rig with its theme camera, machines, run initialised.
    void Stage() {
        MakeBall({2, 1, 0});
        InitializeRig(MakeRig());
        controller->Initialize(false);
        ASSERT_NE(Start(), nullptr);
        ASSERT_NE(End(), nullptr);
        // Only the state is set; onInitialized is not fired. Each test fires it when it is ready,
        // so that it can note the time or set up the camera first.
        host->state = StageTestRun::State::Initialized;
    }

    // Runs frames until the predicate holds; the game time of that frame (NAN if never).
    float RunUntilTime(const std::function<bool()>& done, int maxFrames = 2000) {
        // NAN fails each comparison it takes part in, so an event that never comes fails the
        // checks on its time. The default of 2000 frames is about 33 s, well beyond the latest
        // awaited time of 7.5 s.
        return run.RunUntil(done, maxFrames) ? engine::Time::GameTime() : NAN;
    }
};

TEST_F(StartMachineTest, MachinesStandOnTheStartAndEndCellsAndRestartsMakeNewOnesWithoutNewListeners) {
    Stage();
    EXPECT_EQ(Start()->transform()->Position(), Vector3(2, 1, 0));
    EXPECT_EQ(End()->transform()->Position(), Vector3(12, 3, 0));
    EXPECT_EQ(Start()->transform()->Parent(), controller->transform());
    EXPECT_EQ(Start()->transform()->LocalScale(), Vector3::One());
    ASSERT_NE(controller->EndMachineSpawnPointTransform(), nullptr);
    EXPECT_EQ(controller->endMachineSpawnPoint(), End()->spawnPoint->Position());
    // Makes sure that the spawn point is a place of its own, as the check above would also hold if
    // it lay at the machine's origin.
    EXPECT_NE(controller->endMachineSpawnPoint(), End()->transform()->Position());
    ASSERT_NE(AnimatorOf(Start()), nullptr);
    // The animator needs a frame before it reports its first state.
    run.Step();
    EXPECT_TRUE(AnimatorOf(Start())->IsInState("waiting"));

    engine::Handle<StartMachine> oldStart = Start();
    engine::Handle<StartMachine> oldEnd = End();
    controller->ReInitForRestart();
    // The controller lets go of its machines at once, while the objects themselves are checked
    // only after the next frame. Handles are used because they read false once the object is gone.
    EXPECT_EQ(Start(), nullptr);
    run.Step();
    EXPECT_FALSE(oldStart);
    EXPECT_FALSE(oldEnd);

    controller->Initialize(true);
    ASSERT_NE(Start(), nullptr);
    host->onInitialized.Invoke();
    host->onBallFinished.Invoke();
    // The first Initialize() already attached the listeners. Had the restart attached them again,
    // each trigger would be logged twice.
    EXPECT_EQ(Count(AnimatorOf(Start())->TriggerLog(), "full"), 1);
    EXPECT_EQ(Count(AnimatorOf(End())->TriggerLog(), "empty"), 1);
    EXPECT_EQ(Count(AnimatorOf(End())->TriggerLog(), "full"), 0);
}

TEST_F(StartMachineTest, FullClipShootsThenDropsTheBallOnGameTimeAndTheNextTapStartsTheRun) {
    Stage();
    engine::ParticleSystem* splash = Start()->splashParticle.Get();
    ASSERT_NE(splash, nullptr);
    // Taken before the event, in the same frame, so all clip times count from the moment the
    // machine is sent in.
    const float t0 = engine::Time::GameTime();
    host->onInitialized.Invoke();
    // The 50 s glide towards the machine has only begun.
    EXPECT_LT(Vector3::Distance(host->rig->CurrentCameraOffset(), host->rig->cameraIntroOffset), 0.01f);
    EXPECT_TRUE(host->rig->IsGliding());

    // One second in, the game is paused for ten seconds of frames: nothing fires meanwhile.
    run.RunFrames(60);
    // Time scale 0 stops game time while frames go on. A clip running on real time would reach its
    // shot at 1.8 s and its drop at 2.0 s during these 600 frames.
    engine::Time::SetTimeScale(0.0f);
    run.RunFrames(600);
    EXPECT_EQ(splash->PlayCount(), 0);
    EXPECT_TRUE(host->dropCalls.empty());
    engine::Time::SetTimeScale(1.0f);

    const float shot = RunUntilTime([&] { return splash->PlayCount() > 0; });
    const float dropped = RunUntilTime([&] { return !host->dropCalls.empty(); });
    // The trigger is taken in the frame after it was set.
    EXPECT_GE(shot - t0, 1.8f - 1e-3f);
    // The window runs from 1.8 s to about 1.834 s: two frames of 1/60 s plus a millisecond for
    // rounding. The paused frames do not count, as game time stood still.
    EXPECT_LE(shot - t0, 1.8f + 2 * kFrame + 1e-3f);
    EXPECT_GE(dropped - t0, 2.0f - 1e-3f);
    EXPECT_LE(dropped - t0, 2.0f + 2 * kFrame + 1e-3f);
    EXPECT_EQ(host->state, StageTestRun::State::BallAppeared);
    EXPECT_EQ(splash->PlayCount(), 1);

    // Five more seconds show that the clip drops the ball once and does not repeat.
    run.RunFrames(300);
    EXPECT_EQ(host->dropCalls.size(), 1u);
    host->Tap();
    EXPECT_EQ(host->state, StageTestRun::State::Playing);
}

TEST_F(StartMachineTest, ATapDuringTheDropShowsTheBallAtOnceAndTheClipDropsNothingMore) {
    Stage();
    Ball* ball = host->GetBall();
    host->onInitialized.Invoke();
    // One second in lies before the shot at 1.8 s and the drop at 2.0 s, so the tap comes before
    // the clip has done either.
    run.RunFrames(60);

    const float tapTime = engine::Time::GameTime();
    host->Tap();
    EXPECT_TRUE(ball->SkippedIntro());
    EXPECT_EQ(host->state, StageTestRun::State::BallAppeared);
    ASSERT_EQ(host->appearTimes.size(), 1u);
    // Exact equality holds because no frame passes between reading the time and the tap: the ball
    // has to appear within the call itself.
    EXPECT_EQ(host->appearTimes[0], tapTime);
    EXPECT_EQ(Count(AnimatorOf(Start())->TriggerLog(), "skipIntro"), 1);

    // Goes on to about five seconds after the start, well past the times at which the full clip
    // would have shot and dropped the ball.
    run.RunFrames(4 * 60);
    EXPECT_FALSE(AnimatorOf(Start())->IsInState("full"));
    EXPECT_EQ(Start()->splashParticle->PlayCount(), 0);
    EXPECT_EQ(host->dropCalls.size(), 1u);  // only the tap's
    EXPECT_EQ(host->state, StageTestRun::State::BallAppeared);

    host->Tap();
    EXPECT_EQ(host->state, StageTestRun::State::Playing);
}

TEST_F(StartMachineTest, EndMachineSucksTheBallInAtItsKeyTimesAndGoesOutEmpty) {
    Stage();
    Ball* ball = host->GetBall();
    // Skipping the intro gets the ball moving without waiting for a drop. It has to be moving
    // first, or its stop at 1.2 s could not be told from never having moved.
    ball->SkipIntro();  // the ball moves along the track
    ASSERT_TRUE(ball->BallMove());
    host->state = StageTestRun::State::FinishedSuccess;
    engine::ParticleSystem* suck = End()->suckInParticle.Get();
    ASSERT_NE(suck, nullptr);

    const float t0 = engine::Time::GameTime();
    host->onBallFinished.Invoke();
    // The finish concerns the end machine alone; the start machine must not get the trigger.
    EXPECT_EQ(Count(AnimatorOf(Start())->TriggerLog(), "empty"), 0);
    // The three waits follow the order of the clip, 1.0 s, 1.2 s and 7.5 s, because each goes on
    // from the frame where the last one ended.
    const float sucking = RunUntilTime([&] { return suck->IsPlaying(); });
    EXPECT_NEAR(sucking - t0, 1.0f, 2 * kFrame + 1e-3f);
    const float takenIn = RunUntilTime([&] { return !ball->BallMove(); });
    EXPECT_NEAR(takenIn - t0, 1.2f, 2 * kFrame + 1e-3f);
    const float stopped = RunUntilTime([&] { return !suck->IsPlaying(); });
    EXPECT_NEAR(stopped - t0, 7.5f, 2 * kFrame + 1e-3f);
    // The 20 s glide towards the machine is still under way.
    EXPECT_TRUE(host->rig->IsGliding());
    // About 7.5 s into a glide of 20 s, the offset has visibly left its intro value but has not
    // arrived.
    EXPECT_GT(host->rig->CurrentCameraOffset().x, host->rig->cameraIntroOffset.x);

    End()->GoOutEmpty();
    run.RunFrames(2);
    EXPECT_TRUE(AnimatorOf(End())->IsInState("emptyOut"));
}

TEST_F(StartMachineTest, TurnsTowardsTheCameraByYawOnlyInAboutTwoSecondsAndRestartsTheTurn) {
    Stage();
    StartMachine* m = Start();
    m->rotationOffset = 10.0f;
    // The camera stands above the machine and behind it.
    host->rig->transform()->SetPosition(Vector3(2 - 5, 1 + 8, -5));
    // The camera looks along its default direction, not at the machine, so the expected yaw can
    // only come from where it stands.
    host->rig->transform()->SetRotation(Quaternion::Identity());
    host->state = StageTestRun::State::Uninitialized;  // the rig stays where it was put

    m->ComeInFull();
    run.RunFrames(60);
    // One second is about half of the turn, and the timer is expected close to 0.5 by then.
    EXPECT_GT(m->Timer(), 0.45f);
    m->ComeInFull();  // a second coming-in restarts the turn
    EXPECT_LT(m->Timer(), 0.01f);
    // Two seconds are 120 frames; one more lets the turn finish. Without the restart it would have
    // ended after about half of them.
    run.RunFrames(121);
    EXPECT_FALSE(m->IsTurning());
    const Vector3 e = m->transform()->EulerAngles();
    // Seen from the machine the camera is at (-5, 8, -5). Leaving out the height, that direction
    // has a yaw of 225 degrees, and rotationOffset adds 10.
    EXPECT_NEAR(e.y, 225.0f + 10.0f, 1e-3f);
    // Angles can come back just below 360. Shifting by 180 folds them around zero: 359.9999
    // becomes -0.0001, which passes as no tilt.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
}

TEST_F(StartMachineTest, AnimationEventsReachTheMachineAndTheFurtherTarget) {
    Stage();
    int fortyogas = 0;
    // The event is static and outlives the test, while the listener counts into a local variable.
    // It therefore has to be removed before the test ends.
    auto token = StartMachineAnimationController::onFortyogas.Add([&] { ++fortyogas; });
    auto* other = Start()->GetComponent<StartMachineAnimationController>();
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->OnAnimationEvent("Fortyog"));
    EXPECT_EQ(fortyogas, 1);
    StartMachineAnimationController::onFortyogas.Remove(token);

    EXPECT_TRUE(Start()->OnAnimationEvent("Suckin"));
    EXPECT_TRUE(Start()->suckInParticle->IsPlaying());
    EXPECT_TRUE(Start()->OnAnimationEvent("StopSuckin"));
    EXPECT_FALSE(Start()->suckInParticle->IsPlaying());
    // The result tells whether this component knows the event. "Fortyog" belongs to the animation
    // controller on the same object, so the machine turns it down like an unknown name.
    EXPECT_FALSE(Start()->OnAnimationEvent("Fortyog"));
    EXPECT_FALSE(Start()->OnAnimationEvent("Unknown"));
}

TEST_F(StartMachineTest, WithoutAMachineATapStillMakesTheBallSkipItsIntro) {
    // Must be replaced before Initialize(), which makes the machines from it. Stage() is no use
    // here because it insists on both machines.
    controller->machinePrefab = engine::TemplateRef("Prefabs/StartMachine/Missing");
    Ball* ball = MakeBall();
    controller->Initialize(false);
    EXPECT_EQ(Start(), nullptr);
    host->state = StageTestRun::State::Initialized;
    host->onInitialized.Invoke();  // nothing comes in
    host->Tap();
    // The ball's intro must not depend on a machine being there, or the run could never get past
    // this state.
    EXPECT_TRUE(ball->SkippedIntro());
    EXPECT_EQ(host->state, StageTestRun::State::BallAppeared);
}

class CheckBallDistanceTest : public StageFixture {
  protected:
    // Makes a sign with a CheckBallDistance that controls a child object, and returns that child
    // through the parameter.
    CheckBallDistance* Make(engine::GameObject*& shown) {
        engine::GameObject* go = world.CreateGameObject("Sign");
        // The sign stays inactive until obj is set, so that the component finds its object when it
        // comes to life and can hide it straight away.
        go->SetActive(false);
        shown = world.CreateGameObject("Shown");
        shown->transform()->SetParent(go->transform(), false);
        auto* check = go->AddComponent<CheckBallDistance>();
        check->obj = shown;
        go->SetActive(true);
        return check;
    }
};

TEST_F(CheckBallDistanceTest, ShowsTheObjectWithinTheDistanceInclusiveOnceTheBallIsKnown) {
    engine::GameObject* shown = nullptr;
    CheckBallDistance* check = Make(shown);
    EXPECT_FALSE(shown->ActiveSelf());  // hidden at creation
    EXPECT_TRUE(check->WaitingForBall());
    run.RunFrames(3);
    EXPECT_FALSE(shown->ActiveSelf());  // no ball yet

    Ball* ball = MakeBall();
    struct Case {
        float x;
        bool visible;
    };
    // The sign stands at the origin, so x is the distance. 30.0 still shows the object and 30.01
    // hides it; the later cases bring it back and hide it again, so the check has to go on in both
    // directions.
    for (const Case& c :
         {Case{29.99f, true}, Case{30.0f, true}, Case{30.01f, false}, Case{5.0f, true}, Case{100.0f, false}}) {
        ball->transform()->SetPosition(Vector3(c.x, 0, 0));
        run.Step();
        EXPECT_EQ(shown->ActiveSelf(), c.visible) << c.x;
    }
    EXPECT_FALSE(check->WaitingForBall());

    // The ball of a restarted run replaces the old one.
    world.DestroyImmediate(ball->gameObject());
    // A frame without any ball: the component must cope with its known ball being gone and keep
    // the object hidden.
    run.Step();
    EXPECT_FALSE(shown->ActiveSelf());
    Ball* next = MakeBall();
    next->transform()->SetPosition(Vector3(1, 0, 0));
    run.Step();
    EXPECT_TRUE(shown->ActiveSelf());
    // Showing the object is not enough; the component has to hold the transform of the new ball,
    // found again without being told.
    EXPECT_EQ(check->KnownBall(), next->transform());
}

}  // namespace

}  // namespace tilehop
