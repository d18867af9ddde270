#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

std::vector<std::string> g_trace;

struct IPing {
    virtual void Ping(int n) = 0;
    virtual ~IPing() = default;
};

class Tracer : public Component, public IPing {
    ENGINE_COMPONENT(Tracer)
  public:
    std::string tag = "?";
    int order = 0;
    int UpdateOrder() const override { return order; }
    // Kept out of line: GCC 12 at -O3 miscompiles the devirtualized call through IPing when it
    // inlines this body into the this-adjusting thunk and that thunk into the broadcast loop
    // (the inlined call ends up as a two-argument memcpy and crashes).
    [[gnu::noinline]] void Ping(int n) override { Log("Ping" + std::to_string(n)); }
    void Log(const std::string& what) { g_trace.push_back(tag + "." + what); }

  protected:
    void Awake() override { Log("Awake"); }
    void OnEnable() override { Log("OnEnable"); }
    void Start() override { Log("Start"); }
    void Update() override { Log("Update"); }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDisable() override { Log("OnDisable"); }
    void OnDestroy() override { Log("OnDestroy"); }
    void OnApplicationPause(bool p) override { Log(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Log(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Log("Quit"); }
};

class Killer : public Component {
    ENGINE_COMPONENT(Killer)
  public:
    GameObject* victim = nullptr;

  protected:
    void Update() override { Destroy(victim); }
};

class Thrower : public Component {
    ENGINE_COMPONENT(Thrower)
  protected:
    void Update() override { throw std::runtime_error("update failed"); }
};

// Activates its target in its Update (once).
class Waker : public Component {
    ENGINE_COMPONENT(Waker)
  public:
    GameObject* target = nullptr;
    int order = 0;
    int UpdateOrder() const override { return order; }

  protected:
    void Update() override {
        if (target != nullptr) target->SetActive(true);
        target = nullptr;
    }
};

// No Update of its own: the world drops it from the update list.
class Quiet : public Component {
    ENGINE_COMPONENT(Quiet)
};

Tracer* AddTracer(GameObject* go, const std::string& tag, int order = 0) {
    auto* t = go->AddComponent<Tracer>();
    t->tag = tag;
    t->order = order;
    return t;
}

using Trace = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
    World w;
    void SetUp() override { g_trace.clear(); }
    Trace Take() {
        Trace t = g_trace;
        g_trace.clear();
        return t;
    }
    void Frame() { w.Step(1.0 / 60); }
};

}  // namespace

TEST_F(LifecycleTest, CreationEnableStartAndFrameOrder) {
    GameObject* go = w.CreateGameObject("a");
    auto* t = go->AddComponent<Tracer>();
    // The tag is set after AddComponent: Awake and OnEnable ran already, under "?".
    t->tag = "a";
    EXPECT_EQ(Take(), (Trace{"?.Awake", "?.OnEnable"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Start", "a.Update", "a.LateUpdate"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"a.Update", "a.LateUpdate"}));
    t->SetEnabled(false);
    Frame();
    t->SetEnabled(true);
    EXPECT_EQ(Take(), (Trace{"a.OnDisable", "a.OnEnable"}));  // no Start again, no Update while off
}

TEST_F(LifecycleTest, AwakeIsDeferredUntilFirstActivation) {
    GameObject* parent = w.CreateGameObject("p");
    parent->SetActive(false);
    GameObject* child = w.CreateGameObject("c");
    child->transform()->SetParent(parent->transform());
    AddTracer(parent, "p");
    Tracer* c = AddTracer(child, "c");
    c->SetEnabled(false);
    Frame();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);  // parent first, then child; the disabled child only wakes
    EXPECT_EQ(Take(), (Trace{"p.Awake", "p.OnEnable", "c.Awake"}));
    Frame();
    EXPECT_EQ(Take(), (Trace{"p.Start", "p.Update", "p.LateUpdate"}));
    c->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Trace{"c.OnEnable", "c.Start", "p.Update", "c.Update", "p.LateUpdate", "c.LateUpdate"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Trace{"p.OnDisable", "c.OnDisable"}));
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Trace{"p.OnEnable", "c.OnEnable"}));  // Awake only once
}

TEST_F(LifecycleTest, UpdateOrderIsPriorityThenCreation) {
    GameObject* go = w.CreateGameObject("x");
    AddTracer(go, "late0", 0);
    AddTracer(go, "ball", -50);
    AddTracer(go, "beat", -300);
    AddTracer(go, "other0", 0);
    AddTracer(go, "input", -200);
    go->AddComponent<Quiet>();
    Frame();
    Take();
    Frame();
    Trace updates;
    for (const std::string& s : Take()) {
        if (s.ends_with(".Update")) updates.push_back(s);
    }
    EXPECT_EQ(updates, (Trace{"beat.Update", "input.Update", "ball.Update", "late0.Update", "other0.Update"}));
}

// A component that sat out whole frames on an inactive object takes its old place in the
// order again; woken during the update pass, it is updated in that pass only when its place
// comes after the component that woke it, and always gets that frame's LateUpdate.
TEST_F(LifecycleTest, ComponentWokenAfterFramesOffKeepsItsUpdatePlace) {
    struct Case {
        int wakerOrder;
        Trace firstFrame;
    };
    const Case cases[] = {
        {-10, {"t.OnEnable", "a.Update", "t.Update", "z.Update", "a.LateUpdate", "t.LateUpdate", "z.LateUpdate"}},
        {10, {"a.Update", "z.Update", "t.OnEnable", "a.LateUpdate", "t.LateUpdate", "z.LateUpdate"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wakerOrder);
        World world;
        g_trace.clear();
        GameObject* a = world.CreateGameObject("a");
        GameObject* t = world.CreateGameObject("t");
        GameObject* z = world.CreateGameObject("z");
        AddTracer(a, "a");
        AddTracer(t, "t");
        AddTracer(z, "z");
        auto* waker = world.CreateGameObject("w")->AddComponent<Waker>();
        waker->order = c.wakerOrder;
        world.Step(1.0 / 60);
        t->SetActive(false);
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60);
        g_trace.clear();
        waker->target = t;
        world.Step(1.0 / 60);
        EXPECT_EQ(Take(), c.firstFrame);
        world.Step(1.0 / 60);
        EXPECT_EQ(Take(), (Trace{"a.Update", "t.Update", "z.Update", "a.LateUpdate", "t.LateUpdate", "z.LateUpdate"}));
    }
}

TEST_F(LifecycleTest, DestroyRunsAtFrameEndWithCallbacks) {
    GameObject* go = w.CreateGameObject("d");
    GameObject* child = w.CreateGameObject("dc");
    child->transform()->SetParent(go->transform());
    Tracer* t = AddTracer(go, "d");
    AddTracer(child, "dc");
    t->tag = "d";
    GameObject* k = w.CreateGameObject("k");
    k->AddComponent<Killer>()->victim = go;
    Frame();
    const Trace trace = Take();
    // Both still updated in the frame of the call, then disabled and destroyed at its end.
    const Trace tail(trace.end() - 4, trace.end());
    EXPECT_EQ(tail, (Trace{"d.OnDisable", "dc.OnDisable", "d.OnDestroy", "dc.OnDestroy"}));
    EXPECT_EQ(w.Find("d"), nullptr);
    EXPECT_EQ(w.Find("dc"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyFollowsGameTime) {
    GameObject* go = w.CreateGameObject("later");
    Handle<GameObject> h = go;
    Destroy(go, 0.1f);
    for (int i = 0; i < 5; ++i) w.Step(0.02);  // 0.1 s, within float error of the due time
    w.Step(0.02);
    EXPECT_FALSE(h);
    GameObject* frozen = w.CreateGameObject("frozen");
    Handle<GameObject> hf = frozen;
    Destroy(frozen, 0.05f);
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) w.Step(0.02);
    EXPECT_TRUE(hf);
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 4; ++i) w.Step(0.02);
    EXPECT_FALSE(hf);
}

TEST_F(LifecycleTest, BroadcastReachesActiveObjectsOnlyIncludingPersistentOnes) {
    GameObject* a = w.CreateGameObject("a");
    GameObject* b = w.CreateGameObject("b");
    GameObject* keep = w.CreateGameObject("keep");
    AddTracer(a, "a");
    Tracer* off = AddTracer(a, "aOff");
    off->SetEnabled(false);
    AddTracer(b, "b");
    AddTracer(keep, "keep");
    w.DontDestroyOnLoad(keep);
    b->SetActive(false);
    Take();
    w.Broadcast<IPing>([](IPing& p) { p.Ping(7); });
    // A disabled component of an active object still gets messages.
    EXPECT_EQ(Take(), (Trace{"a.Ping7", "aOff.Ping7", "keep.Ping7"}));
}

TEST_F(LifecycleTest, ApplicationPauseAndFocusReachActiveComponents) {
    AddTracer(w.CreateGameObject("a"), "a");
    GameObject* off = w.CreateGameObject("off");
    off->SetActive(false);
    AddTracer(off, "off");
    Take();
    w.SendApplicationPause(true);
    w.SendApplicationFocus(false);
    EXPECT_EQ(Take(), (Trace{"a.Pause", "a.Blur"}));
    w.SetTargetFrameRate(60);
    EXPECT_EQ(w.TargetFrameRate(), 60);
}

// A runner that stops for a quit tells the world once, however often it is stepped; a later
// send by a driver does nothing more.
TEST_F(LifecycleTest, QuitReachesActiveComponentsOnceWhenTheRunnerStops) {
    HeadlessRunner run(w);
    AddTracer(w.CreateGameObject("a"), "a");
    GameObject* off = w.CreateGameObject("off");
    off->SetActive(false);
    AddTracer(off, "off");
    run.Step();
    Take();
    EXPECT_FALSE(w.ApplicationQuitSent());
    w.Quit();
    EXPECT_FALSE(run.Step());
    EXPECT_FALSE(run.Step());
    w.SendApplicationQuit();
    EXPECT_EQ(Take(), (Trace{"a.Quit"}));
    EXPECT_TRUE(w.ApplicationQuitSent());
}

TEST_F(LifecycleTest, InstantiatedTreeWakesInHierarchyOrderAndStartsNextFrame) {
    GameObject* tmpl = w.CreateTemplateObject("T");
    GameObject* tchild = w.CreateTemplateObject("TC");
    tchild->transform()->SetParent(tmpl->transform());
    AddTracer(tmpl, "t")->tag = "t";
    AddTracer(tchild, "tc")->tag = "tc";
    EXPECT_TRUE(Take().empty());  // templates get no callbacks
    Instantiate(*tmpl);
    // The clone's fields are copied before it wakes, but `tag` is not reflected.
    EXPECT_EQ(Take(), (Trace{"?.Awake", "?.OnEnable", "?.Awake", "?.OnEnable"}));
    Frame();
    EXPECT_EQ(Take().front(), "?.Start");
}

TEST_F(LifecycleTest, AThrowingCallbackIsLoggedAndOthersStillRun) {
    GameObject* go = w.CreateGameObject("x");
    go->AddComponent<Thrower>();
    AddTracer(go, "after");
    LogCapture log;
    Frame();
    Frame();
    EXPECT_EQ(log.Count(LogSeverity::Exception), 2u);
    EXPECT_TRUE(log.Contains(LogSeverity::Exception, "Thrower.Update threw: update failed"));
    size_t updates = 0;
    for (const auto& s : Take()) updates += s == "after.Update" ? 1 : 0;
    EXPECT_EQ(updates, 2u);
}
