/*
 * Drives a GameInputController through scripted input, frame by frame, and checks which events its
 * listeners get and which taps it counts. Each test makes the controller in a fresh world, queues
 * input for absolute frame numbers in the runner's script and then runs frames, so input must be
 * queued before its frame is run. The first frame run is number 1, and later RunFrames calls carry
 * on from there. Input, screen, selection, preferences and vibration are global state, which the
 * fixture resets around each test.
 */
#include "gameplay/run/GameInputController.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/headless/InputScript.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/input/UiSelection.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "platform/vibration/Vibration.h"

namespace tilehop {

namespace {

using Events = std::vector<std::pair<int64_t, InputEventType>>;

// Stores each event with the frame it arrived in, so a test can check timing as well as order.
// Several recorders may share one order list, which then shows who was called before whom; without
// a list only the own events are kept.
struct Recorder : IInputListener {
    explicit Recorder(std::string name_, std::vector<std::string>* order_ = nullptr)
        : name(std::move(name_)), order(order_) {}
    void InputOccured(InputEventType type) override {
        events.emplace_back(engine::Time::FrameCount(), type);
        if (order) order->push_back(name);
    }
    std::string name;
    std::vector<std::string>* order;
    Events events;
};

// A listener that is a scene object.
class ListenerComponent : public engine::Component, public IInputListener {
    ENGINE_COMPONENT(ListenerComponent)
  public:
    int calls = 0;
    void InputOccured(InputEventType) override { ++calls; }
};

// Gives each test its own data folders, world and runner, and puts the global engine state back
// afterwards.
class GameInputControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The paths come first, so that the preferences reset and emptied below belong to this
        // test's folders.
        engine::Application::SetDataPath(data.Path());
        engine::Application::SetPersistentDataPath(persistent.Path());
        Varel::DebugMode::ResetForTests();
        engine::Preferences::Reset();
        engine::Preferences::DeleteAll();
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::UiSelection::Clear();
        platform::Vibration::ResetForTests();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::UiSelection::Clear();
        engine::Preferences::Reset();
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    GameInputController* MakeController(bool enabled = true) {
        auto* c = world.CreateGameObject("Game Input")->AddComponent<GameInputController>();
        // Set before any frame runs, so a controller made disabled never handles a tap.
        c->inputEnaled = enabled;
        return c;
    }

    // A press is (true, true) and a release (false, false); the state holds between scripted
    // frames, which is how a tap can stay held from frame 2 to frame 6.
    static engine::ScriptedInput Jump(bool down, bool held, engine::Vector2 pointer = {100, 100}) {
        engine::ScriptedInput in;
        in.jumpDown = down;
        in.jumpHeld = held;
        in.pointer = pointer;
        return in;
    }

    testutil::TempDir data;
    testutil::TempDir persistent;
    engine::LogCapture log;
    // Declared before the runner, which refers to it, so the runner is also destroyed first.
    engine::World world;
    engine::HeadlessRunner run{world};
};

TEST_F(GameInputControllerTest, HeldTapGivesOneJumpWithHoldDownThenHoldUpOnRelease) {
    GameInputController* input = MakeController();
    Recorder rec("a");
    input->AddInputListener(&rec);
    run.Script().AtFrame(2, Jump(true, true));
    run.Script().AtFrame(6, Jump(false, false));
    run.RunFrames(8);
    // Jump comes before HoldDown within frame 2, and the held frames 3 to 5 add nothing.
    const Events expected{{2, InputEventType::Jump}, {2, InputEventType::HoldDown}, {6, InputEventType::HoldUp}};
    EXPECT_EQ(rec.events, expected);
    EXPECT_EQ(input->LeftTaps() + input->RightTaps(), 1);
    EXPECT_FALSE(input->PreviouslyHeldDown());
}

TEST_F(GameInputControllerTest, BackWorksWhileTapsAreDisabled) {
    GameInputController* input = MakeController(false);
    Recorder rec("a");
    input->AddInputListener(&rec);
    run.Script().AtFrame(2, Jump(true, true));
    run.Script().BackAtFrame(3);
    run.Script().AtFrame(4, Jump(false, false));
    run.RunFrames(5);
    // The press at frame 2 was ignored, so the release at frame 4 must not give a HoldUp either.
    EXPECT_EQ(rec.events, (Events{{3, InputEventType::Back}}));
    EXPECT_EQ(input->LeftTaps() + input->RightTaps(), 0);
    EXPECT_FALSE(input->PreviouslyHeldDown());
}

TEST_F(GameInputControllerTest, TapsAreCountedPerScreenHalfAndSkippedOnSelectedUi) {
    // 1281 / 2 gives 640, so x = 639.9 is left and 640.0 is right; with a half of 640.5 the second
    // would be left too.
    engine::Screen::SetSize(1281, 720);  // half is 640 in integer arithmetic
    GameInputController* input = MakeController();
    Recorder rec("a");
    input->AddInputListener(&rec);
    engine::GameObject* button = world.CreateGameObject("Button");

    struct Case {
        float x;
        bool overUi;
        bool selected;
        int left, right;  // counts after the tap
        bool jump;
    };
    // The counts add up from row to row, so the order of the rows matters and a new row changes
    // the expected counts of those after it.
    const Case cases[] = {
        {639.9f, false, false, 1, 0, true}, {640.0f, false, false, 1, 1, true},
        {10.0f, true, false, 2, 1, true},  // over the UI, nothing selected
        {10.0f, false, true, 3, 1, true},  // something selected, pointer elsewhere
        {10.0f, true, true, 3, 1, false},  // over the UI with a selection: the UI's tap
        {1200.0f, true, true, 3, 1, false},
    };
    int64_t frame = 2;
    for (const Case& c : cases) {
        if (c.selected) {
            engine::UiSelection::SetSelected(button);
        } else {
            engine::UiSelection::Clear();
        }
        engine::ScriptedInput in = Jump(true, true, {c.x, 5});
        in.pointerOverUi = c.overUi;
        run.Script().AtFrame(frame, in);
        run.Script().AtFrame(frame + 1, Jump(false, false, {c.x, 5}));
        const size_t before = rec.events.size();
        // The first pass runs frames 1 and 2, the next 3 and 4: each ends on its own press, and
        // the release comes in the first frame of the following pass. Its HoldUp then lands among
        // that pass's events, which is why only Jump is looked for.
        run.RunFrames(2);
        frame += 2;
        bool sawJump = false;
        for (size_t i = before; i < rec.events.size(); ++i) sawJump |= rec.events[i].second == InputEventType::Jump;
        EXPECT_EQ(sawJump, c.jump) << c.x << " " << c.overUi << " " << c.selected;
        EXPECT_EQ(input->LeftTaps(), c.left) << c.x;
        EXPECT_EQ(input->RightTaps(), c.right) << c.x;
    }
}

TEST_F(GameInputControllerTest, CountsComeFromPreferencesAndAreWrittenAtTheEndOfARun) {
    // Stored before the controller is made, which shows both values without a single frame having
    // run.
    engine::Preferences::SetInt("LeftTaps", 7);
    engine::Preferences::SetInt("RightTaps", 3);
    GameInputController* input = MakeController();
    EXPECT_EQ(input->LeftTaps(), 7);
    EXPECT_EQ(input->RightTaps(), 3);
    run.Script().TapAtFrame(2);
    run.Script().PointerAtFrame(2, {1000, 5});
    run.RunFrames(3);
    EXPECT_EQ(engine::Preferences::GetInt("RightTaps"), 3);  // not before the run ends
    input->OnGameEnded(false);
    engine::Preferences::Reset();  // read the file back
    EXPECT_EQ(engine::Preferences::GetInt("LeftTaps"), 7);
    // The tap at x = 1000 fell in the right half: 3 + 1 = 4, while the left count stays 7.
    EXPECT_EQ(engine::Preferences::GetInt("RightTaps"), 4);
}

TEST_F(GameInputControllerTest, CountsAtTheLargestValueStayThere) {
    // One more than INT32_MAX would overflow a signed 32-bit count, so a tap in each half must
    // leave both unchanged.
    engine::Preferences::SetInt("LeftTaps", INT32_MAX);
    engine::Preferences::SetInt("RightTaps", INT32_MAX);
    GameInputController* input = MakeController();
    run.Script().TapAtFrame(2);
    run.Script().PointerAtFrame(2, {1000, 5});
    run.Script().TapAtFrame(4);
    run.Script().PointerAtFrame(4, {5, 5});
    run.RunFrames(5);
    EXPECT_EQ(input->LeftTaps(), INT32_MAX);
    EXPECT_EQ(input->RightTaps(), INT32_MAX);
}

TEST_F(GameInputControllerTest, VibratesOnCountedTapsOnlyWhenSwitchedOn) {
    GameInputController* input = MakeController();
    run.Script().TapAtFrame(2);
    run.RunFrames(3);
    EXPECT_EQ(platform::Vibration::ImpactCount(), 0);  // "Vibration" absent

    // Changed while the controller exists, so the setting has to take effect on later taps without
    // making a new one.
    SaveManager::Instance()->SetSignIn("Vibration", "false");
    run.Script().TapAtFrame(4);
    run.RunFrames(2);
    EXPECT_EQ(platform::Vibration::ImpactCount(), 0);

    SaveManager::Instance()->SetSignIn("Vibration", "true");
    run.Script().TapAtFrame(6);
    run.Script().AtFrame(8, Jump(true, true));  // ignored while disabled
    // Runs frames 6 and 7 only, so the press at frame 8 meets the controller already disabled.
    run.RunFrames(2);
    input->inputEnaled = false;
    run.RunFrames(2);
    EXPECT_EQ(platform::Vibration::ImpactCount(), 1);
    EXPECT_EQ(platform::Vibration::LastImpact(), platform::Vibration::ImpactStyle::Medium);
}

TEST_F(GameInputControllerTest, ListenersAreCalledInOrderAndCanBeRemoved) {
    GameInputController* input = MakeController();
    EXPECT_EQ(GameInputController::Instance(), input);
    std::vector<std::string> order;
    Recorder a("a", &order), b("b", &order), c("c", &order);
    input->AddInputListener(&a);
    input->AddInputListener(&b);
    input->AddInputListener(&c);
    input->AddInputListener(&a);
    // The list a, b, c, a becomes b, c, a; removing the last entry instead would give a, b, c.
    input->RemoveInputListener(&a);  // the first occurrence only
    run.Script().BackAtFrame(2);
    run.RunFrames(2);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "c", "a"}));

    // A listener that is a destroyed scene object is never called.
    auto* gone = world.CreateGameObject("Gone")->AddComponent<ListenerComponent>();
    input->AddInputListener(gone);
    world.DestroyImmediate(gone->gameObject());
    input->ClearInitialization_TEST();
    // b, c and a were still registered too, so zero means the whole list was emptied.
    EXPECT_EQ(input->ListenerCount(), 0u);
    auto* live = world.CreateGameObject("Live")->AddComponent<ListenerComponent>();
    auto* dead = world.CreateGameObject("Dead")->AddComponent<ListenerComponent>();
    // Added ahead of the live listener, so the event must get past the destroyed one to reach it.
    input->AddInputListener(dead);
    input->AddInputListener(live);
    world.DestroyImmediate(dead->gameObject());
    run.Script().BackAtFrame(4);
    run.RunFrames(2);
    EXPECT_EQ(live->calls, 1);
}

}  // namespace

}  // namespace tilehop
