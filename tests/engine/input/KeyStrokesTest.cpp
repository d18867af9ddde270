// The frame's key events in order, the named virtual buttons and axes, fed by the headless script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

struct FrameInput {
    std::string events;  // "+304 +97 -97"
    bool rightDown, rightHeld, rightUp;
    float wheel;
};

// Turns each frame's key events into one string, with + for down, - for up and the numeric key
// code, so that a single comparison covers both the order and the number of events.
class KeyStrokeRecorder : public Component {
    ENGINE_COMPONENT(KeyStrokeRecorder)
  public:
    std::vector<FrameInput> frames;

  protected:
    void Update() override {
        FrameInput f{{},
                     Input::GetButtonDown("RightClick"),
                     Input::GetButton("RightClick"),
                     Input::GetButtonUp("RightClick"),
                     Input::GetAxis("MouseWheel")};
        // The list belongs to the current frame, so it is turned into text here rather than kept
        // for later.
        for (const KeyStroke& e : Input::KeyStrokes()) {
            if (!f.events.empty()) f.events += ' ';
            f.events += (e.down ? '+' : '-') + std::to_string(static_cast<int>(e.key));
        }
        frames.push_back(f);
    }
};

TEST(KeyStrokesTest, EventsKeepTheFrameOrderAndNamedInputsFollowTheirSources) {
    // Input is shared by the whole process, so whatever an earlier test left behind is cleared
    // before the script starts.
    Input::Reset();
    World w;
    HeadlessRunner run(w, 1.0 / 60);
    auto* rec = w.CreateGameObject("rec")->AddComponent<KeyStrokeRecorder>();
    run.Script().KeyDownAtFrame(Key::LeftShift, 2);
    run.Script().KeyDownAtFrame(Key::A, 2);
    run.Script().KeyUpAtFrame(Key::A, 3);
    run.Script().KeyDownAtFrame(Key::A, 4);  // down and up in one frame: two events
    run.Script().KeyUpAtFrame(Key::A, 4);
    // The right mouse button arrives as an ordinary key and also drives "RightClick": down in
    // frame 5, held in 5 and 6, up in 7.
    run.Script().KeyAtFrame(Key::Mouse1, 5, 2);
    run.Script().WheelAtFrame(6, -1.0f);
    run.RunFrames(8);
    ASSERT_EQ(rec->frames.size(), 8u);
    const auto at = [&](int frame) { return rec->frames[static_cast<size_t>(frame - 1)]; };
    EXPECT_EQ(at(1).events, "");
    // The events come in the order they were scripted, 304 for the shift key before 97 for A, not
    // sorted by code.
    EXPECT_EQ(at(2).events, "+304 +97");
    EXPECT_EQ(at(3).events, "-97");
    EXPECT_EQ(at(4).events, "+97 -97");
    EXPECT_EQ(at(5).events, "+324");
    EXPECT_EQ(at(7).events, "-324");
    for (int f = 1; f <= 8; ++f) {
        SCOPED_TRACE(f);
        EXPECT_EQ(at(f).rightDown, f == 5);
        EXPECT_EQ(at(f).rightHeld, f == 5 || f == 6);
        EXPECT_EQ(at(f).rightUp, f == 7);
        // The wheel value lasts for its own frame and is back to 0 in the next.
        EXPECT_EQ(at(f).wheel, f == 6 ? -1.0f : 0.0f);
    }
    // Unknown names read as not pressed and as 0, rather than failing.
    EXPECT_FALSE(Input::GetButtonDown("NoSuchButton"));
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
}

TEST(KeyStrokesTest, AFullFrameDropsFurtherEventsButStillTracksTheKeys) {
    InputState s;
    // Fills the list to its limit with one key, so the press of C that follows finds no room for
    // its event.
    for (int i = 0; i < kMaxKeyStrokes; ++i) s.AddKeyStroke(Key::B, true);
    s.PressKey(Key::C);
    EXPECT_EQ(s.keyStrokeCount, kMaxKeyStrokes);
    // The held state is kept apart from the event list; without that, a key pressed in a crowded
    // frame would look released.
    EXPECT_TRUE(s.held.test(static_cast<size_t>(Key::C)));
    s.BeginFrame();
    EXPECT_EQ(s.keyStrokeCount, 0);
}

TEST(KeyStrokesTest, EmptyTextAndCompositionViewsClearSafely) {
    // The window clears the composition with an empty view when a field lets the keyboard go.
    InputState s;
    // Some text has to be there first, or the clearing that follows would prove nothing.
    s.SetComposition("ab", 2);
    s.SetComposition({}, 0);
    s.AddText({});
    EXPECT_EQ(s.Composition(), "");
    EXPECT_EQ(s.Text(), "");
}

}  // namespace
