/*
 * Checks the order in which a World tears down one scene and brings up the next, for deferred,
 * asynchronous and unknown loads. The components append a line to one global log as their
 * callbacks run, and the ordering test compares that log with an exact sequence. Before each test
 * the fixture registers three scenes built by the same function, loads build index 0 and steps a
 * frame, then clears the log, so a test sees only the events it causes itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AnyTable.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Outlives each test's World, so SetUp has to empty it before anything else runs.
std::vector<std::string> g_log;

struct IPayloadReceiver {
    virtual void OnPayload(const AnyTable& t) = 0;
    virtual ~IPayloadReceiver() = default;
};

class SceneThing : public Component, public IPayloadReceiver {
    ENGINE_COMPONENT(SceneThing)
  public:
    std::string tag;
    // The table's size goes into the line, so "gA.payload1" shows that the table arrived with its
    // one entry.
    void OnPayload(const AnyTable& t) override { g_log.push_back(tag + ".payload" + std::to_string(t.Size())); }

  protected:
    void Awake() override { g_log.push_back(gameObject()->Name() + ".Awake"); }
    void OnEnable() override { g_log.push_back(gameObject()->Name() + ".OnEnable"); }
    void Start() override { g_log.push_back(gameObject()->Name() + ".Start"); }
    void OnDestroy() override { g_log.push_back(gameObject()->Name() + ".OnDestroy"); }
};

// Lives across loads; removes itself when a scene is unloaded but still sees the next
// scene's loaded event, and offers a payload to every active object there.
class Courier : public Component {
    ENGINE_COMPONENT(Courier)
  public:
    AnyTable payload;
    EventToken loadedToken, unloadedToken;

  protected:
    // Both handlers capture this, so OnDestroy has to remove them before the component goes. The
    // payload is read when the event fires, which lets the test fill it after AddComponent.
    void Awake() override {
        World& w = gameObject()->world();
        loadedToken = w.sceneLoaded.Add([this, &w](Scene s, LoadSceneMode) {
            g_log.push_back("loaded:" + s.name);
            w.Broadcast<IPayloadReceiver>([this](IPayloadReceiver& r) { r.OnPayload(payload); });
        });
        unloadedToken = w.sceneUnloaded.Add([this, &w](Scene s) {
            g_log.push_back("unloaded:" + s.name);
            // The destroy takes effect later in the step: the loaded event still reaches this
            // object, as the expected log shows.
            w.Destroy(gameObject());
        });
    }
    void OnDestroy() override {
        World& w = gameObject()->world();
        w.sceneLoaded.Remove(loadedToken);
        w.sceneUnloaded.Remove(unloadedToken);
        g_log.push_back("courier.OnDestroy");
    }
};

class AsyncLoader : public Component {
    ENGINE_COMPONENT(AsyncLoader)
  public:
    std::shared_ptr<AsyncOperation> op;
    bool resumed = false;
    Routine Run() {
        co_await op;
        // Set only once the coroutine runs again, which lets the test tell a finished operation
        // from a resumed waiter.
        resumed = true;
    }
};

void Populate(World& w, const std::string& prefix) {
    auto* a = w.CreateGameObject(prefix + "A")->AddComponent<SceneThing>();
    a->tag = prefix + "A";
    GameObject* off = w.CreateGameObject(prefix + "Off");
    // Switched off before the component is added, so its Awake does not run. It still gets a tag,
    // so a broadcast that wrongly reached it would show up as "gOff.payload1".
    off->SetActive(false);
    off->AddComponent<SceneThing>()->tag = prefix + "Off";
}

struct SceneLoadTest : ::testing::Test {
    World w;
    void SetUp() override {
        g_log.clear();
        w.Scenes().Register(0, "Splash", [](World& world) { Populate(world, "s"); });
        w.Scenes().Register(3, "Game", [](World& world) { Populate(world, "g"); });
        w.Scenes().Register(-1, "AgreementScene", [](World& world) { Populate(world, "ag"); });
        w.LoadScene(0);
        // LoadScene only queues the load. Applying it here puts the scene in place before the
        // Step, which then uses up the Start calls that would otherwise appear in a test's log.
        w.ApplyPendingSceneLoad();
        w.Step(1.0 / 60);
        g_log.clear();
    }
};

}  // namespace

TEST_F(SceneLoadTest, OrderOfUnloadCreationLoadedEventAndStart) {
    EXPECT_EQ(w.ActiveScene().buildIndex, 0);
    EXPECT_EQ(w.ActiveScene().name, "Splash");
    GameObject* courierObj = w.CreateGameObject("Courier");
    auto* courier = courierObj->AddComponent<Courier>();
    courier->payload.Set("stageData", 1);
    w.DontDestroyOnLoad(courierObj);
    // The handle turns false when the object is destroyed, which the raw pointer could not tell.
    Handle<GameObject> hc = courierObj;

    w.LoadScene(3);
    EXPECT_EQ(w.ActiveScene().name, "Splash");  // not before the end of the frame
    w.Step(1.0 / 60);
    EXPECT_EQ(w.ActiveScene().name, "Game");
    EXPECT_EQ(g_log, (std::vector<std::string>{
                         "sA.OnDestroy",  // the never-woken inactive object gets no OnDestroy
                         "unloaded:Splash", "gA.Awake", "gA.OnEnable",  // the inactive object stays asleep
                         "loaded:Game", "gA.payload1",
                         "courier.OnDestroy",  // its own destroy, after delivering
                     }));
    EXPECT_FALSE(hc);
    g_log.clear();
    // The load happens at the end of the previous step, so the new objects get their Start only in
    // this one.
    w.Step(1.0 / 60);
    EXPECT_EQ(g_log, (std::vector<std::string>{"gA.Start"}));
}

TEST_F(SceneLoadTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    GameObject* go = w.CreateGameObject("loader");
    // The loader has to survive the switch, since it is read after Splash is gone.
    w.DontDestroyOnLoad(go);
    auto* loader = go->AddComponent<AsyncLoader>();
    loader->op = w.LoadSceneAsync("AgreementScene");
    loader->op->allowSceneActivation = false;
    loader->StartCoroutine(loader->Run());
    for (int i = 0; i < 3; ++i) w.Step(1.0 / 60);
    EXPECT_FLOAT_EQ(loader->op->Progress(), 0.9f);
    EXPECT_FALSE(loader->op->IsDone());
    EXPECT_EQ(w.ActiveScene().name, "Splash");
    loader->op->allowSceneActivation = true;
    w.Step(1.0 / 60);
    EXPECT_TRUE(loader->op->IsDone());
    EXPECT_EQ(w.ActiveScene().name, "AgreementScene");
    EXPECT_EQ(w.ActiveScene().buildIndex, -1);
    // The operation finishes at the end of the frame, after this step's chance to resume the
    // coroutine; it continues in the next step.
    EXPECT_FALSE(loader->resumed);
    w.Step(1.0 / 60);
    EXPECT_TRUE(loader->resumed);
}

TEST_F(SceneLoadTest, UnknownScenesAreLoggedAndIgnored) {
    LogCapture log;
    w.LoadScene(9);
    auto op = w.LoadSceneAsync("Nope");
    w.Step(1.0 / 60);
    EXPECT_EQ(w.ActiveScene().name, "Splash");
    // The operation is not null and already done, so a coroutine waiting on it would not hang.
    // Each of the two requests logs one error.
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
}
