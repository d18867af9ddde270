#include "gameplay/beat/BeatController.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// Records every notification as text, e.g. "A:Enter(1,0.338983)".
struct Recorder : IBeatListener {
    std::string name;
    std::vector<std::string>* log;
    Recorder(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    void Add(const std::string& what, int i, float t) {
        log->push_back(name + ":" + what + "(" + std::to_string(i) + "," + std::to_string(t) + ")");
    }
    void Play(float beatLength) override { log->push_back(name + ":Play(" + std::to_string(beatLength) + ")"); }
    void Stop() override { log->push_back(name + ":Stop"); }
    void Beat(int i, float t) override { Add("Beat", i, t); }
    void EnteringBeat(int i, float t) override { Add("Enter", i, t); }
    void LeavingBeat(int i, float t) override { Add("Leave", i, t); }
};

std::string Ev(const char* who, const char* what, int i, float t) {
    return std::string(who) + ":" + what + "(" + std::to_string(i) + "," + std::to_string(t) + ")";
}

struct BeatControllerTest : ::testing::Test {
    engine::World world;
    BeatController* clock = nullptr;
    std::vector<std::string> log;
    Recorder a{"A", &log}, b{"B", &log};
    const float L = BeatTimeline(177.0f).GetBeatLength();

    void SetUp() override {
        clock = world.CreateGameObject("Beat")->AddComponent<BeatController>();
        clock->Initialize(BeatTimeline(177.0f));
        clock->AddBeatListener(&a);
        clock->AddBeatListener(&b);
    }
    // Steps the clock directly at clock times measured from a Play at game time 0.
    void At(float clockTime) { clock->Step(clockTime); }
};

TEST_F(BeatControllerTest, InstanceIsTheSceneClock) { EXPECT_EQ(BeatController::Instance(), clock); }

TEST_F(BeatControllerTest, FirstStepDeliversBeatZeroOnly) {
    clock->Play();
    ASSERT_EQ(log,
              (std::vector<std::string>{"A:Play(" + std::to_string(L) + ")", "B:Play(" + std::to_string(L) + ")"}));
    log.clear();
    const float t0 = engine::Time::GameTime();
    clock->Step(t0);
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Beat", 0, 0), Ev("B", "Beat", 0, 0)}));
    log.clear();
    clock->Step(t0);  // previous time equals the beat time: not delivered again
    EXPECT_TRUE(log.empty());
}

TEST_F(BeatControllerTest, HalfBeatSwitchesNearestBeatListenerByListener) {
    const float t0 = engine::Time::GameTime();
    clock->Play();
    clock->Step(t0);
    log.clear();
    clock->Step(t0 + L * 0.49f);
    EXPECT_TRUE(log.empty());
    clock->Step(t0 + L * 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0),
                                             Ev("B", "Enter", 1, L)}));
    log.clear();
    clock->Step(t0 + L);  // exactly the beat time
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Beat", 1, L), Ev("B", "Beat", 1, L)}));
}

TEST_F(BeatControllerTest, LongFrameSkipsBeatsInBetween) {
    const float t0 = engine::Time::GameTime();
    clock->Play();
    clock->Step(t0);
    clock->Step(t0 + 0.9f * L);  // enters beat 1
    log.clear();
    clock->Step(t0 + 1.6f * L);  // spans beat 1's time and the next half-beat
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Leave", 1, L), Ev("A", "Enter", 2, 2 * L), Ev("B", "Leave", 1, L),
                                             Ev("B", "Enter", 2, 2 * L)}));
}

TEST_F(BeatControllerTest, FrameSpanningEnterAndBeatDeliversBoth) {
    const float t0 = engine::Time::GameTime();
    clock->Play();
    clock->Step(t0);
    clock->Step(t0 + 0.4f * L);
    log.clear();
    clock->Step(t0 + 1.2f * L);
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0),
                                             Ev("B", "Enter", 1, L), Ev("A", "Beat", 1, L), Ev("B", "Beat", 1, L)}));
}

TEST_F(BeatControllerTest, StopThenPlayCountsFromZeroAndIdleClockIsSilent) {
    clock->Play();
    clock->Step(engine::Time::GameTime() + 3.0f * L);
    clock->Stop();
    log.clear();
    clock->Step(engine::Time::GameTime() + 10.0f * L);
    EXPECT_TRUE(log.empty());
    clock->Play();
    log.clear();
    clock->Step(engine::Time::GameTime());
    EXPECT_EQ(log.front(), Ev("A", "Beat", 0, 0));
}

TEST_F(BeatControllerTest, DuplicatesAndClear) {
    clock->AddBeatListener(&a);
    clock->Play();
    EXPECT_EQ(log.size(), 3u);
    clock->ClearBeatListener();
    log.clear();
    clock->Play();
    clock->Step(engine::Time::GameTime());
    EXPECT_TRUE(log.empty());
}

// Driven by the world's frames at 60 fps: every beat is entered at the first frame at or
// after (i - 0.5) L and delivered at the first frame at or after i L, always with exact times.
TEST_F(BeatControllerTest, WorldFramesDeliverEveryBeatInOrder) {
    clock->ClearBeatListener();
    clock->AddBeatListener(&a);
    world.Step(1.0 / 60);
    clock->Play();
    const double start = engine::Time::TimeAsDouble();
    std::vector<int> beats, entered;
    struct Count : IBeatListener {
        std::vector<int>*b, *e;
        void Play(float) override {}
        void Stop() override {}
        void Beat(int i, float) override { b->push_back(i); }
        void EnteringBeat(int i, float) override { e->push_back(i); }
        void LeavingBeat(int, float) override {}
    } count;
    count.b = &beats;
    count.e = &entered;
    clock->AddBeatListener(&count);
    for (int f = 0; f < 600; ++f) world.Step(1.0 / 60);
    const int expected = static_cast<int>((engine::Time::TimeAsDouble() - start) / L);
    ASSERT_GE(static_cast<int>(beats.size()), expected - 1);
    for (size_t i = 0; i < beats.size(); ++i) EXPECT_EQ(beats[i], static_cast<int>(i));
    for (size_t i = 0; i < entered.size(); ++i) EXPECT_EQ(entered[i], static_cast<int>(i) + 1);
}

// A recorder that also runs an action from inside its notifications, as a game controller
// restarting in place does (it clears the list and registers anew).
struct Meddler : Recorder {
    std::function<void(const std::string&)> action;
    using Recorder::Recorder;
    void Beat(int i, float t) override {
        Recorder::Beat(i, t);
        if (action) action("Beat");
    }
    void EnteringBeat(int i, float t) override {
        Recorder::EnteringBeat(i, t);
        if (action) action("Enter");
    }
    void LeavingBeat(int i, float t) override {
        Recorder::LeavingBeat(i, t);
        if (action) action("Leave");
    }
    void Stop() override {
        Recorder::Stop();
        if (action) action("Stop");
    }
};

struct BeatListenerChangesTest : BeatControllerTest {
    Meddler m{"M", &log};
    Recorder c{"C", &log};
    std::vector<std::unique_ptr<Recorder>> added;

    void SetUp() override {
        BeatControllerTest::SetUp();  // A, B
        clock->AddBeatListener(&m);
        clock->AddBeatListener(&c);
        clock->Play();
        clock->Step(engine::Time::GameTime());  // beat 0
        log.clear();
    }
    float T(float beats) const { return engine::Time::GameTime() + beats * L; }
};

// Listeners added from a callback, enough to move the list: the pass goes on over the ones it
// began with, and the new ones are called from the next pass on.
TEST_F(BeatListenerChangesTest, ListenersAddedDuringAPassJoinFromTheNextPass) {
    m.action = [this](const std::string& what) {
        if (what != "Beat" || !added.empty()) return;
        for (int i = 0; i < 40; ++i) {
            added.push_back(std::make_unique<Recorder>("N" + std::to_string(i), &log));
            clock->AddBeatListener(added.back().get());
        }
    };
    clock->Step(T(0.5f));
    clock->Step(T(1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0),
                                             Ev("B", "Enter", 1, L), Ev("M", "Leave", 0, 0), Ev("M", "Enter", 1, L),
                                             Ev("C", "Leave", 0, 0), Ev("C", "Enter", 1, L), Ev("A", "Beat", 1, L),
                                             Ev("B", "Beat", 1, L), Ev("M", "Beat", 1, L), Ev("C", "Beat", 1, L)}));
    log.clear();
    clock->Step(T(1.5f));
    EXPECT_EQ(clock->ListenerCount(), 44u);
    ASSERT_EQ(log.size(), 88u);
    EXPECT_EQ(log[8], Ev("N0", "Leave", 1, L));
    EXPECT_EQ(log.back(), Ev("N39", "Enter", 2, 2 * L));
}

// A clear from a callback ends the pass: no cleared listener is called after it, not even the
// second half of the clearing listener's own Leave/Enter pair; listeners registered after
// the clear are called from the next pass on.
TEST_F(BeatListenerChangesTest, AClearDuringAPassEndsIt) {
    struct Case {
        const char* at;
        float step;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"Leave",
         0.5f,
         {Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0), Ev("B", "Enter", 1, L),
          Ev("M", "Leave", 0, 0)}},
        // A frame spanning the half-beat and the beat: the Beat pass after the cleared one
        // reaches only the listeners registered anew.
        {"Enter",
         1.0f,
         {Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0), Ev("B", "Enter", 1, L),
          Ev("M", "Leave", 0, 0), Ev("M", "Enter", 1, L), Ev("M", "Beat", 1, L)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.at);
        clock->ClearBeatListener();
        for (IBeatListener* l : std::initializer_list<IBeatListener*>{&a, &b, &m, &c}) clock->AddBeatListener(l);
        clock->Play();
        clock->Step(engine::Time::GameTime());
        log.clear();
        bool cleared = false;
        m.action = [this, &cleared, at = std::string(k.at)](const std::string& what) {
            if (what != at || cleared) return;
            cleared = true;
            clock->ClearBeatListener();
            clock->AddBeatListener(&m);  // a restart registers anew
        };
        clock->Step(T(k.step));
        EXPECT_EQ(log, k.seen);
        EXPECT_EQ(clock->ListenerCount(), 1u);
    }
}

// A listener that stops the clock from a beat: the Stop pass reaches everyone, and the Beat
// pass it interrupted goes on to the listeners after it.
TEST_F(BeatListenerChangesTest, StopFromACallbackNestsAPass) {
    m.action = [this](const std::string& what) {
        if (what == "Beat") clock->Stop();
    };
    clock->Step(T(1.0f));
    EXPECT_EQ(log, (std::vector<std::string>{Ev("A", "Leave", 0, 0), Ev("A", "Enter", 1, L), Ev("B", "Leave", 0, 0),
                                             Ev("B", "Enter", 1, L), Ev("M", "Leave", 0, 0), Ev("M", "Enter", 1, L),
                                             Ev("C", "Leave", 0, 0), Ev("C", "Enter", 1, L), Ev("A", "Beat", 1, L),
                                             Ev("B", "Beat", 1, L), Ev("M", "Beat", 1, L), "A:Stop", "B:Stop", "M:Stop",
                                             "C:Stop", Ev("C", "Beat", 1, L)}));
    EXPECT_FALSE(clock->Running());
}

}  // namespace

}  // namespace tilehop
