// The daily-challenge screen from its template: the locked, unlocked, chosen, completed and
// freshly unlocked states with their texts and which buttons work, the countdown, and the play
// buttons' payload (the difficulty, today's seed, the configured coins and tiles).
#include "meta/daily/DailyChallengeControllerPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/boot/BootComponents.h"
#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/run/DailyChallengeData.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/daily/DailyEventController.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using D = DailyChallengeDifficulty;

// Builds the menu on top of the services fixture and opens the screen through the panel manager,
// so the tests read the widgets of the template. The base fixture supplies the world, the save and
// a clock that the tests move by hand.
class DailyChallengePanelTest : public MetaServicesFixture {
  protected:
    // The base set-up runs first because the world used below comes from it. English is chosen
    // before the panel opens, since the state test compares English text.
    void SetUp() override {
        MetaServicesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        ASSERT_TRUE(platform::Localization::Shared().SetLanguage("en"));
        LocalizationManager::Ensure(world);
        MakeMenu();
    }
    // The configuration and the panel manager of a menu scene.
    void MakeMenu() {
        auto* config = world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
        // Indexed Easy, Medium, Hard: Medium is worth 20 coins and 50 tiles, which reappear in its
        // "2 / 20" text and in the play payload.
        config->dailyCoinsConfig = {10, 20, 30};
        config->dailyDifficultyTileConfig = {40, 50, 60};
        // Two entries for three difficulties, as Easy has no condition: 3 completions of Easy open
        // Medium, and 2 of Medium open Hard.
        config->dailyNumberOfCompletionNeededToUnlockNextDifficulty = {3, 2};
        gui = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
    }
    void TearDown() override {
        // The localization object is shared, so the language set by a test would otherwise carry
        // over into later ones.
        platform::Localization::Shared().SetLanguage("zh-CHS");
        MetaServicesFixture::TearDown();
    }
    // Opens the screen, or opens it again when it is open already.
    DailyChallengeControllerPanel* Open() {
        // Within one test the panel stays open from case to case and still shows the previous
        // save; calling OnOpened again makes it read the new one.
        const bool open = gui->CurrentPanel() == DailyChallengeControllerPanel::kPanelId;
        if (!open) gui->OpenPanel(DailyChallengeControllerPanel::kPanelId);
        auto* data = gui->GetLoadedPanelWithId(DailyChallengeControllerPanel::kPanelId);
        auto* panel = data ? dynamic_cast<DailyChallengeControllerPanel*>(data->panel.Get()) : nullptr;
        if (open && panel != nullptr) panel->OnOpened(nullptr);
        run.RunSeconds(1.0);
        return panel;
    }
    // A day with a completion of the difficulty, then the next day.
    void CompleteADay(D difficulty) {
        // Counting the completion first and then clearing the day's progress leaves the total in
        // place: two calls for Easy give the "2/3" shown on Medium.
        save->IncrementDailyChallengeCompletions(difficulty);
        save->ClearDailyChallengeProgress();
    }

    Varel::GuiManager::GuiPanelManager* gui = nullptr;
};

// What one difficulty's widget should show. The coins and description texts count only while their
// shown flag is set, and an empty completions string means that the text is not compared; an empty
// percent, however, must match an empty label.
struct Widget {
    bool unlocked;
    bool playable;
    bool coinsShown;
    std::string coins;
    std::string percent;
    std::string completions;
    bool coverShown;
    bool descriptionShown;
    std::string description;
};

void ExpectWidget(const DailyChallengeDifficultyObject& w, const Widget& e) {
    EXPECT_EQ(w.IsUnlocked(), e.unlocked);
    EXPECT_EQ(w.CanPlay(), e.playable);
    EXPECT_EQ(w.coinText->gameObject()->ActiveSelf(), e.coinsShown);
    if (e.coinsShown) {
        EXPECT_EQ(w.coinText->text, e.coins);
    }
    EXPECT_EQ(w.percentText->text, e.percent);
    EXPECT_EQ(w.lockImage->Enabled(), !e.unlocked);
    EXPECT_EQ(w.completionText->Enabled(), !e.unlocked);
    if (!e.completions.empty()) {
        EXPECT_EQ(w.completionText->text, e.completions);
    }
    EXPECT_EQ(w.disabledObject->ActiveSelf(), e.coverShown);
    EXPECT_EQ(w.completeDescriptionText->transform()->Parent()->gameObject()->ActiveSelf(), e.descriptionShown);
    if (e.descriptionShown) {
        EXPECT_EQ(w.completeDescriptionText->text, e.description);
    }
}

TEST_F(DailyChallengePanelTest, EachStateShowsItsLocksTextsAndWorkingButtons) {
    const std::string selected = "Another difficulty is chosen for today";
    struct Case {
        const char* name;
        std::function<void(SaveManager&)> setup;
        std::string headline;
        Widget easy, medium, hard;
    };
    const Case cases[] = {
        {"a new player: only Easy is open",
         [&](SaveManager&) {
             // Two finished days are one short of the three needed, so Medium stays locked with
             // "2/3", while Easy offers its full "+ 10".
             CompleteADay(D::Easy);
             CompleteADay(D::Easy);
         },
         "CHOOSE TODAY'S DIFFICULTY",
         {true, true, true, "+ 10", "", "", false, false, ""},
         {false, false, false, "", "", "2/3", false, true, "Complete Easy 3 times to unlock"},
         {false, false, false, "", "", "0/2", false, true, "Complete Medium 2 times to unlock"}},
        {"Medium chosen with Hard open: the others are covered, Medium shows today's coins and percent",
         [](SaveManager& s) {
             s.UnlockDailyChallengeDifficulty(D::Medium);
             s.UnlockDailyChallengeDifficulty(D::Hard);
             // Clearing the progress after the unlocks ends their freshly unlocked state, which is
             // why the covered difficulties say that another one is chosen and not "Newly
             // unlocked!".
             s.ClearDailyChallengeProgress();
             s.SetDailyChallengeDifficulty(D::Medium);
             // The run's 42 percent becomes the percent label, and the two coins at different
             // positions below make "2 / 20".
             s.BallKilledOnDaily(D::Medium, Position(12, 0, 0), 42);
             s.DailyCoinCollected(Position(3, 0, 0));
             s.DailyCoinCollected(Position(5, 0, 0));
         },
         "TODAY'S DIFFICULTY: MEDIUM",
         {true, false, false, "", "", "", true, true, selected},
         {true, true, true, "2 / 20", "42%", "", false, false, ""},
         {true, false, false, "", "", "", true, true, selected}},
        {"Easy completed for the third time today: Medium opens, freshly unlocked, but today is Easy's",
         [&](SaveManager& s) {
             CompleteADay(D::Easy);
             CompleteADay(D::Easy);
             s.SetDailyChallengeDifficulty(D::Easy);
             s.DailyCoinCollected(Position(4, 0, 0));
             // Reaching 100 percent is the day's completion: with the two earlier days it is
             // Easy's third, which opens Medium within the same day. Medium still cannot be
             // played, because today belongs to Easy.
             s.BallKilledOnDaily(D::Easy, Position(40, 0, 0), 100);
         },
         "TODAY'S DIFFICULTY: EASY",
         {true, true, true, "1 / 10", "100%", "", false, false, ""},
         {true, false, false, "", "", "", true, true, "Newly unlocked!"},
         {false, false, false, "", "", "0/2", false, true, "Complete Medium 2 times to unlock"}},
        {"Easy chosen, Hard freshly unlocked: Hard keeps its freshly-unlocked text",
         [](SaveManager& s) {
             s.UnlockDailyChallengeDifficulty(D::Medium);
             s.ClearDailyChallengeProgress();
             // Hard is unlocked after the clearing and Medium before it, so Hard alone still
             // counts as freshly unlocked, and that text wins over the one about another choice.
             s.UnlockDailyChallengeDifficulty(D::Hard);
             s.SetDailyChallengeDifficulty(D::Easy);
         },
         "TODAY'S DIFFICULTY: EASY",
         {true, true, true, "0 / 10", "0%", "", false, false, ""},
         {true, false, false, "", "", "", true, true, selected},
         {true, false, false, "", "", "", true, true, "Newly unlocked!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(save->ResetSave());
        c.setup(*save);
        DailyChallengeControllerPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->chooseDifficultyForTheDayText->text, c.headline);
        ExpectWidget(*panel->easyLock, c.easy);
        ExpectWidget(*panel->mediumLock, c.medium);
        ExpectWidget(*panel->hardLock, c.hard);
    }
}

TEST_F(DailyChallengePanelTest, TheCountdownRunsWhileOpenTheTextsFollowTheLanguageAndTheDebugButtonsStayHidden) {
    // From 16:54:51 to midnight are 7 hours, 5 minutes and 9 seconds; nine seconds later the label
    // must read 07:05:00 after a single frame.
    SetNow(platform::DateTime(2024, 5, 6, 16, 54, 51));
    DailyChallengeControllerPanel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->timeRemainingText->text, "07:05:09");
    AdvanceClock(9);
    run.Step();
    EXPECT_EQ(panel->timeRemainingText->text, "07:05:00");
    // No frame runs between the language change and the checks, so the panel has to rewrite its
    // texts at once, including the 3 taken from the configuration.
    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("zh-CHS"));
    EXPECT_EQ(panel->chooseDifficultyForTheDayText->text, "选择今天的难度");
    EXPECT_EQ(panel->mediumLock->completeDescriptionText->text, "完成简单难度3次后解锁");
    ASSERT_FALSE(panel->debugObjects.empty());
    EXPECT_FALSE(panel->debugObjects[0]->ActiveSelf());
}

TEST_F(DailyChallengePanelTest, PlayRecordsTheDayAndLoadsTheGameWithTheDifficultyAndTodaysSeed) {
    world.Scenes().Register(static_cast<int>(Scenes::Ingame), "Game", [](engine::World&) {});
    struct Case {
        const char* method;
        D difficulty;
        int32_t coins, tiles;
    };
    const Case cases[] = {
        {"PlayEasy", D::Easy, 10, 40}, {"PlayMedium", D::Medium, 20, 50}, {"PlayHard", D::Hard, 30, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        ASSERT_TRUE(save->ResetSave());
        DailyChallengeControllerPanel* panel = Open();
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->OnAction(c.method));
        EXPECT_EQ(save->GetDailyChallengeDifficulty(), c.difficulty);
        // The loader has to be read before more frames run: once the scene has changed, Pending()
        // is null again, as checked at the end of the case.
        SceneLoader* loader = SceneLoader::Pending();
        ASSERT_NE(loader, nullptr);
        EXPECT_EQ(loader->levelToLoad, static_cast<int>(Scenes::Ingame));
        ASSERT_NE(loader->levelData, nullptr);
        const auto* data = loader->levelData->Get<DailyChallengeData>(PayloadKeys::kDailyChallenge);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->GetDifficulty(), c.difficulty);
        EXPECT_EQ(data->seed, DailyEventController::DaySeed(Now()));
        EXPECT_EQ(data->numberOfCoins, c.coins);
        EXPECT_EQ(data->numberOfTiles, c.tiles);
        // The game scene replaces the menu; the next case starts in a new menu.
        run.RunSeconds(1.0);
        EXPECT_EQ(SceneLoader::Pending(), nullptr);
        // MakeMenu also points gui at the new manager, which Open() needs because the earlier one
        // went away with its scene.
        MakeMenu();
    }
}

}  // namespace

}  // namespace tilehop
