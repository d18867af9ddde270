/*
 * Steps a World by fixed frames and checks how an Animator moves through the states of a JSON
 * controller and calls animation events on components of the same object. Parse turns JSON into a
 * controller description, the Animator receives it, and Frames advances the world, which is when
 * transitions are taken and state time grows. Machine and Speaker are the receiving end and record
 * what they accept, so a test can compare the calls with the frames that have passed. The time
 * scale and the call-log switch are static, so a test that changes them must not leave them
 * changed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/JsonFieldReader.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Accepts three method names and returns false for the rest, which is how an event ends up without
// a receiver. One name and one game time are pushed per accepted call, so calls[i] and times[i]
// belong together.
class Machine : public Component, public IAnimationEventReceiver {
    ENGINE_COMPONENT(Machine)
  public:
    std::vector<std::string> calls;
    std::vector<float> times;
    bool OnAnimationEvent(std::string_view method) override {
        if (method != "RotateShootPS" && method != "GameControllerDropBall" && method != "Loop") return false;
        calls.emplace_back(method);
        times.push_back(Time::GameTime());
        return true;
    }
};

// The events of "full" are listed with the later one first, so the tests also show that events
// fire by time and not by their order in the file.
const char* kController = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "full", "length": 0.5, "next": "Idle",
     "events": [{"time": 0.25, "method": "GameControllerDropBall"}, {"time": 0.125, "method": "RotateShootPS"}]},
    {"name": "Spin", "length": 0.25, "loop": true, "events": [{"time": 0.0, "method": "Loop"}]},
    {"name": "Open", "length": 0.75}
  ],
  "transitions": [
    {"trigger": "full", "from": "any", "to": "full"},
    {"bool": "inGame", "value": true, "from": "Idle", "to": "Spin"}
  ]
})";

// Malformed JSON makes the nlohmann parse throw, which fails the test that asked for it.
AnimatorControllerDesc Parse(const char* json) {
    AnimatorControllerDesc desc;
    const auto parsed = nlohmann::ordered_json::parse(json);
    JsonFieldReader reader(parsed, "test", JsonFieldReader::Pass::ValuesOnly, nullptr);
    desc.Reflect(reader);
    reader.Finish();
    return desc;
}

// Members are initialised in the order they are declared: the world must exist before the object,
// and the object before its two components.
struct AnimatorTest : ::testing::Test {
    World w;
    GameObject* go = w.CreateGameObject("machine");
    Machine* machine = go->AddComponent<Machine>();
    Animator* anim = go->AddComponent<Animator>();
    // A power of two keeps the sums of frames exact in binary: 8 frames are exactly 0.125 s and 16
    // are exactly 0.25 s, the event times of "full".
    static constexpr double kDt = 1.0 / 64;
    void SetUp() override { anim->SetController(Parse(kController)); }
    // The scale outlives the fixture's world, so it is reset here, where it happens even after a
    // failed assertion.
    void TearDown() override { Time::SetTimeScale(1.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) w.Step(kDt);
    }
};

}  // namespace

TEST_F(AnimatorTest, TriggerEntersTheStateAndEventsFireAtTheirScaledTimes) {
    EXPECT_EQ(anim->CurrentStateName(), "Idle");
    Frames(1);  // t = 1/64
    anim->SetTrigger("full");
    EXPECT_EQ(anim->CurrentStateName(), "Idle");  // taken in the next frame update
    Frames(1);                                    // t = 2/64: enters "full" and advances 1/64
    EXPECT_EQ(anim->CurrentStateName(), "full");
    EXPECT_FALSE(anim->IsTriggerSet("full"));
    Time::SetTimeScale(0.5f);
    Frames(20);  // 20/128 s of game time more: state time 22/128 > 0.125
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"RotateShootPS"}));
    Frames(12);  // state time 34/128 > 0.25
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"RotateShootPS", "GameControllerDropBall"}));
    // Each event fired in the first frame whose state time reached it: the state had 1/64 s
    // after frame 2, then 1/128 s per frame.
    ASSERT_EQ(machine->times.size(), 2u);
    // Game time is 2/64 after frame 2, when the state already has 2/128 s. It needs 14/128 more to
    // reach 16/128 = 0.125.
    EXPECT_FLOAT_EQ(machine->times[0], 2.0f / 64 + 14.0f / 128);
    // Likewise 2/128 + 30/128 = 32/128 = 0.25 s of state time.
    EXPECT_FLOAT_EQ(machine->times[1], 2.0f / 64 + 30.0f / 128);
    // 34/128 + 40/128 = 74/128 s, past the 0.5 s length (64/128), so "next" takes over.
    Frames(40);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");  // "full" moves on when done
    EXPECT_EQ(anim->TriggerLog(), (std::vector<std::string>{"full"}));
    EXPECT_EQ(anim->EventLog().size(), 2u);
}

// With the call logs off (a game), triggers and events work as before and nothing is logged.
TEST_F(AnimatorTest, WithoutCallLogsTheAnimatorRunsAndLogsNothing) {
    // The switch is static and would stay off for later tests, so it goes back on as soon as the
    // frames have run. The logs read afterwards are still empty because nothing is filled in
    // later.
    Animator::SetCallLogs(false);
    anim->SetTrigger("full");
    Frames(40);
    Animator::SetCallLogs(true);
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"RotateShootPS", "GameControllerDropBall"}));
    EXPECT_TRUE(anim->Calls().empty());
    EXPECT_TRUE(anim->TriggerLog().empty());
    EXPECT_TRUE(anim->EventLog().empty());
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesTheStateAndItsEvents) {
    anim->SetTrigger("full");
    Time::SetTimeScale(0.0f);
    Frames(100);
    EXPECT_EQ(anim->CurrentStateName(), "full");  // transitions still run
    EXPECT_EQ(anim->CurrentStateTime(), 0.0f);
    EXPECT_TRUE(machine->calls.empty());
    Time::SetTimeScale(1.0f);
    // Whether 8 or 9 of these frames count, the state time is 8/64 = 0.125 or 9/64, which reaches
    // the first event and stays below the second at 0.25.
    Frames(9);  // frame 101 advances nothing yet (scale applies from the next advance)
    EXPECT_EQ(machine->calls.size(), 1u);
}

TEST_F(AnimatorTest, PlayTakesEffectAtOnceAndUnknownStatesAreRefused) {
    anim->Play("Open");
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(anim->CurrentStateLength(), 0.75f);
    // 64 frames are 1 s, longer than the 0.75 s state. "Open" has neither a loop nor a next state,
    // so its normalized time stops at 1.
    Frames(64);  // holds the last frame
    EXPECT_EQ(anim->CurrentStateName(), "Open");
    EXPECT_FLOAT_EQ(anim->NormalizedTime(), 1.0f);

    // The start is a fraction of the length: 0.5 of 0.5 s is 0.25 s, exactly the time of the
    // second event. An event at the start position still fires.
    anim->Play("full", 0, 0.5f);  // starts part-way: the earlier event is skipped
    Frames(4);
    EXPECT_EQ(machine->calls, (std::vector<std::string>{"GameControllerDropBall"}));

    LogCapture log;
    anim->Play("Nope");
    EXPECT_EQ(anim->CurrentStateName(), "full");
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no state 'Nope'"));
    // A refused call is recorded too, so the call log shows what was asked for and not what
    // succeeded.
    EXPECT_EQ(anim->Calls().back(), "Play:Nope");
}

TEST_F(AnimatorTest, BoolTransitionsLoopingEventsAndReEnable) {
    anim->SetBool("inGame", true);
    Frames(1);
    EXPECT_EQ(anim->CurrentStateName(), "Spin");
    Frames(63);  // 1 s in "Spin" (0.25 s loop): the event at 0 fires as each loop starts
    // The loop starts at 0, 0.25, 0.5 and 0.75 s have fired. The start at 1.0 s is reached exactly
    // here, but its event comes with the next frame.
    EXPECT_EQ(machine->calls.size(), 4u);
    // Normalized time keeps counting over the loops: 1 s / 0.25 s = 4.
    EXPECT_NEAR(anim->NormalizedTime(), 4.0f, 1e-4f);
    Frames(1);
    EXPECT_EQ(machine->calls.size(), 5u);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(anim->CurrentStateName(), "Idle");  // enabling starts the default state again
    // Parameters survive the restart. "inGame" would lead to "Spin" again, but transitions wait
    // for a frame update, so the state above still reads "Idle".
    EXPECT_TRUE(anim->GetBool("inGame"));
}

TEST_F(AnimatorTest, UnhandledEventIsLoggedAndADisabledAnimatorStands) {
    AnimatorControllerDesc desc = Parse(R"({"states": [{"name": "A", "length": 1,
        "events": [{"time": 0.1, "method": "Missing"}]}]})");
    anim->SetController(desc);
    anim->SetEnabled(false);
    // Half a second would pass the event at 0.1 s if the disabled animator advanced.
    Frames(32);
    EXPECT_EQ(anim->CurrentStateTime(), 0.0f);
    anim->SetEnabled(true);
    LogCapture log;
    // 8 frames are 0.125 s, just past the event. Machine returns false for "Missing", so nobody
    // takes it.
    Frames(8);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "AnimationEvent 'Missing' on 'machine' has no receiver"));
}

TEST_F(AnimatorTest, TemplateCopiesKeepTheController) {
    GameObject* tpl = w.CreateTemplateObject("tpl");
    tpl->AddComponent<Machine>();
    tpl->AddComponent<Animator>()->SetController(Parse(kController));
    GameObject* copy = Instantiate(*tpl);
    auto* a = copy->GetComponent<Animator>();
    EXPECT_EQ(a->CurrentStateName(), "Idle");
    a->SetTrigger("full");
    // 0.1875 s lies between the events at 0.125 and 0.25. The fixture's own animator steps along,
    // but its trigger was not set.
    Frames(12);  // 12/64 s: past the first event only
    EXPECT_EQ(copy->GetComponent<Machine>()->calls.size(), 1u);
}

namespace {
// Refuses the plain form and takes "Say" with its parameter, so anything in heard must have come
// through OnAnimationEventWith.
class Speaker : public Component, public IAnimationEventReceiver {
    ENGINE_COMPONENT(Speaker)
  public:
    std::vector<std::string> heard;
    bool OnAnimationEvent(std::string_view) override { return false; }
    bool OnAnimationEventWith(std::string_view method, std::string_view parameter) override {
        if (method != "Say") return false;
        heard.emplace_back(parameter);
        return true;
    }
};
}  // namespace

// An event's parameter from the file reaches the receivers that take it; the others are
// offered the method alone, as before.
TEST_F(AnimatorTest, EventParametersReachTheReceiversThatTakeThem) {
    auto* speaker = go->AddComponent<Speaker>();
    anim->SetController(Parse(R"({"states": [{"name": "Talk", "length": 0.5, "loop": true,
        "events": [{"time": 0.1, "method": "Say", "parameter": "Bubble01"},
                   {"time": 0.2, "method": "RotateShootPS", "parameter": "ignored"}]}]})"));
    // 20 frames are 0.3125 s: past both events but short of the 0.5 s loop, so each fires once.
    Frames(20);
    EXPECT_EQ(speaker->heard, std::vector<std::string>{"Bubble01"});
    EXPECT_EQ(machine->calls, std::vector<std::string>{"RotateShootPS"});
}
