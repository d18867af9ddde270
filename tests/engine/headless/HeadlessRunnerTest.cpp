/*
 * Drives a world frame by frame without a window and checks the clock and the scripted input
 * against exact frame numbers. Input is scripted before the frames run; a component then records
 * what it sees in each Update, and the test compares the records afterwards. Frames count from 1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct Sample {
    int64_t frame;
    float time;
    bool jumpDown, jumpHeld, backDown, escDown, escHeld, escUp;
    Vector2 pointer;
};

class InputRecorder : public Component {
    ENGINE_COMPONENT(InputRecorder)
  public:
    std::vector<Sample> samples;

  protected:
    void Update() override {
        // Input is sampled inside Update, because the down and up flags hold for a single frame
        // and would be gone after the run.
        samples.push_back({Time::FrameCount(), Time::GameTime(), Input::GetButtonDown("jump"), Input::GetButton("jump"),
                           Input::GetButtonDown("back"), Input::GetKeyDown(Key::Escape), Input::GetKey(Key::Escape),
                           Input::GetKeyUp(Key::Escape), Input::PointerPosition()});
    }
};

}  // namespace

TEST(HeadlessRunnerTest, ScriptedInputByFrameAndTime) {
    World w;
    HeadlessRunner run(w, 1.0 / 64);
    auto* rec = w.CreateGameObject("rec")->AddComponent<InputRecorder>();
    run.Script().TapAtTime(0.1);  // frame 7 is the first with t >= 0.1 (7/64 = 0.109)
    run.Script().BackAtFrame(3);
    // Held for two frames from frame 4: down in 4, still held in 5, up in 6.
    run.Script().KeyAtFrame(Key::Escape, 4, 2);
    run.Script().PointerAtFrame(2, {640, 10});
    run.RunFrames(9);
    // Start runs in frame 1 before the first Update, so samples begin at frame 1.
    ASSERT_EQ(rec->samples.size(), 9u);
    // Frame 1 is stored at index 0.
    const auto at = [&](int frame) { return rec->samples[frame - 1]; };
    EXPECT_TRUE(at(3).backDown);
    EXPECT_FALSE(at(4).backDown);
    EXPECT_TRUE(at(4).escDown && at(4).escHeld);
    EXPECT_TRUE(!at(5).escDown && at(5).escHeld);
    EXPECT_TRUE(at(6).escUp && !at(6).escHeld);
    EXPECT_EQ(at(1).pointer, (Vector2{0, 0}));
    // The pointer stays where frame 2 put it until something moves it again.
    EXPECT_EQ(at(9).pointer, (Vector2{640, 10}));
    for (int f = 1; f <= 9; ++f) {
        EXPECT_EQ(at(f).jumpDown, f == 7) << f;
        EXPECT_EQ(at(f).jumpHeld, f == 7) << f;
    }
    EXPECT_EQ(run.Backend().RenderedFrames(), 9);
}

TEST(HeadlessRunnerTest, FixedStepsRunForSecondsOrUntilAPredicate) {
    World w;
    HeadlessRunner run(w, 1.0 / 47);
    EXPECT_TRUE(run.RunSeconds(1.0));
    EXPECT_EQ(Time::FrameCount(), 47);
    // Compared with a tolerance, since 1/47 has no exact binary form and the sum of 47 steps
    // carries rounding.
    EXPECT_NEAR(Time::TimeAsDouble(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), static_cast<float>(1.0 / 47));
    EXPECT_TRUE(run.RunUntil([] { return Time::FrameCount() == 50; }));
    // With a scale of 0 game time stays at 50/47, while the frame count and real time go on to 53
    // frames.
    Time::SetTimeScale(0.0f);
    run.RunFrames(3);
    EXPECT_EQ(Time::FrameCount(), 53);
    EXPECT_NEAR(Time::TimeAsDouble(), 50.0 / 47, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_NEAR(Time::RealtimeAsDouble(), 53.0 / 47, 1e-9);
    EXPECT_FALSE(run.RunSeconds(1.0, 10));  // frozen: gives up after 10 frames
    w.Quit();
    // After Quit the world runs no further frame, and Step reports that with false.
    EXPECT_FALSE(run.Step());
}
