/*
 * Checks easing curves, then tweens of position, rotation, scale, plain values and colours, by
 * stepping a real World and reading the results back. A tween is started through Tweens, advances
 * as Frames steps the world, and is followed through its handle, its completion callback and the
 * count on its object.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct TweenTest : ::testing::Test {
    World w;
    GameObject* obj = nullptr;
    void SetUp() override { obj = w.CreateGameObject("wheel"); }
    // The time scale is static and outlives the World, so a test that left it at 0 would stall the
    // game-time tweens of the next one.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void Frames(int n) {
        // Steps of 0.1 s make ten frames one second, which the durations in the tests rely on.
        for (int i = 0; i < n; ++i) w.Step(0.1);
    }
    // Goes through obj on each call, so it must not be used once a test has destroyed the object
    // and set obj to null.
    Transform& T() { return *obj->transform(); }
};

}  // namespace

TEST(EaseTest, CurvesRunFromZeroToOne) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // At 0.5 EaseOut gives 1 - 0.5³ = 0.875. Times outside 0 to 1 are clamped: -1 gives 0 and 2
    // gives 1.
    const Case cases[] = {{Ease::Linear, 0.25f, 0.25f}, {Ease::EaseOut, 0.5f, 0.875f}, {Ease::EaseOut, 0, 0},
                          {Ease::EaseOut, 1, 1},        {Ease::Linear, -1, 0},         {Ease::EaseOut, 2, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Evaluate(c.ease, c.t), c.value) << static_cast<int>(c.ease) << " " << c.t;
}

TEST_F(TweenTest, MoveAppliesTheStartAtOnceAndTheEndOnTimeWithOneCallback) {
    T().SetLocalPosition({1, 0, 0});
    int done = 0;
    TweenHandle h = Tweens::MoveLocal(T(), {3, 0, 0}, 1.0f, {.onComplete = [&] { ++done; }});
    EXPECT_TRUE(Tweens::IsRunning(h));
    EXPECT_EQ(T().LocalPosition().x, 1.0f);
    Frames(5);
    EXPECT_NEAR(T().LocalPosition().x, 2.0f, 1e-4f) << "half way after 0.5 s, linear";
    // Nine frames are 0.9 s of the 1 s, so the callback must still be pending; the tenth frame
    // ends the tween.
    Frames(4);
    EXPECT_EQ(done, 0);
    Frames(1);
    EXPECT_EQ(T().LocalPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tweens::IsRunning(h));
    Frames(3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Tweens::Count(*obj), 0);
}

TEST_F(TweenTest, RotationTurnsBeyondAFullCircleOrTakesTheShortestArc) {
    struct Case {
        RotateMode mode;
        float halfway;  // local Euler z read back after 2 of 4 s
    };
    // From 0 to -360 - 30: beyond 360 passes -195 (read 165); the shortest arc to 330 passes 345.
    const Case cases[] = {{RotateMode::EulerLinear, 165.0f}, {RotateMode::Shortest, 345.0f}};
    for (const Case& c : cases) {
        T().SetLocalEulerAngles({0, 0, 0});
        Tweens::RotateLocal(T(), {0, 0, -390}, 4.0f, c.mode);
        Frames(20);
        EXPECT_NEAR(T().LocalEulerAngles().z, c.halfway, 0.05f) << static_cast<int>(c.mode);
        Frames(20);
        // Both modes end on the same angle, since -390 + 2 × 360 = 330; only the way there
        // differs.
        EXPECT_NEAR(T().LocalEulerAngles().z, 330.0f, 0.05f);
    }
    // Eased, the wheel is past half its way at half the time.
    T().SetLocalEulerAngles({0, 0, 0});
    Tweens::RotateLocal(T(), {0, 0, -400}, 4.0f, RotateMode::EulerLinear, {.ease = Ease::EaseOut});
    Frames(20);
    EXPECT_NEAR(T().LocalEulerAngles().z, 360.0f - 350.0f, 0.05f) << "-400 × 0.875 = -350";
}

TEST_F(TweenTest, GameTimeTweensStallAtTimeScaleZeroRealTimeOnesGoOn) {
    float game = 0, real = 0;
    Tweens::Value(*obj, 0, 10, 1.0f, [&](float v) { game = v; });
    Tweens::Value(*obj, 0, 10, 1.0f, [&](float v) { real = v; }, {.clock = TweenClock::Real});
    // The scale drops to 0 after both tweens have started. Five frames then bring the real-time
    // one to 10 × 0.5 = 5 and leave the other at 0.
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(game, 0.0f);
    EXPECT_NEAR(real, 5.0f, 1e-3f);
    Time::SetTimeScale(1.0f);
    Frames(10);
    EXPECT_EQ(game, 10.0f);
    EXPECT_EQ(real, 10.0f);
}

TEST_F(TweenTest, KilledDeactivatedAndInstantTweens) {
    int done = 0;
    auto count = [&] { ++done; };
    // Killed where it is: no callback.
    TweenHandle h = Tweens::Scale(T(), {3, 3, 3}, 1.0f, {.onComplete = count});
    Frames(5);
    Tweens::Kill(h);
    Frames(10);
    // Half of the way from 1 to 3 was done when the tween was killed, and the ten frames since
    // must not have moved it.
    EXPECT_NEAR(T().LocalScale().x, 2.0f, 1e-4f);
    EXPECT_EQ(done, 0);
    // Killed to its end: end value and callback.
    h = Tweens::Move(T(), {0, 5, 0}, 1.0f, {.onComplete = count});
    // No frame runs before the checks, so the end value and the callback must come from within
    // Kill itself.
    Tweens::Kill(h, true);
    EXPECT_EQ(T().Position(), (Vector3{0, 5, 0}));
    EXPECT_EQ(done, 1);
    // A zero duration finishes at once.
    Color tint;
    Tweens::Colour(*obj, Color::Black(), Color::Red(), 0.0f, [&](const Color& c) { tint = c; }, {.onComplete = count});
    EXPECT_EQ(tint, Color::Red());
    EXPECT_EQ(done, 2);
    // Colour over time, then the object deactivated: the tween ends silently.
    h = Tweens::Colour(*obj, Color::Black(), Color::White(), 1.0f, [&](const Color& c) { tint = c; },
                       {.onComplete = count});
    Frames(5);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    obj->SetActive(false);
    Frames(10);
    EXPECT_FALSE(Tweens::IsRunning(h));
    EXPECT_EQ(done, 2);
    EXPECT_NEAR(tint.r, 0.5f, 1e-4f);
    // An inactive object starts none (the routine is refused and logged).
    EXPECT_FALSE(Tweens::MoveLocal(T(), {9, 9, 9}, 1.0f));
    obj->SetActive(true);
    // KillAll and a destroyed object.
    Tweens::MoveLocal(T(), {1, 1, 1}, 1.0f);
    h = Tweens::Scale(T(), {1, 1, 1}, 1.0f);
    EXPECT_EQ(Tweens::Count(*obj), 2);
    Tweens::KillAll(*obj);
    EXPECT_EQ(Tweens::Count(*obj), 0);
    h = Tweens::Scale(T(), {4, 4, 4}, 1.0f);
    w.DestroyImmediate(obj);
    obj = nullptr;
    EXPECT_FALSE(Tweens::IsRunning(h));
    // Steps on after the destruction, so that a tween still running would show up by touching the
    // dead transform.
    Frames(2);
}
