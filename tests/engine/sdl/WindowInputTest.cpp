/*
 * Pushes SDL events into the real queue, steps the runner and checks the results: the static Input
 * state, the backend's event list for the frame, and the focus and pause calls a component
 * receives. The table in the first test is one running story, so each step starts with the keys
 * and buttons that earlier steps left held. The later tests cover focus loss, closing the window
 * and the timing of steps without a fixed delta.
 */
#if TILEHOP_HAS_WINDOW
#include <functional>
#include <vector>

#include "WindowFixture.h"
#include "engine/scene/Component.h"

using namespace windowtest;

namespace {

// Records focus and pause calls in the order they arrive, so a test can compare the whole sequence
// and catch a repeated call.
class FocusProbe : public Component {
    ENGINE_COMPONENT(FocusProbe)
  public:
    std::vector<std::string> calls;
    void OnApplicationFocus(bool focused) override { calls.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
};

}  // namespace

TEST_F(WindowTest, PushedEventsReachInputInTheFrameTheyArePumped) {
    runner_->RunFrames(3);  // the window's own start-up events
    struct Step {
        const char* name;
        std::vector<SDL_Event> events;
        std::function<void()> check;
    };
    // SDL counts y from the top, Input from the bottom: a click at y = 50 in the 240-high window
    // is read back as 239 - 50 = 189.
    const float top = kHeight - 1;
    const std::vector<Step> steps = {
        {"left button down",
         {MouseButton(true, SDL_BUTTON_LEFT, 100, 50)},
         [&] {
             EXPECT_TRUE(Input::GetButtonDown("jump"));
             EXPECT_TRUE(Input::GetButton("jump"));
             EXPECT_TRUE(Input::GetKeyDown(Key::Mouse0));
             EXPECT_EQ(Input::PointerPosition(), (Vector2{100, top - 50}));
             ASSERT_EQ(backend_->FrameEvents().size(), 1u);
             EXPECT_EQ(backend_->FrameEvents()[0].kind, InputEvent::Kind::PointerDown);
             EXPECT_EQ(backend_->FrameEvents()[0].key, Key::Mouse0);
         }},
        {"held, then released",
         {},
         [&] {
             // The down edge lasts one frame; the button stays held because no release has come.
             EXPECT_FALSE(Input::GetButtonDown("jump"));
             EXPECT_TRUE(Input::GetButton("jump"));
         }},
        {"left button up",
         {MouseButton(false, SDL_BUTTON_LEFT, 100, 50)},
         [&] {
             EXPECT_FALSE(Input::GetButton("jump"));
             EXPECT_TRUE(Input::GetKeyUp(Key::Mouse0));
         }},
        {"right button is a key, not a jump",
         {MouseButton(true, SDL_BUTTON_RIGHT, 10, 10), MouseButton(false, SDL_BUTTON_RIGHT, 10, 10)},
         [&] {
             EXPECT_FALSE(Input::GetButtonDown("jump"));
             // Both edges of the click fall in this one frame, so down and up are both reported
             // while the held state is already false.
             EXPECT_TRUE(Input::GetKeyDown(Key::Mouse1));
             EXPECT_TRUE(Input::GetKeyUp(Key::Mouse1));
             EXPECT_FALSE(Input::GetKey(Key::Mouse1));
         }},
        {"space down",
         {KeyEvent(true, SDL_SCANCODE_SPACE)},
         [&] {
             EXPECT_TRUE(Input::GetButtonDown("jump"));
             EXPECT_TRUE(Input::GetKeyDown(Key::Space));
         }},
        {"key repeat is dropped",
         {KeyEvent(true, SDL_SCANCODE_SPACE, true)},
         [&] {
             // Space is still held from the step before, so a repeat must not look like a second
             // press.
             EXPECT_FALSE(Input::GetButtonDown("jump"));
             EXPECT_FALSE(Input::GetKeyDown(Key::Space));
             EXPECT_TRUE(Input::GetButton("jump"));
         }},
        {"space up, Escape down",
         {KeyEvent(false, SDL_SCANCODE_SPACE), KeyEvent(true, SDL_SCANCODE_ESCAPE)},
         [&] {
             EXPECT_FALSE(Input::GetButton("jump"));
             EXPECT_TRUE(Input::GetButtonDown("back"));
             EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
         }},
        {"a tap within one frame",
         {KeyEvent(false, SDL_SCANCODE_ESCAPE), KeyEvent(true, SDL_SCANCODE_A), KeyEvent(false, SDL_SCANCODE_A)},
         [&] {
             EXPECT_FALSE(Input::GetButtonDown("back"));
             EXPECT_TRUE(Input::GetKeyDown(Key::A));
             EXPECT_TRUE(Input::GetKeyUp(Key::A));
             EXPECT_FALSE(Input::GetKey(Key::A));
             // The capture's view: every stroke in the order SDL delivered it.
             ASSERT_EQ(Input::KeyStrokes().size(), 3u);
             EXPECT_TRUE(Input::KeyStrokes()[0].key == Key::Escape && !Input::KeyStrokes()[0].down);
             EXPECT_TRUE(Input::KeyStrokes()[1].key == Key::A && Input::KeyStrokes()[1].down);
             EXPECT_TRUE(Input::KeyStrokes()[2].key == Key::A && !Input::KeyStrokes()[2].down);
         }},
        {"touch",
         {Finger(true, 0.5f, 0.25f), MouseButton(true, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID)},
         [&] {
             EXPECT_TRUE(Input::GetButtonDown("jump"));
             EXPECT_TRUE(Input::GetButton("jump"));
             EXPECT_FALSE(Input::GetKeyDown(Key::Mouse0)) << "the mouse copy of a touch is ignored";
             // The finger lands at (0.5 * 320, 239 - 0.25 * 240) = (160, 179). Had the mouse copy
             // at (1, 1) counted, the pointer would be near the top left corner.
             EXPECT_EQ(Input::PointerPosition(), (Vector2{kWidth / 2.0f, top - kHeight / 4.0f}));
         }},
        {"touch up", {Finger(false, 0.5f, 0.25f)}, [&] { EXPECT_FALSE(Input::GetButton("jump")); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        // Taken before the push, so that each event's time can be bracketed between it and the
        // present; 2 ms of slack at both ends absorbs rounding.
        const double before = SdlBackend::Now();
        for (const SDL_Event& e : s.events) Push(e);
        ASSERT_TRUE(runner_->Step());
        s.check();
        for (const InputEvent& e : backend_->FrameEvents()) {
            EXPECT_GE(e.time, before - 0.002);
            EXPECT_LE(e.time, SdlBackend::Now() + 0.002);
        }
    }
}

TEST_F(WindowTest, LosingFocusReleasesHeldInputAndTellsTheWorld) {
    auto* probe = world_->CreateGameObject("probe")->AddComponent<FocusProbe>();
    runner_->RunFrames(3);
    // The start-up frames may already have delivered a focus call; the comparison covers what
    // follows.
    probe->calls.clear();
    Push(KeyEvent(true, SDL_SCANCODE_LSHIFT));
    Push(MouseButton(true, SDL_BUTTON_LEFT, 5, 5));
    ASSERT_TRUE(runner_->Step());
    ASSERT_TRUE(Input::GetKey(Key::LeftShift));
    ASSERT_TRUE(Input::GetButton("jump"));

    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    ASSERT_TRUE(runner_->Step());
    // No release event was pushed: the loss of focus itself must produce the up edge.
    EXPECT_TRUE(Input::GetKeyUp(Key::LeftShift));
    EXPECT_FALSE(Input::GetKey(Key::LeftShift));
    EXPECT_FALSE(Input::GetButton("jump"));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    ASSERT_TRUE(runner_->Step());
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    ASSERT_TRUE(runner_->Step());
    ASSERT_TRUE(runner_->Step());
    // Minimizing adds a pause but no second blur. On the way back focus comes before resume,
    // although the restore event was pushed first.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
}

TEST_F(WindowTest, ClosingTheWindowEndsTheRun) {
    ASSERT_TRUE(runner_->Step());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    ASSERT_TRUE(runner_->Step());  // the frame that pumps the close still runs
    EXPECT_TRUE(backend_->ShouldQuit());
    // Once the backend wants to quit, Step returns false and Run ends with 0.
    EXPECT_FALSE(runner_->Step());
    EXPECT_EQ(runner_->Run(), 0);
}

TEST_F(WindowTest, RealTimeStepsAreMeasuredClampedAndPaced) {
    // A second runner on the same world and backend, built without the fixed step that the fixture
    // passes, so it takes its deltas from the clock.
    WindowRunner paced(*world_, *backend_);
    world_->SetTargetFrameRate(50);
    ASSERT_TRUE(paced.Step());
    EXPECT_DOUBLE_EQ(paced.LastDelta(), 1.0 / 50) << "the first frame has no measurement";
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(paced.Step());
    // Each frame waits for its slot, so a frame takes at least about 1/50 s.
    EXPECT_GT(paced.LastDelta(), 0.015);
    EXPECT_LE(paced.LastDelta(), 0.1);
    SDL_Delay(250);  // a stall
    ASSERT_TRUE(paced.Step());
    // The stall of at least 0.25 s is cut to the limit of 0.1 s, so the world does not make one
    // huge step after a hang.
    EXPECT_DOUBLE_EQ(paced.LastDelta(), 0.1);
    world_->SetTargetFrameRate(-1);
    // With -1 the world names no usable rate, and the runner falls back to 60.
    EXPECT_EQ(paced.TargetFrameRate(), 60);
}

#endif
