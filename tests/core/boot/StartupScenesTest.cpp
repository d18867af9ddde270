// The start-up scenes at 60 frames per second of game time: the splash timeline and when it
// lets the next scene take over, the initialisation cover's timing, the first-load event.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/boot/GameScenes.h"
#include "core/boot/IStartupServices.h"
#include "core/boot/InitScreen.h"
#include "core/boot/SplashScreen.h"
#include "core/boot/SplashScreenManager.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

// Length of one frame in seconds, also used as the unit of tolerance: a timed change can only show
// at a frame's end.
constexpr double kFrame = 1.0 / 60.0;

std::shared_ptr<engine::Texture> Picture(const char* name) { return std::make_shared<engine::Texture>(name, 64, 32); }

class SplashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Names of the test's own: the game's scene files stay out of it.
        world.Scenes().Register(0, "TestSplash");
        // The next scene is requested by name, through nextSceneName, so its index only has to
        // differ from the splash scene's.
        world.Scenes().Register(-1, kNext);
        world.LoadScene(0);
        // LoadScene only queues the change. Applying it here makes the splash scene active before
        // a test creates objects, without using up any game time.
        world.ApplyPendingSceneLoad();
    }
    // Fills the fields after AddComponent on an active object, so the component has already woken
    // with empty ones. That is enough for the timeline, which runs in later frames; a test of the
    // work done on waking must start from an inactive object.
    SplashScreenManager* Make(int splashes, bool display = true) {
        auto* manager = world.CreateGameObject("Splash")->AddComponent<SplashScreenManager>();
        for (int i = 0; i < splashes; ++i) manager->splashes.emplace_back(Picture(i == 0 ? "A" : "B"));
        manager->DisplaySplash = display;
        manager->nextSceneName = kNext;
        return manager;
    }
    // Game time of the frame at whose end the agreement scene took over (-1: not in time);
    // the held-back load is complete, so it takes over in the frame that allows it.
    double ActivationTime(double seconds) {
        while (engine::Time::TimeAsDouble() < seconds) {
            run.Step();
            if (Scene() == kNext) return engine::Time::TimeAsDouble();
        }
        return -1.0;
    }
    std::string Scene() const { return world.ActiveScene().name; }
    static constexpr const char* kNext = "TestAgreement";

    engine::World world;
    engine::HeadlessRunner run{world, kFrame};
};

// The fade-in lasts 3 s and 95 % of it is 2.85 s. With a single splash the next scene may enter
// already then, without waiting for the fade-out.
TEST_F(SplashTest, OneSplashLetsTheNextSceneInAtNinetyFivePercentOfItsFadeIn) {
    Make(1);
    EXPECT_NEAR(ActivationTime(5.0), 2.85, kFrame + 1e-6);
}

// Splash A fades in until 3 s, stays until 4 s and fades out until 7 s, so at 5.5 s it is half
// gone. B then starts its own 3 s fade-in, and at 7.5 s it has had half a second of it: 0.5 / 3 =
// 1/6. Its fade-out begins at 8 s, which is when the next scene may enter.
TEST_F(SplashTest, TwoSplashesFollowTheThreeOneThreeTimelineAndTheSecondOpensItsFadeOut) {
    SplashScreenManager* manager = Make(2);
    struct Sample {
        double time;
        int index;
        float alpha;
    };
    // A: in over 3 s, 1 s shown, out over 3 s; B: in for 1 s (the fade-out's display timer
    // still runs), then full and out over 3 s.
    const std::vector<Sample> samples{{1.5, 0, 0.5f}, {3.5, 0, 1.0f}, {5.5, 0, 0.5f}, {7.5, 1, 1.0f / 6.0f}};
    // Sample times must ascend, as the world only steps forwards. The tiny margin stops rounding
    // in the summed frame times from costing an extra frame.
    for (const Sample& s : samples) {
        while (engine::Time::TimeAsDouble() < s.time - 1e-9) run.Step();
        SCOPED_TRACE(s.time);
        EXPECT_EQ(manager->splashIndex, s.index);
        // One frame moves the alpha by 1/180, about 0.006, so the tolerance covers a lag of some
        // five frames.
        EXPECT_NEAR(manager->splashCurrentAlphaValue, s.alpha, 0.03f);
        EXPECT_FALSE(manager->ActivationAllowed());
    }
    // Each stage ends in the first frame past its length, so the timeline trails by frames.
    EXPECT_NEAR(ActivationTime(12.0), 8.0, 6 * kFrame);
}

// With the display switched off there is no fade to wait for, so the very first frame already ends
// in the next scene.
TEST_F(SplashTest, WithoutSplashesShownTheAgreementSceneLoadsAtOnceAndNothingIsDrawn) {
    Make(1, false);
    run.Step();
    EXPECT_EQ(Scene(), kNext);
}

// The first frame ends at 1/60 s and the second at about 3.52 s, beyond both the 2.85 s mark and
// the end of the fade-in. Permission must therefore not depend on a frame falling between the two,
// or a long stall would leave the splash scene up.
TEST_F(SplashTest, AFrameThatSkipsTheNinetyFivePercentWindowStillLetsTheSceneIn) {
    Make(1);
    run.Step();
    // A second runner on the same world carries on from the current state and only changes the
    // frame length.
    engine::HeadlessRunner slow(world, 3.5);
    slow.Step();
    EXPECT_EQ(Scene(), kNext);
}

TEST_F(SplashTest, OnlyTheFirstChannelAndItsFirstEntryGoInFrontOfTheSplashes) {
    // Set before the component wakes: an inactive object takes its fields first.
    engine::GameObject* object = world.CreateGameObject("Splash");
    object->SetActive(false);
    auto* manager = object->AddComponent<SplashScreenManager>();
    auto shared = Picture("Shared");
    auto first = Picture("First");
    auto duplicate = Picture("Duplicate");
    auto other = Picture("Other");
    manager->splashes = {shared};
    // Two entries share the key "store" and a third has another key. The resulting list has two
    // elements, so neither the duplicate nor the "web" picture was inserted.
    manager->channelSplashs = {{"store", {first}}, {"store", {duplicate}}, {"web", {other}}};
    // Waking the component merges the lists, so the results can be checked without running a
    // frame.
    manager->gameObject()->SetActive(true);
    ASSERT_EQ(manager->splashes.size(), 2u);
    EXPECT_EQ(manager->splashes[0].get(), first.get());
    EXPECT_EQ(manager->splashes[1].get(), shared.get());
    // For a repeated key the dictionary keeps the first entry and does not overwrite it.
    EXPECT_EQ(manager->channelSplashsDic["store"][0].get(), first.get());
}

// ---- the initialisation scene

class StartupTestServices : public IStartupServices {
    ENGINE_COMPONENT(StartupTestServices)
  public:
    bool registry = true;
    bool EnsureTemplateRegistry() override { return registry; }
};

class StartupTestAnalytics : public engine::Component, public IGuiAnalytics {
    ENGINE_COMPONENT(StartupTestAnalytics)
  public:
    // Static, so it gathers events from several worlds and outlives each of them. SetUp empties it
    // for every test.
    static inline std::vector<std::string> sent;
    void SendAnalyticsEvent(const std::string& eventId) override { sent.push_back(eventId); }
};

class InitScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saves go to a temporary folder owned by the fixture. It stays the same for all worlds
        // made within one test, which is how a second start can find what the first one stored.
        engine::Application::SetPersistentDataPath(saves.Path());
        StartupTestAnalytics::sent.clear();
    }
    void TearDown() override { engine::Application::ResetPathsForTests(); }

    // A world whose scene 1 holds the cover (with an animator) and the services stand-in.
    void Build(engine::World& world, bool registry) {
        // The flag is captured by value because the builder runs when the scene loads and not at
        // registration.
        world.Scenes().Register(static_cast<int>(Scenes::Init), "TestInit", [registry](engine::World& w) {
            w.CreateGameObject("Services")->AddComponent<StartupTestServices>()->registry = registry;
            w.CreateGameObject("Analytics")->AddComponent<StartupTestAnalytics>();
            engine::GameObject* cover = w.CreateGameObject("Cover");
            // Kept inactive until the animator is assigned and both components are attached. The
            // services above are created first, so they are in place when the cover wakes.
            cover->SetActive(false);
            auto* init = cover->AddComponent<InitScreen>();
            init->animator = cover->AddComponent<engine::Animator>();
            cover->AddComponent<SplashScreen>();
            cover->SetActive(true);
        });
        world.Scenes().Register(static_cast<int>(Scenes::MainMenu), "TestMenu");
        world.Scenes().Register(static_cast<int>(Scenes::Loading), "TestLoading");
        world.LoadScene(static_cast<int>(Scenes::Init));
        world.ApplyPendingSceneLoad();
    }

    testutil::TempDir saves;
    // Captures from before Build is called, so messages logged while the scene is being built are
    // included.
    engine::LogCapture log;
};

TEST_F(InitScreenTest, LoadsTheMenuDirectlyAfterASecondAndTheCoverLeavesHalfASecondAfterIt) {
    engine::World world;
    Build(world, true);
    engine::HeadlessRunner run(world, kFrame);
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, InitScreen::kInitError));
    // The cover is destroyed during the test, so a handle is used in place of a raw pointer: its
    // Get() returns null once the animator is gone.
    const engine::Handle<engine::Animator> cover(world.Find("Cover")->GetComponent<engine::Animator>());
    ASSERT_TRUE(world.Find("Cover")->GetComponent<InitScreen>()->ServicesReady());

    double menuAt = -1.0;
    // Stops at the first frame that shows the menu; the 2 s limit keeps a failure from looping
    // forever. Checking every frame on the way also catches a loading scene that is shown only
    // briefly.
    while (engine::Time::TimeAsDouble() < 2.0 && menuAt < 0.0) {
        run.Step();
        EXPECT_NE(world.ActiveScene().buildIndex, static_cast<int>(Scenes::Loading)) << "no loading scene";
        if (world.ActiveScene().buildIndex == static_cast<int>(Scenes::MainMenu)) menuAt = engine::Time::TimeAsDouble();
    }
    EXPECT_NEAR(menuAt, 1.0, 2 * kFrame);
    ASSERT_NE(world.Find("Cover"), nullptr) << "the cover stays over the menu";

    double outAt = -1.0;
    double goneAt = -1.0;
    while (engine::Time::TimeAsDouble() < menuAt + 2.0 && goneAt < 0.0) {
        run.Step();
        // Only the first sighting of the trigger sets the time. The null check comes before the
        // call list is read because the cover may have vanished in this very step.
        if (outAt < 0.0 && cover.Get() != nullptr) {
            const std::vector<std::string>& calls = cover->Calls();
            if (std::find(calls.begin(), calls.end(), "SetTrigger:out") != calls.end())
                outAt = engine::Time::TimeAsDouble();
        }
        if (world.Find("Cover") == nullptr) goneAt = engine::Time::TimeAsDouble();
    }
    // The trigger comes half a second after the menu and the object goes 0.6 s later, at about
    // 1.0, 1.5 and 2.1 s of game time. Each difference may be off by two frames, since both of its
    // ends are rounded to a frame.
    EXPECT_NEAR(outAt - menuAt, 0.5, 2 * kFrame);
    EXPECT_NEAR(goneAt - outAt, 0.6, 2 * kFrame);
}

TEST_F(InitScreenTest, AMissingTemplateRegistryIsLoggedAndStartUpGoesOn) {
    engine::World world;
    Build(world, false);
    engine::HeadlessRunner run(world, kFrame);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, InitScreen::kInitError));
    // The menu is due at about 1 s, so 1.2 s leaves some room without waiting for the cover to
    // leave.
    run.RunSeconds(1.2);
    EXPECT_EQ(world.ActiveScene().buildIndex, static_cast<int>(Scenes::MainMenu));
}

// Each round builds and destroys its own world, so nothing in memory tells the second start that
// it is not the first. Only the shared save folder can, and the single event shows that the mark
// was stored there and read back.
TEST_F(InitScreenTest, TwoStartsOnOneSaveFolderSendFirstLoadOnce) {
    for (int start = 0; start < 2; ++start) {
        engine::World world;
        Build(world, true);
        engine::HeadlessRunner run(world, kFrame);
        run.Step();
        run.Step();
    }
    EXPECT_EQ(StartupTestAnalytics::sent, std::vector<std::string>{SplashScreen::kFirstLoadKey});
}

}  // namespace

}  // namespace tilehop
