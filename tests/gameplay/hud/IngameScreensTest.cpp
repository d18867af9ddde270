// The game scene's screens in real runs: the tutorial through its sections, the end-of-run
// routing, the HUD's texts, pausing and the tap gating.
#include <cmath>
#include <string>
#include <vector>

#include "../run/GameControllerTestFixture.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiAnalytics.h"
#include "core/save/SaveManager.h"
#include "core/util/ILocalization.h"
#include "core/util/LocalizationManager.h"
#include "core/util/StringExtensions.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "gameplay/hud/ButtonPause.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/hud/IngameGuiPanel.h"
#include "gameplay/hud/TapIndicatorImage.h"
#include "gameplay/run/IStamina.h"
#include "gameplay/tutorial/TutorialController.h"
#include "gameplay/tutorial/TutorialPopup.h"

namespace tilehop {

namespace {

// Stand-ins the screens find in the loaded scenes: an analytics sink that records the ids, and
// a localisation that gives the tries text as the bare number.
class ScreensHosts : public engine::Component, public IGuiAnalytics, public ILocalization {
    ENGINE_COMPONENT(ScreensHosts)

  public:
    // Borrowed pointer to the fixture's list, set by Hosts(). While it is null, events are
    // dropped.
    std::vector<std::string>* analytics = nullptr;
    bool triesAsNumber = false;
    void SendAnalyticsEvent(const std::string& eventId) override {
        if (analytics) analytics->push_back(eventId);
    }
    // The game's own localisation manager, to which Localize forwards. When the handle gives null,
    // a key is returned unchanged.
    engine::Handle<LocalizationManager> real;
    // Takes the first source that applies: the fixed tries table when triesAsNumber is set, then
    // the real manager, then the key itself. With the flag set, the real manager is not asked at
    // all.
    std::string Localize(const std::string& key) const override {
        // As a table with only the tries text: every other key shows itself.
        if (triesAsNumber) return key == "Ingame.Tries" ? "{0}" : key;
        if (const LocalizationManager* manager = real.Get()) return manager->Localize(key);
        return key;
    }
    std::string CurrentLanguageCode() const override { return ""; }
};

// A stamina service with seven points that keeps the default way of showing them.
class SevenPoints : public engine::Component, public IStamina {
    ENGINE_COMPONENT(SevenPoints)

  public:
    int32_t StaminaPoints() const override { return 7; }
    void SpendStaminaPoint() override {}
};

using tilehop::IngameGuiManager;
using tilehop::IngameGuiPanel;

// Drives real runs through the game session and then looks at the screens in the loaded scene.
// StartTutorial, or a test's own session load, begins the run; Hud() and Popup() look their screen
// up afresh on each call, so they can be polled while scenes load.
class IngameScreensTest : public GameRunFixture {
  protected:
    void SetUp() override { GameRunFixture::SetUp(); }
    void TearDown() override {
        // The time scale is global and some tests pause the game. Without this reset, a test that
        // stops halfway through a pause would leave time standing still for the next one.
        engine::Time::SetTimeScale(1.0f);
        GameRunFixture::TearDown();
    }
    // The hosts are created before the session loads, so the screens can find them from the start.
    // A failed ASSERT here leaves this helper but not the test that called it.
    void StartTutorial() {
        NewWorld();
        Hosts();
        GameRunOptions options;
        options.kind = GameRunOptions::RunKind::Tutorial;
        std::string error;
        auto payload = RunSession::PayloadFor(options, error);
        ASSERT_TRUE(payload) << error;
        game->session.Load(payload);
    }
    // Gives null while the interface manager or the panel is not loaded yet, and also when the
    // loaded panel has another type, so it can serve as a condition for RunUntil.
    static IngameGuiPanel* Hud() {
        IngameGuiManager* gui = IngameGuiManager::Ingame();
        auto* data = gui != nullptr ? gui->GetLoadedPanelWithId(IngameGuiManager::kIngamePanel) : nullptr;
        return data != nullptr ? dynamic_cast<IngameGuiPanel*>(data->panel.Get()) : nullptr;
    }
    static tilehop::TutorialPopup* Popup() {
        IngameGuiManager* gui = IngameGuiManager::Ingame();
        auto* data = gui != nullptr ? gui->GetLoadedPopupWithId(IngameGuiManager::kTutorialPopup) : nullptr;
        return data != nullptr ? dynamic_cast<tilehop::TutorialPopup*>(data->panel.Get()) : nullptr;
    }
    // Presses the tutorial popup's okay button, as a player would, until the popup has gone.
    bool ConfirmTutorialPopup() {
        // Works in two waits: first until the tutorial popup is on top, then until it no longer
        // is. The interface manager must already exist, because the conditions use it without a
        // null check. Returns false when either wait runs out.
        if (!RunUntil([] { return IngameGuiManager::Ingame()->GetTopPopup() == IngameGuiManager::kTutorialPopup; }))
            return false;
        return RunUntil(
            [] {
                if (IngameGuiManager::Ingame()->GetTopPopup() != IngameGuiManager::kTutorialPopup) return true;
                // The condition itself does the pressing each time it is polled, so a popup that
                // needs more than one okay is still worked through. Presses are held back while
                // the popup is animating.
                if (!Popup()->runningAnimation) Popup()->okButton->Press();
                return false;
            },
            600);
    }
    // Frames with the oracle playing.
    void PlayFrames(int frames) {
        // The oracle writes its input into the script before the step, so a tap meant for the
        // coming frame is there when that frame runs.
        for (int i = 0; i < frames; ++i) {
            oracle.AfterFrame(game->runner.Script());
            game->runner.Step();
        }
    }
    // The run waits for a first tap, so the oracle has to be given its turn inside the condition;
    // merely stepping frames would not start play.
    bool PlayUntilPlaying() {
        return RunUntil([&] {
            oracle.AfterFrame(game->runner.Script());
            return Controller().state == GameState::Playing;
        });
    }
    // Shared by PlayFrames and PlayUntilPlaying, so the oracle keeps its state between those
    // calls. Some tests declare a local oracle, which hides this one.
    OraclePlayer oracle;
    std::vector<std::string> analytics;
    // The stand-in hosts, made once per world ahead of the game's own localisation (kept across
    // the scene loads); the real localisation manager is looked up behind them.
    ScreensHosts* Hosts() {
        // A second call in the same world returns the existing hosts, so tests can call this again
        // just to set a flag.
        if (ScreensHosts* existing = engine::World::Current().FindObjectOfType<ScreensHosts>()) return existing;
        LocalizationManager* real = engine::World::Current().FindObjectOfType<LocalizationManager>();
        engine::GameObject* object = engine::GameObject::Create("Screens hosts");
        engine::DontDestroyOnLoad(object);
        ScreensHosts* hosts = object->AddComponent<ScreensHosts>();
        hosts->analytics = &analytics;
        if (real) {
            // The handle is stored before the manager's object is switched off. It is then the way
            // Localize still reaches the real texts.
            hosts->real = engine::Handle<LocalizationManager>(real);
            real->gameObject()->SetActive(false);
        }
        return hosts;
    }
};

TEST_F(IngameScreensTest, TheOraclePassesEveryTutorialSection) {
    StartTutorial();
    OraclePlayer oracle;
    const RunResult result = game->session.RunTutorial(oracle, 600.0);
    EXPECT_EQ(result.state, GameState::FinishedSuccess);
    EXPECT_EQ(result.panel, IngameGuiManager::kGenericPopup);
    const std::vector<std::string> expected{"ExplanationIsTheFirstGuide", "CompleteBootstrap1", "ReachCheckpoint1",
                                            "ReachCheckpoint2",           "ReachCheckpoint3",   "ReachTheBootEnd"};
    // Matches the expected ids as a subsequence: other events may come between them, but the order
    // must hold. After the loop, next is the number of ids found before the first missing one, so
    // it equals the list's size only when they all came in order.
    size_t next = 0;
    for (const std::string& id : analytics) {
        if (next < expected.size() && id == expected[next]) ++next;
    }
    EXPECT_EQ(next, expected.size()) << "analytics out of order";
    EXPECT_TRUE(SaveManager::Instance()->IsTutorialCompleted());
}

// Without the goal's perfect jumps the first checkpoint fails the section; the popup's okay
// restarts it from the beginning.
TEST_F(IngameScreensTest, AFailedFirstSectionOffersARestart) {
    StartTutorial();
    ASSERT_TRUE(RunUntilInitialized());
    std::vector<Position> checkpoints;
    // Subscribed once the run is initialised and before the opening popup is confirmed, so the
    // first checkpoint reached is the first entry in the list.
    Controller().onCheckpoint.Add([&](const TileData& tile) { checkpoints.push_back(tile.position); });
    IdlePlayer idle;
    // Confirm the section's opening popup, then let the idle player step to the checkpoint.
    ASSERT_TRUE(ConfirmTutorialPopup());
    const RunResult result = Play(idle, 60.0);
    EXPECT_EQ(result.state, GameState::FinishedFailed);
    ASSERT_FALSE(checkpoints.empty());
    EXPECT_EQ(checkpoints.front(), Position(10, 1, 0));
    ASSERT_TRUE(RunUntil([] { return IngameGuiManager::Ingame()->GetTopPopup() == IngameGuiManager::kTutorialPopup; }));
    // Gives the popup a second to settle before its failed and success parts are compared.
    game->runner.RunSeconds(1.0);
    ASSERT_NE(Popup()->failed.Get(), nullptr);
    EXPECT_TRUE(Popup()->failed->ActiveSelf());
    EXPECT_FALSE(Popup()->succes->ActiveSelf());
    ASSERT_TRUE(ConfirmTutorialPopup());
    ASSERT_TRUE(RunUntilInitialized());
    // The controller and the save are both checked, because a restart that had advanced either of
    // them would skip the section that was just failed.
    EXPECT_EQ(Controller().TutorialSection(), 0);
    EXPECT_EQ(SaveManager::Instance()->GetTutorialSection(), 0);
}

TEST_F(IngameScreensTest, AFailedDailyRunOpensTheResults) {
    NewWorld();
    Hosts();
    GameRunOptions options;
    options.kind = GameRunOptions::RunKind::Daily;
    std::string error;
    auto payload = RunSession::PayloadFor(options, error);
    ASSERT_TRUE(payload) << error;
    game->session.Load(payload);
    IdlePlayer idle;
    const RunResult result = Play(idle);
    EXPECT_EQ(result.state, GameState::FinishedFailed);
    // A failed daily run goes to the results panel, unlike the tutorial, where a failure opens the
    // tutorial popup.
    EXPECT_EQ(result.panel, IngameGuiManager::kResultsPanel);
}

TEST_F(IngameScreensTest, HudShowsCoinsTriesAndCountsDownOnRealTime) {
    NewWorld();
    Hosts()->triesAsNumber = true;
    SaveManager::Instance()->SetCoinsToAmount(120);
    SaveManager::Instance()->ChangeLanguage("en");
    // The text shows the attempt now being made, not the tries already stored: 2 stored tries make
    // this the third, shown as 3RD in English.
    SaveManager::Instance()->GetLevelProgress(0, 1)->tries = 2;
    game->session.Load(StagePayload(0, 1));
    ASSERT_TRUE(RunUntilInitialized());
    IngameGuiPanel* hud = Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->coinsCurrencyText->text, "120");
    EXPECT_EQ(hud->triesText->text, "3RD");
    EXPECT_EQ(hud->objectiveText->text, "THEME0 - 1");

    OraclePlayer oracle;
    ASSERT_TRUE(RunUntil(
        [&] {
            oracle.AfterFrame(game->runner.Script());
            return Controller().GetPlayStats().NumberOfCoinsCollected() > 0;
        },
        4000));
    // Coins picked up during the run are shown beside the saved total of 120 instead of being
    // added to it. The wait above ends as soon as the first coin is counted.
    EXPECT_EQ(hud->coinsCurrencyText->text, "120 +1");

    hud->Suspended();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(hud->contiue->ActiveSelf());
    // Continuing does not restart time at once. The time scale stays 0 during the countdown, so
    // the countdown cannot run on scaled time.
    hud->ContinueGame();
    std::vector<std::string> shown;
    // The limit of 240 frames makes a countdown that never ends fail the test instead of hanging
    // it.
    for (int frame = 0; frame < 60 * 4 && engine::Time::TimeScale() == 0.0f; ++frame) {
        game->runner.Step();
        const std::string text = hud->CountdownText();
        // The text is noted only while the game is still paused after the step, and only when it
        // differs from the last one noted. Frames showing 3, 3, 2, 2, 1 are therefore recorded as
        // 3, 2, 1.
        if (engine::Time::TimeScale() == 0.0f && (shown.empty() || shown.back() != text)) shown.push_back(text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(hud->contiue_time->ActiveSelf());
}

TEST_F(IngameScreensTest, TriesInSimplifiedChineseAreCardinal) {
    NewWorld();
    Hosts()->triesAsNumber = true;
    SaveManager::Instance()->ChangeLanguage("zh-CHS");
    SaveManager::Instance()->GetLevelProgress(0, 1)->tries = 2;
    game->session.Load(StagePayload(0, 1));
    ASSERT_TRUE(RunUntilInitialized());
    ASSERT_NE(Hud(), nullptr);
    // The same 2 stored tries as in the English test give a plain 3, without an ordinal ending.
    EXPECT_EQ(Hud()->triesText->text, "3");
}

// Taps are off while the HUD opens and come back 0.5 s after it has opened.
TEST_F(IngameScreensTest, TapsWaitForTheHudToHaveOpened) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntil([] { return Hud() != nullptr && Hud()->gameObject()->ActiveSelf(); }));
    // Used only in the failure message, to show how much game time had passed since the HUD became
    // active.
    const double opening = engine::Time::TimeAsDouble();
    // The unanimated opening lasts 0.5 s; taps are on 0.5 s after that.
    game->runner.RunSeconds(0.5 + 0.4);
    // At 0.9 s the taps must still be off, and the next check at 1.1 s must find them on. That
    // leaves 0.1 s on either side of the expected 1.0 s for frame steps.
    EXPECT_FALSE(Controller().inputController->inputEnaled);
    game->runner.RunSeconds(0.2);
    EXPECT_TRUE(Controller().inputController->inputEnaled) << engine::Time::TimeAsDouble() - opening;
}

TEST_F(IngameScreensTest, TapIndicatorColourAndTime) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    tilehop::TapIndicatorImage* indicator = tilehop::TapIndicatorImage::Instance();
    ASSERT_NE(indicator, nullptr);
    ASSERT_NE(indicator->Material(), nullptr);
    EXPECT_EQ(indicator->gameObject()->ActiveSelf(), SaveManager::Instance()->TapIndicator()) << "shown by the option";
    // Switched on by hand, so the rest of the test does not depend on the saved option.
    indicator->gameObject()->SetActive(true);
    indicator->PlayAnim(true);
    EXPECT_EQ(indicator->Material()->GetColor("_Color"), engine::Color::Green());
    for (int channel = 1; channel <= 3; ++channel) {
        ASSERT_EQ(indicator->Ring(channel).size(), 4u);
        EXPECT_FLOAT_EQ(indicator->Ring(channel)[0].z, 0.5f);
        EXPECT_LE(std::abs(indicator->Ring(channel)[0].x), 0.2f);
    }
    game->runner.RunSeconds(0.5);
    // The tolerance allows for time advancing in whole frames. The check after another 0.6 s,
    // about 1.1 s in, finds that the animation has ended by itself.
    EXPECT_NEAR(indicator->MyTime(), 0.5f, 0.05f);
    game->runner.RunSeconds(0.6);
    EXPECT_FALSE(indicator->Running());
    indicator->PlayAnim(false);
    // The flag given to PlayAnim picks the colour, green for true and red for false, and a new
    // call replaces the colour left by the one before.
    EXPECT_EQ(indicator->Material()->GetColor("_Color"), engine::Color::Red());
}

TEST_F(IngameScreensTest, TheObjectiveAndTriesSlideAwayWhenTheRunStarts) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    game->runner.RunSeconds(1.0);
    IngameGuiPanel* hud = Hud();
    ASSERT_NE(hud, nullptr);
    engine::GameObject* line = hud->objectiveText->transform()->Parent()->gameObject();
    // Both texts must hang under the same parent, because the test follows one CanvasGroup there
    // and takes its alpha as the visibility of both.
    ASSERT_EQ(hud->triesText->transform()->Parent()->gameObject(), line);
    auto* group = line->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->alpha, 1.0f) << "shown while the run waits for its first tap";
    EXPECT_FALSE(hud->objectiveText->text.empty());
    ASSERT_TRUE(PlayUntilPlaying());
    PlayFrames(10);
    // Ten frames into play the fade must be under way but unfinished. It must have reached 0 by
    // frame 40 and still be there at frame 160, so the line does not come back during the run.
    EXPECT_GT(group->alpha, 0.0f) << "sliding away";
    EXPECT_LT(group->alpha, 1.0f);
    PlayFrames(30);
    EXPECT_EQ(group->alpha, 0.0f) << "gone for the run";
    PlayFrames(120);
    EXPECT_EQ(group->alpha, 0.0f);
}

TEST_F(IngameScreensTest, TapsDuringPlayRippleAtThePointerOnlyWithTheOption) {
    for (const bool option : {true, false}) {
        SCOPED_TRACE(option);
        NewWorld();
        // Set before the stage is loaded, so the indicator already finds the option when its scene
        // comes up.
        SaveManager::Instance()->SetTapIndicator(option);
        engine::UiDrawList ui;
        // Collects the interface's draw records at render time, so the test can check where the
        // ripple was really drawn and not just that its animation runs.
        game->runner.Backend().SetRenderHook([&](engine::World& w) { ui.Collect(w); });
        game->session.Load(StagePayload(0, 1));
        ASSERT_TRUE(RunUntilInitialized());
        tilehop::TapIndicatorImage* indicator = tilehop::TapIndicatorImage::Instance();
        ASSERT_NE(indicator, nullptr);
        EXPECT_EQ(indicator->gameObject()->ActiveSelf(), option);
        // Taps before the run plays show nothing.
        ASSERT_TRUE(RunUntil([&] {
            oracle.AfterFrame(game->runner.Script());
            if (Controller().state != GameState::Playing) {
                EXPECT_FALSE(indicator->Running());
            }
            return Controller().state == GameState::Playing;
        }));
        PlayFrames(30);
        const engine::Vector2 at{300, 200};
        // The click is scheduled for the next frame. Running three frames then leaves time for it
        // to arrive, be handled and be drawn.
        game->runner.Script().ClickAtFrame(engine::Time::FrameCount() + 1, at);
        game->runner.RunFrames(3);
        ASSERT_EQ(indicator->gameObject()->ActiveSelf(), option);
        // With the option off, the indicator's object stays inactive, so there is no ripple to
        // look up in the draw list.
        if (!option) continue;
        EXPECT_TRUE(indicator->Running());
        const engine::Graphic* graphic = indicator->gameObject()->GetComponent<engine::Graphic>();
        ASSERT_NE(graphic, nullptr);
        const engine::UiDrawRecord* drawn = ui.Find(graphic->Id());
        ASSERT_NE(drawn, nullptr);
        EXPECT_STREQ(drawn->kind, "Mesh");
        // The centre of the drawn rectangle must lie within one unit of the click, which shows
        // that the ripple follows the pointer instead of staying at a fixed place.
        EXPECT_NEAR(drawn->screenRect.center().x, at.x, 1.0f);
        EXPECT_NEAR(drawn->screenRect.center().y, at.y, 1.0f);
        game->runner.Backend().SetRenderHook(nullptr);
    }
}

TEST_F(IngameScreensTest, ATapRipplesGreenOnlyStrictlyInsideTheWindow) {
    // Taps 0.2 late and 0.2 early both fall inside a window of 0.25, so the distance counts in
    // either direction.
    EXPECT_TRUE(IngameGuiPanel::OnTheBeat(1.0f, 1.2f, 0.25f));
    EXPECT_TRUE(IngameGuiPanel::OnTheBeat(1.0f, 0.8f, 0.25f));
    // The values 1.0, 1.25, 0.75 and 0.25 are exact in binary floating point, so these two checks
    // really test the boundary and not a rounding error.
    EXPECT_FALSE(IngameGuiPanel::OnTheBeat(1.0f, 1.25f, 0.25f)) << "exactly the window away is red";
    EXPECT_FALSE(IngameGuiPanel::OnTheBeat(1.0f, 0.75f, 0.25f));
    // With a window of 0, even a perfect tap is off the beat, since a distance of 0 is not
    // strictly less than 0.
    EXPECT_FALSE(IngameGuiPanel::OnTheBeat(1.0f, 1.0f, 0.0f));
}

TEST_F(IngameScreensTest, TheHudShowsTheStaminaServicesPoints) {
    NewWorld();
    engine::GameObject* service = engine::GameObject::Create("Stamina");
    // The service is made before the stage is loaded, so it has to survive the scene change for
    // the HUD to find it.
    engine::DontDestroyOnLoad(service);
    service->AddComponent<SevenPoints>();
    game->session.Load(StagePayload(0, 1));
    ASSERT_TRUE(RunUntil([] { return Hud() != nullptr && Hud()->gameObject()->ActiveInHierarchy(); }));
    EXPECT_EQ(Hud()->PhysicalValuesText->text, "7");
}

TEST_F(IngameScreensTest, TheBlanketLiftsAsTheHudOpensAndComesBackOnRequest) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntil([] { return IngameGuiManager::Ingame() != nullptr; }));
    engine::Animator* blanket = IngameGuiManager::Ingame()->blanketAnimator.Get();
    ASSERT_NE(blanket, nullptr);
    EXPECT_TRUE(blanket->gameObject()->ActiveSelf()) << "the scene is covered while the run is set up";
    auto* cover = blanket->gameObject()->GetComponent<engine::CanvasGroup>();
    ASSERT_NE(cover, nullptr);
    ASSERT_TRUE(RunUntilInitialized());
    game->runner.RunSeconds(1.0);
    // The animator's state and the group's alpha are both checked, because reaching the Lifted
    // state would not by itself prove that the cover has become transparent.
    EXPECT_TRUE(blanket->IsInState("Lifted"));
    EXPECT_EQ(cover->alpha, 0.0f);
    // Asks for the cover again without ending the run, so the checks half a second later concern
    // the blanket alone.
    IngameGuiManager::Ingame()->BlanketGameEnded();
    game->runner.RunSeconds(0.5);
    EXPECT_TRUE(blanket->IsInState("Covered"));
    EXPECT_EQ(cover->alpha, 1.0f);
}

// The pause overlay: its title in the current language, and its main-menu button leaves the
// run with time running again.
TEST_F(IngameScreensTest, ThePauseOverlaysMainMenuButtonLeavesTheRun) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    game->runner.RunSeconds(1.0);
    IngameGuiPanel* hud = Hud();
    ASSERT_NE(hud, nullptr);
    hud->Suspended();
    game->runner.RunFrames(2);
    ASSERT_TRUE(hud->contiue->ActiveSelf());
    auto* menu = hud->contiue->GetComponent<tilehop::ButtonPause>();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->restartButton.Get(), nullptr);
    const auto* title = hud->contiue->transform()->Find("Pause Title")->gameObject()->GetComponent<engine::Text>();
    // The expected title comes from the same localisation call instead of a fixed text, so the
    // test does not depend on which language is current.
    EXPECT_EQ(title->text, GuiText::UpperLocalized("Ingame.Paused"));
    EXPECT_NE(title->text, "Ingame.Paused");
    menu->restartButton->Press();
    // Checked before another frame runs, so the press itself must restore the time scale. The menu
    // would otherwise be entered with time still stopped by Suspended.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(RunUntil([] { return GameController::Instance() == nullptr; }, 600)) << "back in the main menu";
}

// Back is not gated with the taps: pressed while taps are still off it leaves the run.
TEST_F(IngameScreensTest, BackLeavesWhileTapsAreGated) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntil([] { return Hud() != nullptr && Hud()->gameObject()->ActiveSelf(); }));
    // Stops at 0.9 s, just before taps come on at about 1.0 s. The assertion that follows confirms
    // that the gate is still closed when back is pressed.
    game->runner.RunSeconds(0.9);
    ASSERT_FALSE(Controller().inputController->inputEnaled);
    game->runner.Script().BackAtFrame(engine::Time::FrameCount() + 1);
    // The game controller's instance goes away with the game scene, so a null instance is taken as
    // the sign that the run has been left.
    EXPECT_TRUE(RunUntil([] { return GameController::Instance() == nullptr; }, 600)) << "back in the main menu";
}

// The generic popup's failed-section preset reaches the run through the interface's run host:
// its yes restarts the run from the checkpoint.
TEST_F(IngameScreensTest, TheFailedSectionPresetRestartsTheRun) {
    StartStage(0, 1);
    ASSERT_TRUE(RunUntilInitialized());
    game->runner.RunSeconds(1.0);
    int restarts = 0;
    // Counts restarts through the controller's own event, which shows that the popup's answer
    // reached the run and did not merely close the popup.
    Controller().onGameWillRestart.Add([&] { ++restarts; });
    IngameGuiManager* gui = IngameGuiManager::Ingame();
    gui->OpenPopup(IngameGuiManager::kGenericPopup, GenericMessageData::FailedTutorialSection({"x"}));
    auto* popup =
        dynamic_cast<GenericMessagePopup*>(gui->GetLoadedPopupWithId(IngameGuiManager::kGenericPopup)->panel.Get());
    ASSERT_NE(popup, nullptr);
    // Waits until the popup is active and its yes button accepts input, so the press below is not
    // made while the popup is still opening.
    ASSERT_TRUE(RunUntil([&] { return popup->gameObject()->ActiveSelf() && popup->yesButton->IsInteractable(); }));
    popup->yesButton->Press();
    EXPECT_TRUE(RunUntil([&] { return restarts > 0; }, 120));
}

}  // namespace

}  // namespace tilehop
