/*
 * Moves objects and draws lines along straight splines, where a position between 0 and 1 turns
 * into a world position by a simple multiplication. Each test fills in its component while the
 * object is inactive, activates it and then counts frames of 1/60 s. The splines need an update of
 * their own before they can be used, so the components under test wait for them, and the expected
 * frame numbers include that wait.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "DecorTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "platform/spline/SplineComponent.h"
#include "platform/spline/SplineController.h"
#include "visuals/decor/CurvyLineRenderer.h"
#include "visuals/decor/MoveCurvyController.h"
#include "visuals/decor/MoveOnCurvySpline.h"

namespace tilehop {

namespace {

// Builds splines and movers whose state can be read from outside. A mover counts as shown when its
// first child is active, since the controller hides that child and not the mover itself.
class SplineMoversTest : public DecorTest {
  protected:
    // A straight spline of `length` along x at height y.
    platform::SplineComponent* Straight(float length, float y = 0.0f) {
        auto* s = world.CreateGameObject("Spline")->AddComponent<platform::SplineComponent>();
        s->GetSpline().Append(platform::SplineControlPoint({0, y, 0}));
        s->GetSpline().Append(platform::SplineControlPoint({length, y, 0}));
        return s;
    }
    // The Visible child must stay the first one, because Shown looks at child 0.
    platform::SplineController* Mover(const char* name) {
        engine::GameObject* go = world.CreateGameObject(name);
        world.CreateGameObject("Visible")->transform()->SetParent(go->transform());
        return go->AddComponent<platform::SplineController>();
    }
    static bool Shown(const platform::SplineController* c) {
        return c->transform()->GetChild(0)->gameObject()->ActiveSelf();
    }
};

// Three movers share three splines, one of them short. Fixed ranges give a delay of 1 s and a
// speed of 30, so the short spline of 30 units is done in 60 frames, while those of 900 units take
// 30 s and stay in use throughout.
TEST_F(SplineMoversTest, MoversStartOnePerFrameAndAFinishedOneFreesItsSpline) {
    engine::GameObject* go = world.CreateGameObject("Movers");
    go->SetActive(false);
    auto* movers = go->AddComponent<MoveCurvyController>();
    movers->randomStart = {1.0f, 1.0f};
    movers->randomSpeed = {30.0f, 30.0f};
    std::vector<platform::SplineController*> controllers;
    for (const char* name : {"A", "B", "C"}) {
        controllers.push_back(Mover(name));
        movers->curvyControllers.emplace_back(controllers.back());
    }
    movers->splines = {Straight(30.0f), Straight(900.0f, 5.0f), Straight(900.0f, 10.0f)};
    auto* animator = controllers[0]->transform()->GetChild(0)->gameObject()->AddComponent<engine::Animator>();
    go->SetActive(true);

    Step();
    for (auto* c : controllers) EXPECT_FALSE(Shown(c));
    // The splines are ready after their first update; the delay of 1 s runs from then.
    int frame = 1;
    std::vector<int> startedAt;
    while (startedAt.size() < 3 && frame < 120) {
        Step();
        // Notes the current frame once for each newly enabled mover. Two movers starting in the
        // same frame would get the same number and fail the checks for consecutive frames below.
        ++frame;
        while (startedAt.size() < movers->enabledCurvyControllers.size()) startedAt.push_back(frame);
    }
    ASSERT_EQ(startedAt.size(), 3u);
    // One frame for the splines to get ready plus 60 for the delay gives 61, with two frames
    // allowed either way.
    EXPECT_NEAR(startedAt[0], 61, 2);
    EXPECT_EQ(startedAt[1], startedAt[0] + 1);
    EXPECT_EQ(startedAt[2], startedAt[0] + 2);
    EXPECT_EQ(movers->usedSplines.size(), 3u);
    for (auto* c : controllers) {
        EXPECT_TRUE(Shown(c));
        EXPECT_TRUE(c->IsPlaying());
        EXPECT_FLOAT_EQ(c->speed, 30.0f);
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 30.0f);

    // The mover on the 30-unit spline finishes first (one second at 30 units per second).
    platform::SplineController* first = nullptr;
    // Which mover got the short spline is not known beforehand, so the first one to be hidden
    // again is looked up. The 90 frames leave room beyond the 60 it needs.
    for (int i = 0; i < 90 && first == nullptr; ++i) {
        Step();
        for (auto* c : controllers)
            if (!Shown(c)) first = c;
    }
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(movers->usedSplines.size(), 2u);
    EXPECT_EQ(movers->enabledCurvyControllers.size(), 2u);
    // One second later a mover takes the free spline.
    Step(58);
    // The new delay of 60 frames is bracketed: after 58 the spline is still free, after 62 it is
    // taken. The finished mover is the only idle one, so it must be the one that returns.
    EXPECT_EQ(movers->usedSplines.size(), 2u);
    Step(4);
    EXPECT_EQ(movers->usedSplines.size(), 3u);
    EXPECT_TRUE(Shown(first));
}

// One ready spline is not enough to begin, even with a delay of 0 and a single mover that would
// need no more. Once the second spline can update, the mover must start within three frames.
TEST_F(SplineMoversTest, MoversWaitForEverySplineToBeInitialised) {
    engine::GameObject* go = world.CreateGameObject("Movers");
    go->SetActive(false);
    auto* movers = go->AddComponent<MoveCurvyController>();
    movers->randomStart = {0.0f, 0.0f};
    movers->curvyControllers.emplace_back(Mover("A"));
    platform::SplineComponent* late = Straight(10.0f);
    late->SetEnabled(false);  // never updates, so never initialises
    movers->splines = {Straight(10.0f), late};
    go->SetActive(true);
    Step(10);
    EXPECT_FALSE(movers->splineInitalized);
    EXPECT_TRUE(movers->enabledCurvyControllers.empty());
    late->SetEnabled(true);
    Step(3);
    EXPECT_TRUE(movers->splineInitalized);
    EXPECT_EQ(movers->enabledCurvyControllers.size(), 1u);
}

// The objects start 0.01 apart, with object 3 in front. At a speed of 0.6 each advances 0.6 / 60 =
// 0.01 per frame, so neighbours reach the end one frame apart.
TEST_F(SplineMoversTest, RowOnASplineStartsSpacedAndGoesInWaves) {
    platform::SplineComponent* spline = Straight(10.0f);
    engine::GameObject* go = world.CreateGameObject("Row");
    go->SetActive(false);
    auto* row = go->AddComponent<MoveOnCurvySpline>();
    row->splines.emplace_back(spline);
    row->speed = 0.6f;  // 0.01 per frame: the gaps show as frames
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        objects.push_back(world.CreateGameObject("Car"));
        row->objectsToMove.emplace_back(objects.back());
    }
    go->SetActive(true);
    Step();  // Start and the spline's first update
    ASSERT_EQ(row->posOnSpline.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(row->posOnSpline[static_cast<size_t>(i)], 0.01f * static_cast<float>(i));

    Step();  // the first wave: each advances by speed × frame time
    EXPECT_EQ(row->objOut.size(), 4u);
    // Object 3 goes from 0.03 to 0.04, which on a spline of 10 units is x = 0.4.
    EXPECT_NEAR(row->posOnSpline[3], 0.03f + 0.6f / 60.0f, 1e-5f);
    EXPECT_NEAR(objects[3]->transform()->Position().x, 10.0f * row->posOnSpline[3], 1e-3f);
    EXPECT_NEAR(objects[3]->transform()->EulerAngles().y, 90.0f, 1e-3f);  // along +x

    // The last in front reaches the end first; the wave restarts only after object 0 did.
    int frames = 0;
    while (objects[3]->ActiveSelf() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_FALSE(objects[3]->ActiveSelf());
    EXPECT_TRUE(objects[0]->ActiveSelf());
    // Continues with the same frame count, so the limit of 200 covers both waits. Object 0 is the
    // last to arrive, and its arrival must empty objOut and let the next wave begin.
    while (objects[0]->ActiveSelf() && frames < 200) {
        Step();
        ++frames;
    }
    EXPECT_TRUE(row->objOut.empty());
    EXPECT_FALSE(row->objectsActivated);
    Step();
    EXPECT_TRUE(objects[0]->ActiveSelf());
    EXPECT_EQ(row->objOut.size(), 4u);
    // In the frame that starts the new wave object 0 goes back to 0 and also takes its first step,
    // so it is already at 0.01.
    EXPECT_NEAR(row->posOnSpline[0], 0.6f / 60.0f, 1e-5f);

    // Without waiting each starts again at once from its own place.
    row->waitForAll = false;
    row->posOnSpline[2] = 1.0f;
    Step();
    // Back at its starting place of 2 × 0.01 without a step in the same frame; with one it would
    // be at 0.03.
    EXPECT_FLOAT_EQ(row->posOnSpline[2], 0.02f);
}

// The 4.9 segments are cut to four points, but the spacing still uses 4.9: each step is 1 / 4.9,
// about 0.204, so the last point is at 0.612, or x = 4.9 on a spline of 8 units.
TEST_F(SplineMoversTest, LineOnASplineFillsOnePointPerFrameShortOfTheEnd) {
    platform::SplineComponent* spline = Straight(8.0f, 1.0f);
    engine::GameObject* go = world.CreateGameObject("Track Line");
    go->SetActive(false);
    auto* line = go->AddComponent<engine::LineRenderer>();
    auto* curvy = go->AddComponent<CurvyLineRenderer>();
    curvy->createOnRuneTime = true;
    curvy->spline = spline;
    curvy->segments = 4.9f;  // four points
    curvy->heightOffset = -0.3f;
    curvy->lineRenderer = line;
    go->SetActive(true);
    std::vector<int> filled;
    for (int frame = 0; frame < 6; ++frame) {
        Step();
        int n = 0;
        // Counts the points already filled in. The line runs at height 1 - 0.3 = 0.7, so even the
        // point at x = 0 differs from the zero vector of an unfilled one.
        for (const engine::Vector3& p : line->Positions()) n += p == engine::Vector3::Zero() ? 0 : 1;
        filled.push_back(n);
    }
    ASSERT_EQ(line->PositionCount(), 4);
    EXPECT_EQ(filled.back(), 4);
    for (size_t i = 1; i < filled.size(); ++i) EXPECT_LE(filled[i] - filled[i - 1], 1);
    const float step = 1.0f / 4.9f;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(line->GetPosition(i).x, 8.0f * step * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(line->GetPosition(i).y, 0.7f, 1e-5f);
    }
}

// Values below one segment, including a fraction and a negative number, must give no points at
// all. Each of the three lines logs a single warning, although two frames run.
TEST_F(SplineMoversTest, LineWithoutSegmentsLogsAndDrawsNothing) {
    for (float segments : {0.0f, 0.5f, -3.0f}) {
        engine::GameObject* go = world.CreateGameObject("Track Line");
        go->SetActive(false);
        auto* line = go->AddComponent<engine::LineRenderer>();
        auto* curvy = go->AddComponent<CurvyLineRenderer>();
        curvy->createOnRuneTime = true;
        curvy->spline = Straight(8.0f);
        curvy->segments = segments;
        curvy->lineRenderer = line;
        go->SetActive(true);
        Step(2);
        EXPECT_EQ(line->PositionCount(), 0) << segments;
    }
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 3u);
}

}  // namespace

}  // namespace tilehop
