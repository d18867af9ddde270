/*
 * Drives scene changes frame by frame and checks which scenes load, in which frame, and who is
 * handed the payload table. The tests call the static SceneLoader::LoadLevel and then step the
 * headless runner, since a change takes effect during a later frame and not inside the call. The
 * evidence comes from the fixture: its list of loaded scenes, the probes placed in them, and the
 * number of loader objects still alive. A change through the loading scene takes three steps, one
 * to enter it and two spent on it, while a direct change takes one.
 */
#include "core/boot/SceneLoader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextMesh.h"
#include "gameplay/level/StageData.h"
#include "tests/core/boot/SceneLoaderTestFixture.h"

namespace tilehop {

using namespace sceneloadertest;

namespace {

// Builds a new table on each call, so a test that compares addresses must keep the returned
// pointer. The second key has no reader and shows that the loader passes on entries it knows
// nothing about.
std::shared_ptr<engine::AnyTable> StagePayload() {
    auto table = std::make_shared<engine::AnyTable>();
    table->Set("stageData", StageData("Level 7", 1, 2));
    table->Set("keyNobodyReads", 42);
    return table;
}

// A receiver that leaves its scene again as soon as it has the payload.
class SceneLoaderBouncer : public engine::Component, public ILevelDataReceiver {
    ENGINE_COMPONENT(SceneLoaderBouncer)
  public:
    void OnLevelDataSet(engine::AnyTable&) override { SceneLoader::LoadLevel(2, false); }
};

}  // namespace

// Follows one request from call to clean-up. The loader object exists as soon as LoadLevel
// returns, survives the loading scene, hands the payload to the target and is gone at the end of
// that same step.
TEST_F(SceneLoaderTest, ThroughLoadingSceneOffersPayloadOnEachLoadAndEndsWithTheChange) {
    PayloadProbe* persistent = AddProbe(world, "Persistent");
    // Two scene changes follow, and a plain scene object would be lost in the first. The
    // persistent probe can therefore count both deliveries.
    world.DontDestroyOnLoad(persistent->gameObject());
    auto payload = StagePayload();

    SceneLoader::LoadLevel(3, payload);
    ASSERT_EQ(Loaders(world).size(), 1u);
    EXPECT_EQ(Loaders(world)[0]->Name(), "Level Loader 3");
    EXPECT_NE(SceneLoader::Pending(), nullptr);

    run.Step();  // the loading scene replaces the caller
    ASSERT_EQ(world.ActiveScene().buildIndex, SceneLoader::loadingScene);
    PayloadProbe* onLoading = FindIn<PayloadProbe>("LoadingProbe");
    ASSERT_NE(onLoading, nullptr);
    // Compares addresses: the probe gets the caller's own table and not a copy.
    EXPECT_EQ(onLoading->received, payload.get());
    EXPECT_EQ(Loaders(world).size(), 1u);

    run.Step();
    run.Step();  // two frames on the loading scene, then the target
    ASSERT_EQ(world.ActiveScene().buildIndex, 3);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{"TestInit", "Loading", "TestGame"}));
    // Entry 0 is the caller's scene, so this is the distance in frames between the loading scene
    // (entry 1) and the target (entry 2).
    EXPECT_EQ(loadedFrames[2] - loadedFrames[1], 2);

    PayloadProbe* game = FindIn<PayloadProbe>("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->calls, 1);
    EXPECT_EQ(game->received, payload.get());
    EXPECT_EQ(game->loadersSeen, 1u) << "the loader lives until the target has its payload";
    EXPECT_TRUE(Loaders(world).empty()) << "and goes with the frame of the change";
    EXPECT_EQ(SceneLoader::Pending(), nullptr);
    EXPECT_EQ(persistent->calls, 2) << "persistent objects are offered the payload after every load";
    int hiddenSeen = 0;
    // Passing true includes inactive objects, without which the hidden probe would not turn up.
    // Counting the finds guards against a loop that checks nothing because no such probe was
    // there.
    for (PayloadProbe* p : world.FindObjectsOfType<PayloadProbe>(true)) {
        if (p->gameObject()->Name() != "Hidden") continue;
        ++hiddenSeen;
        EXPECT_EQ(p->calls, 0) << "inactive objects get nothing";
    }
    EXPECT_EQ(hiddenSeen, 1);

    // The probes' Start runs in the frame after delivery, so one more step is needed before the
    // order of payload and Start can be judged.
    run.Step();
    EXPECT_FALSE(game->startedBeforePayload);
    EXPECT_TRUE(game->started);
    // The table reaches every receiver unchanged, keys nobody reads included.
    ASSERT_NE(payload->Get<StageData>("stageData"), nullptr);
    EXPECT_EQ(payload->Get<StageData>("stageData")->levelResource, "Level 7");
    EXPECT_EQ(payload->GetOr("keyNobodyReads", 0), 42);
    EXPECT_EQ(payload->Size(), 2u);
}

TEST_F(SceneLoaderTest, LoadingSceneShowsTextOfTheLanguageCurrentAtTheCall) {
    const struct {
        const char* language;
        const char* font;
    } cases[] = {{"de", "Fonts/German"}, {"zh-CHS", "Fonts/Chinese"}, {"fr", "Fonts/Default"}, {"", "Fonts/Default"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        // Each round ends on the menu scene, so later rounds first go back to scene 1, whose
        // builder creates the font manager. The first round is already there.
        if (world.ActiveScene().buildIndex != 1) {
            SceneLoader::LoadLevel(1, false);
            run.Step();
            run.Step();
        }
        language = c.language;
        SceneLoader::LoadLevel(2);
        language = "changed";  // a change after the call does not matter
        run.Step();
        ASSERT_EQ(world.ActiveScene().name, "Loading");
        auto* text = world.FindObjectOfType<engine::TextMesh>();
        ASSERT_NE(text, nullptr) << "the loading scene file holds a text";
        EXPECT_EQ(text->text, std::string("[") + c.language + "]Loading.Loading");
        EXPECT_EQ(text->font, c.font);
        run.Step();
        EXPECT_EQ(world.ActiveScene().name, "Loading") << "still waiting after one frame";
        run.Step();
        EXPECT_EQ(world.ActiveScene().name, "TestMenu");
        run.Step();
    }
}

TEST_F(SceneLoaderTest, LoadingSceneWithoutTextStillLoadsTheTarget) {
    // Registers the loading index again, under another name and without a builder, so the scene
    // lacks the text the loader would fill in.
    world.Scenes().Register(SceneLoader::loadingScene, "TextlessLoading");
    SceneLoader::LoadLevel(3, StagePayload());
    // One frame to enter the loading scene and two on it, the same timing as with a text.
    run.RunFrames(3);
    EXPECT_EQ(world.ActiveScene().buildIndex, 3);
    EXPECT_EQ(FindIn<PayloadProbe>("Game")->calls, 1);
}

TEST_F(SceneLoaderTest, DirectLoadSkipsTheLoadingScene) {
    for (bool withPayload : {false, true}) {
        SCOPED_TRACE(withPayload ? "with payload" : "without payload");
        // Drops the entry left by SetUp, and in the second round also the return to scene 1, so
        // the list holds just this round's change.
        loadedScenes.clear();
        PayloadProbe* persistent = AddProbe(world, "Persistent");
        world.DontDestroyOnLoad(persistent->gameObject());

        SceneLoader::LoadLevel(2, false, withPayload ? StagePayload() : nullptr);
        run.Step();
        ASSERT_EQ(world.ActiveScene().buildIndex, 2);
        EXPECT_EQ(loadedScenes, std::vector<std::string>{"TestMenu"});
        EXPECT_EQ(FindIn<PayloadProbe>("Menu")->calls, withPayload ? 1 : 0);
        EXPECT_EQ(persistent->calls, withPayload ? 1 : 0);
        EXPECT_TRUE(Loaders(world).empty());

        // Removes the probe at once. It would otherwise survive into the next round, where a
        // second object named "Persistent" is made with a fresh count.
        world.DestroyImmediate(persistent->gameObject());
        SceneLoader::LoadLevel(1, false);
        run.RunFrames(2);
    }
}

// Whether there is a payload depends on the pointer and not on the table's size: a null pointer
// means no delivery, while a table with no entries is still delivered.
TEST_F(SceneLoaderTest, EmptyTableIsStillAPayload) {
    auto empty = std::make_shared<engine::AnyTable>();
    SceneLoader::LoadLevel(2, false, empty);
    run.Step();
    EXPECT_EQ(FindIn<PayloadProbe>("Menu")->received, empty.get());
}

// The first request wins until its target has loaded. Both later calls, one before the loading
// scene appears and one while it is shown, leave a warning and change neither the target nor the
// payload.
TEST_F(SceneLoaderTest, SecondRequestWhileLoadingIsIgnoredWithWarning) {
    engine::LogCapture log;
    auto first = StagePayload();
    SceneLoader::LoadLevel(3, first);
    SceneLoader::LoadLevel(2);  // same frame
    run.Step();
    SceneLoader::LoadLevel(2, false);  // on the loading scene
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 2u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "scene 2 is ignored"));
    run.Step();
    run.Step();
    EXPECT_EQ(world.ActiveScene().buildIndex, 3);
    EXPECT_EQ(loadedScenes, (std::vector<std::string>{"TestInit", "Loading", "TestGame"}));
    EXPECT_EQ(FindIn<PayloadProbe>("Game")->received, first.get());
    EXPECT_TRUE(Loaders(world).empty());

    // Once the target has loaded, the next change is accepted.
    log.Clear();
    SceneLoader::LoadLevel(2, false);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0u);
    run.Step();
    run.Step();
    EXPECT_EQ(world.ActiveScene().buildIndex, 2);
    EXPECT_TRUE(Loaders(world).empty());
}

// The receiver asks for scene 2 while it is being given its payload for scene 5. The request must
// count as a new change and not be refused as one made during loading, although the loader is
// still alive during delivery.
TEST_F(SceneLoaderTest, RequestFromAReceiverOfTheTargetIsAccepted) {
    world.Scenes().Register(5, "Bounce",
                            [](engine::World& w) { w.CreateGameObject("B")->AddComponent<SceneLoaderBouncer>(); });
    SceneLoader::LoadLevel(5, false, StagePayload());
    // Scene 5 and then scene 2 both have to load within these frames; ending on 2 proves the
    // nested request was carried out.
    run.RunFrames(3);
    EXPECT_EQ(world.ActiveScene().buildIndex, 2);
    EXPECT_TRUE(Loaders(world).empty());
}

TEST_F(SceneLoaderTest, UnknownScenesAreLoggedErrors) {
    engine::LogCapture log;
    // The index is checked inside the call, so the error, the absent loader and the empty pending
    // state can be tested without stepping a frame.
    SceneLoader::LoadLevel(42, StagePayload());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no scene with build index 42"));
    EXPECT_TRUE(Loaders(world).empty());
    EXPECT_EQ(SceneLoader::Pending(), nullptr) << "a refused request blocks nothing";

    // Without a loading scene in the build list the target is loaded directly.
    engine::World bare;
    engine::HeadlessRunner bareRun(bare);
    bare.Scenes().Register(1, "A");
    bare.Scenes().Register(3, "B", [](engine::World& w) { AddProbe(w, "Game"); });
    bareRun.StartScene(1);
    SceneLoader::LoadLevel(3, StagePayload());
    // A single step reaches scene 3, so the fallback takes the direct route, and the payload is
    // still delivered once.
    bareRun.Step();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no loading scene"));
    EXPECT_EQ(bare.ActiveScene().buildIndex, 3);
    EXPECT_EQ(bare.Find("Game")->GetComponent<PayloadProbe>()->calls, 1);
}

}  // namespace tilehop
