/*
 * Drives coroutines through a World frame by frame and checks when they resume, stop and free
 * their memory. Routines append marks stamped with the frame number to one global trace; a test
 * starts them on a host component, steps the world, then takes the trace and compares it with the
 * expected order. Taking the trace also empties it, so each comparison covers just the steps since
 * the last one. The final tests count allocations instead of marks.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineFramePool.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;
// The stamp is the frame in which the mark was made: Ticker("a", 2) started before the first step
// gives "a0@0".
void Mark(const std::string& s) { g_trace.push_back(s + "@" + std::to_string(Time::FrameCount())); }

class Host : public Component {
    ENGINE_COMPONENT(Host)
  public:
    bool flag = false;

    // The name is taken by value so that the coroutine frame owns a copy; a reference to the
    // caller's temporary would dangle after the first suspension. A count of 2 marks 0 and 1, then
    // "end" one frame later.
    Routine Ticker(std::string name, int count) {
        for (int i = 0; i < count; ++i) {
            Mark(name + std::to_string(i));
            co_await NextFrame();
        }
        Mark(name + "end");
    }
    Routine Seconds(double s) {
        Mark("s-begin");
        co_await WaitForSeconds(s);
        Mark("s-end");
    }
    Routine Real(double s) {
        co_await WaitForSecondsRealtime(s);
        Mark("real-end");
    }
    Routine Until() {
        // The predicate captures the host, so the routine must not be polled after the host is
        // gone.
        co_await WaitUntil([this] { return flag; });
        Mark("until");
    }
    Routine Child() {
        Mark("child-begin");
        co_await WaitForFrames(2);
        Mark("child-end");
    }
    Routine Parent() {
        Mark("parent-begin");
        co_await Child();
        Mark("parent-after");
        co_await Child();
        Mark("parent-end");
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        Mark("eof");
    }
    Routine Throws() {
        // Suspending first makes the exception surface during a later frame and not inside
        // StartCoroutine.
        co_await NextFrame();
        throw std::runtime_error("boom");
    }
    Routine ThrowingChildParent() {
        co_await Throws();
        Mark("never");
    }
    // Unmarked routines (marks allocate).
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
    }
    // Takes three frames in total and gives each child a coroutine frame of its own, so nested
    // allocation is exercised too.
    Routine NestedFrames() {
        co_await Frames(1);
        co_await Frames(2);
    }

  protected:
    // These two marks show on which side of the update passes a routine resumed.
    void Update() override { Mark("update"); }
    void LateUpdate() override { Mark("late"); }
};

using Trace = std::vector<std::string>;

struct RoutineTest : ::testing::Test {
    World w;
    Host* host = nullptr;
    void SetUp() override {
        g_trace.clear();
        host = w.CreateGameObject("host")->AddComponent<Host>();
    }
    // 1/64 is exact in binary, so 16 steps add up to exactly 0.25 s and the waits end on a
    // predictable frame.
    void Frame() { w.Step(1.0 / 64); }
    Trace Take() {
        Trace t = g_trace;
        g_trace.clear();
        return t;
    }
    // Only the routine marks (no update/late marks).
    Trace TakeRoutineMarks() {
        Trace out;
        for (auto& s : Take()) {
            // Filters by prefix, so a routine whose name starts with "update" or "late" would be
            // lost here.
            if (!s.starts_with("update") && !s.starts_with("late")) out.push_back(s);
        }
        return out;
    }
};

}  // namespace

TEST_F(RoutineTest, RunsAtOnceThenResumesFifoBetweenUpdateAndLateUpdate) {
    host->StartCoroutine(host->Ticker("a", 2));
    host->StartCoroutine(host->Ticker("b", 1));
    EXPECT_EQ(Take(), (Trace{"a0@0", "b0@0"}));
    Frame();
    // Both resume in the order they were started, after Update and before LateUpdate. b has a
    // count of 1 and ends here, one frame before a.
    EXPECT_EQ(Take(), (Trace{"update@1", "a1@1", "bend@1", "late@1"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"update@2", "aend@2", "late@2"}));
    EXPECT_EQ(w.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsStallAtTimeScaleZeroRealWaitsDoNot) {
    host->StartCoroutine(host->Seconds(0.25));  // 16 frames of 1/64 s
    host->StartCoroutine(host->Real(0.25));
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"s-begin@0", "real-end@16"}));
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 16; ++i) Frame();
    // The scaled wait gained nothing in the 40 frames at scale zero, then needed its full 16:
    // 40+16=56.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"s-end@56"}));
}

TEST_F(RoutineTest, PredicateIsCheckedAtOnceThenEachFrame) {
    host->flag = true;
    host->StartCoroutine(host->Until());
    // The condition already holds, so the routine finishes inside StartCoroutine without a frame
    // passing.
    EXPECT_EQ(Take(), (Trace{"until@0"}));
    host->flag = false;
    host->StartCoroutine(host->Until());
    Frame();
    Frame();
    host->flag = true;
    Frame();
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"until@3"}));
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheFrameItEnds) {
    host->StartCoroutine(host->Parent());
    for (int i = 0; i < 5; ++i) Frame();
    // Each child waits two frames, so the pair ends in frames 2 and 4. The parent goes on in the
    // same frame, which is why the second child begins at 2 and not 3.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"parent-begin@0", "child-begin@0", "child-end@2", "parent-after@2",
                                         "child-begin@2", "child-end@4", "parent-end@4"}));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdate) {
    Frame();
    Take();
    host->StartCoroutine(host->EndOfFrame());
    Frame();
    EXPECT_EQ(Take(), (Trace{"update@2", "late@2", "eof@2"}));
}

TEST_F(RoutineTest, DeactivationStopsRoutinesDisablingDoesNot) {
    host->StartCoroutine(host->Ticker("a", 10));
    host->SetEnabled(false);
    Frame();
    // The disabled host gets no Update, yet its routine still advances to a1.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"a0@0", "a1@1"}));
    host->SetEnabled(true);
    host->gameObject()->SetActive(false);
    Frame();
    host->gameObject()->SetActive(true);
    Frame();
    // Activating the object again does not bring the stopped routine back.
    EXPECT_EQ(TakeRoutineMarks(), Trace{});

    LogCapture log;
    host->gameObject()->SetActive(false);
    // The refused start returns an empty handle, and the body never reaches its first mark.
    EXPECT_FALSE(host->StartCoroutine(host->Ticker("x", 1)));
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "not active"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineTest, StopByHandleStopAllAndDestroyedHost) {
    RoutineHandle a = host->StartCoroutine(host->Ticker("a", 10));
    host->StartCoroutine(host->Ticker("b", 10));
    EXPECT_TRUE(w.Routines().IsRunning(a));
    host->StopCoroutine(a);
    EXPECT_FALSE(w.Routines().IsRunning(a));
    Frame();
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"a0@0", "b0@0", "b1@1"}));
    host->StopAllCoroutines();
    Frame();
    EXPECT_TRUE(TakeRoutineMarks().empty());

    host->StartCoroutine(host->Ticker("c", 10));
    Destroy(host->gameObject());
    Frame();
    Frame();
    // Destroy takes effect at the end of frame 3, so c still resumes once in that frame and not in
    // frame 4.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"c0@2", "c1@3"}));  // ran in the frame of the call
    EXPECT_EQ(w.Routines().Count(), 0u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    // The child's exception passes through the co_await into the parent, so "never" is not marked
    // and neither routine remains.
    host->StartCoroutine(host->ThrowingChildParent());
    Frame();
    Frame();
    EXPECT_TRUE(log.Contains(LogSeverity::Exception, "boom"));
    EXPECT_EQ(w.Routines().Count(), 0u);
    EXPECT_EQ(TakeRoutineMarks(), Trace{});
}

TEST_F(RoutineTest, WaitForAnotherStartedRoutine) {
    struct Local {
        static Routine Waiter(RoutineHandle h) {
            co_await WaitForRoutine(h);
            Mark("waited");
        }
    };
    RoutineHandle t = host->StartCoroutine(host->Ticker("t", 2));
    host->StartCoroutine(Local::Waiter(t));
    for (int i = 0; i < 4; ++i) Frame();
    // The ticker ends in frame 2, and its waiter resumes in that same frame.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"t0@0", "t1@1", "tend@2", "waited@2"}));
}

TEST_F(RoutineTest, StoppingByHostStopsThatHostsRoutinesOnly) {
    Host* second = host->gameObject()->AddComponent<Host>();  // same object, other component
    Host* other = w.CreateGameObject("other")->AddComponent<Host>();
    host->StartCoroutine(host->Ticker("a", 10));
    other->StartCoroutine(other->Ticker("b", 10));
    second->StartCoroutine(second->Ticker("c", 10));
    // The host's own routines a and d enclose those of the other two hosts, so stopping them must
    // pick by owner and leave b and c in place.
    host->StartCoroutine(host->Ticker("d", 10));
    host->StopAllCoroutines();
    Frame();
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"a0@0", "b0@0", "c0@0", "d0@0", "b1@1", "c1@1"}));
    host->gameObject()->SetActive(false);
    Frame();
    // Deactivating the object stops c as well, since its host sits on the same object; b lives on
    // another one.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"b2@2"}));
    host->gameObject()->SetActive(true);
    second->StartCoroutine(second->Ticker("e", 10));
    other->gameObject()->SetActive(false);
    Frame();
    // e starts between frames 2 and 3, so its first mark carries 2. Deactivating the other object
    // has stopped b.
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"e0@2", "e1@3"}));
    // A new object may take the slot of a destroyed one: its routines are its own.
    w.DestroyImmediate(other->gameObject());
    Host* next = w.CreateGameObject("next")->AddComponent<Host>();
    next->StartCoroutine(next->Ticker("f", 10));
    second->StopAllCoroutines();
    Frame();
    EXPECT_EQ(TakeRoutineMarks(), (Trace{"f0@3", "f1@4"}));
}

TEST_F(RoutineTest, StartingAndFinishingRoutinesSettlesToNoNewAllocations) {
    std::array<Host*, 4> hosts{host, nullptr, nullptr, nullptr};
    for (size_t i = 1; i < hosts.size(); ++i) hosts[i] = w.CreateGameObject("h")->AddComponent<Host>();
    RoutineHandle stopped;
    // One cycle starts three routines on each of four hosts. The longest lasts five frames, so six
    // frames leave none running when the next cycle begins.
    auto cycle = [&] {
        for (Host* h : hosts) {
            h->StartCoroutine(h->Frames(2));
            h->StartCoroutine(h->NestedFrames());
            stopped = h->StartCoroutine(h->Frames(5));
        }
        host->StopCoroutine(stopped);
        for (int i = 0; i < 6; ++i) Frame();
    };
    // The first cycles let the pools grow to the size this load needs; the counters read
    // afterwards must then stay the same for 50 more.
    cycle();
    cycle();
    const uint64_t frames = RoutineFramePool::HeapAllocations();
    const uint64_t records = w.Routines().RecordsAllocated();
    for (int i = 0; i < 50; ++i) cycle();
    EXPECT_EQ(RoutineFramePool::HeapAllocations(), frames);
    EXPECT_EQ(w.Routines().RecordsAllocated(), records);
    EXPECT_EQ(w.Routines().Count(), 0u);
}

namespace {
Routine Idle() { co_await NextFrame(); }
Routine BigFrame() {
    // The buffer is used on both sides of the suspension, so it has to live in the coroutine frame
    // and makes that larger than 4096 bytes.
    std::array<char, 4096> buffer{};
    buffer[0] = 1;
    co_await NextFrame();
    buffer[1] = buffer[0];
}
}  // namespace

TEST(RoutineFramePoolTest, FramesOfOtherThreadsAndLargeFramesBypassTheLists) {
    { Routine first = Idle(); }  // the pool belongs to this thread
    const size_t cached = RoutineFramePool::CachedBlocks();
    std::thread worker([] {
        for (int i = 0; i < 20; ++i) {
            // Neither routine is started; creating and destroying it is enough to allocate and
            // release its frame.
            Routine r = Idle();
            Routine big = BigFrame();
        }
    });
    worker.join();
    EXPECT_EQ(RoutineFramePool::CachedBlocks(), cached);
    // Read after the join, so that the worker's allocations are not part of the difference.
    const uint64_t before = RoutineFramePool::HeapAllocations();
    for (int i = 0; i < 3; ++i) Routine big = BigFrame();
    // Each pass allocates again, because the large frame released by the pass before is not kept
    // for reuse.
    EXPECT_EQ(RoutineFramePool::HeapAllocations(), before + 3);
    EXPECT_EQ(RoutineFramePool::CachedBlocks(), cached);
}
