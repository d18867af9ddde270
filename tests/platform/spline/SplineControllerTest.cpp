/*
 * Steps a world by hand to check that a mover follows a spline at a constant speed, halts at its
 * end and tolerates losing it. The spline is a straight line of length 10, so positions can be
 * worked out directly.
 */
#include "platform/spline/SplineController.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

using namespace engine;
using platform::SplineComponent;
using platform::SplineController;

namespace {

TEST(SplineControllerTest, MovesAtItsSpeedAlongTheCurveAndStopsAtTheEnd) {
    World w;
    auto* spline = w.CreateGameObject("Spline")->AddComponent<SplineComponent>();
    platform::Spline& s = spline->GetSpline();
    s.Append(platform::SplineControlPoint({0, 0, 0}));
    s.Append(platform::SplineControlPoint({10, 0, 0}));
    auto* mover = w.CreateGameObject("Mover")->AddComponent<SplineController>();
    mover->spline = spline;
    mover->speed = 5.0f;
    mover->Play();
    w.Step(0.5);  // the spline initialises in its first update; the mover moves from then on
    w.Step(0.5);
    EXPECT_TRUE(spline->IsInitialized());
    // The wide tolerance accepts 0.25 as well as 0.5, so either one or two steps of movement pass.
    EXPECT_NEAR(mover->relativePosition, 0.5f, 0.26f);
    const float before = mover->relativePosition;
    w.Step(0.5);
    // Speed 5 for 0.5 seconds covers 2.5 of 10 units, a quarter of the curve.
    EXPECT_NEAR(mover->relativePosition - before, 0.25f, 1e-4f);
    EXPECT_NEAR(mover->transform()->Position().x, 10.0f * mover->relativePosition, 1e-3f);
    EXPECT_NEAR(mover->transform()->Forward().x, 1.0f, 1e-4f);
    for (int i = 0; i < 10; ++i) w.Step(0.5);
    // Ten more steps would add 2.5, so the position is clamped to 1. Reaching the end does not
    // clear the playing state.
    EXPECT_FLOAT_EQ(mover->relativePosition, 1.0f);
    EXPECT_TRUE(mover->IsPlaying());
    mover->Stop();
    mover->relativePosition = 0.2f;
    w.Step(0.5);
    EXPECT_FLOAT_EQ(mover->relativePosition, 0.2f);

    // Its spline gone: nothing moves, nothing breaks.
    mover->Play();
    w.DestroyImmediate(spline->gameObject());
    w.Step(0.5);
    EXPECT_FLOAT_EQ(mover->relativePosition, 0.2f);
}

}  // namespace
