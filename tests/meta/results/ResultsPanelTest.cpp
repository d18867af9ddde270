// The results screen: its rules (running numbers, percent and time texts, the interstitial,
// the offer index, the personal and list best), and the screen at the end of real runs (the
// texts, the coin doubling and its count-up, the offer index when declined, the restart's
// stamina rule).
#include "meta/results/ResultsPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../gameplay/run/GameControllerTestFixture.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "engine/time/Time.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/PrefabDatabase.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

namespace {

// Checks the results panel in two ways: its static rules are called directly with tables of
// inputs, and a live panel is driven after the oracle player has finished a real stage.
// FinishStage is the way to the live panel: it starts the stage, stores the offer index, plays to
// the end and waits for the panel. The panel and the tests meet in the SaveManager's sign-in
// entries, where offer index, benchmarks and personal bests lie as text. A static flag and the
// global time scale outlive a single test, so the fixture resets them.
class ResultsPanelTest : public GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        // The flag is static and a paid doubling leaves it false, so without this reset a test
        // would depend on which one ran before it.
        ResultsPanel::ceshi_bool = true;
    }
    void TearDown() override {
        ResultsPanel::ceshi_bool = true;
        // The time scale is global too; it goes back to normal speed before the base fixture takes
        // the world down.
        engine::Time::SetTimeScale(1.0f);
        GameRunFixture::TearDown();
    }
    // Packs of 3 and 5 levels.
    void FivePackWorld() {
        NewWorld();
        auto& second = PrefabDatabase::Instance()->levelPacks[1].levelResources;
        while (second.size() < 5) second.push_back(second[second.size() % 3]);
    }
    // Plays a stage to its end with the oracle and returns the results screen once open.
    ResultsPanel* FinishStage(int pack, int level, const std::string& offerIndex = "0") {
        StartStage(pack, level);
        // Stored before the play, because the panel reads the index when it opens at the end of
        // the run.
        SaveManager::Instance()->SetSignIn(ResultsPanel::kAdCoinMultipleKey, offerIndex);
        PhysicalStrength::Instance();
        OraclePlayer player;
        EXPECT_TRUE(Play(player).Finished());
        ResultsPanel* panel = nullptr;
        // The panel counts as open only after its opening animation has ended. On a timeout the
        // expectation fails without leaving the test, and the result is null if no panel ever
        // appeared, which is why the callers assert on it.
        EXPECT_TRUE(RunUntil(
            [&] {
                panel = engine::World::Current().FindObjectOfType<ResultsPanel>();
                return panel != nullptr && !panel->runningAnimation;
            },
            600));
        return panel;
    }
    // The marker keeps a missing key apart from a key stored with an empty text.
    static std::string Stored(const std::string& key) {
        return SaveManager::Instance()->GetSignIn(key).value_or("<none>");
    }
};

TEST_F(ResultsPanelTest, RunningNumbersCountLevelsOverPacks) {
    FivePackWorld();
    struct Case {
        int pack, level, number;
    };
    // The number is the level index plus the sizes of the packs before it: level 4 of pack 1 gives
    // 3 + 4 = 7. A level past its pack's end, a pack past the last and a negative pack give -1.
    for (const Case c : {Case{0, 0, 0}, Case{0, 2, 2}, Case{1, 0, 3}, Case{1, 4, 7}, Case{1, 5, -1}, Case{2, 0, -1},
                         Case{-1, 0, -1}}) {
        EXPECT_EQ(ResultsPanel::GetLevelNumber(c.pack, c.level), c.number) << c.pack << ":" << c.level;
    }
}

TEST_F(ResultsPanelTest, PercentTimeAndInterstitialRules) {
    struct Percent {
        float fraction;
        const char* text;
    };
    // 12.5 and 37.5 are exact ties, as both fractions are exact in binary, and they go to the even
    // neighbour: 12 and 38. Rounding halves up would give 13% for the first.
    for (const Percent p : {Percent{0.125f, "12%"}, Percent{0.375f, "38%"}, Percent{0.0f, "0%"}, Percent{1.0f, "100%"}})
        EXPECT_EQ(ResultsPanel::PercentText(p.fraction), p.text) << p.fraction;
    // Both results fit 2.95 beats a second: 59 / 2.95 = 20 and 500 / 2.95 = 169.49.
    EXPECT_EQ(ResultsPanel::TimeText(ResultsPanel::RunSeconds(59)), "20.00 s");
    EXPECT_EQ(ResultsPanel::TimeText(ResultsPanel::RunSeconds(500)), "169.49 s");
    // The rule changes between 4 and 5, so both sides of that edge are tested, and 40 shows that
    // it holds from there on and not just at 5.
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(ResultsPanel::ShowsInterstitial(n)) << n;
    for (int n : {5, 6, 40}) EXPECT_TRUE(ResultsPanel::ShowsInterstitial(n)) << n;
}

TEST_F(ResultsPanelTest, TheOfferIndexIsClampedWhenReadAndWhenIndexing) {
    NewWorld();
    SaveManager* save = SaveManager::Instance();
    struct Case {
        const char* stored;
        int index;
    };
    // Numbers are clamped to 0 to 4 and a text that is no number reads as 0. The 4 is a legal
    // stored value although a table of four entries ends at index 3; Multiplier has its own clamp
    // for that.
    for (const Case c :
         {Case{"", 0}, Case{"0", 0}, Case{"3", 3}, Case{"4", 4}, Case{"9", 4}, Case{"-2", 0}, Case{"many", 0}}) {
        save->SetSignIn(ResultsPanel::kAdCoinMultipleKey, c.stored);
        EXPECT_EQ(ResultsPanel::ReadOfferIndex(*save), c.index) << c.stored;
    }
    // A panel without a game object is enough here, since the multiplier is worked out from the
    // table set on the next line.
    ResultsPanel rules;
    rules.adCoinMultiple = {2, 3, 4, 5};
    EXPECT_EQ(rules.Multiplier(0), 2);
    EXPECT_EQ(rules.Multiplier(3), 5);
    EXPECT_EQ(rules.Multiplier(4), 5);  // past the table's end: its last entry
    rules.adCoinMultiple.clear();
    // With no table at all the factor is 1, so the coins stay as they are instead of an empty
    // vector being indexed.
    EXPECT_EQ(rules.Multiplier(2), 1);
}

TEST_F(ResultsPanelTest, ThePersonalBestKeepsTheFastestFinishAndTheListBestTheSmallerOfTheTwo) {
    NewWorld();
    SaveManager& save = *SaveManager::Instance();
    struct Step {
        const char* benchmark;  // nullptr: none stored
        float progress, seconds;
        const char *personal, *list;
    };
    // The rows run in order against one save and build on each other: the personal best stored by
    // one row is what the next row has to beat. The row without a benchmark must come first,
    // because a benchmark once stored is never removed.
    const Step steps[] = {
        {nullptr, 0.5f, 30.0f, ResultsPanel::kNoRecord, "-"}, {"40.5", 0.5f, 30.0f, ResultsPanel::kNoRecord, "40.50 s"},
        {"40.5", 1.0f, 41.0f, "41.00 s", "40.50 s"},  // the first finish is stored
        {"40.5", 1.0f, 38.2f, "38.20 s", "38.20 s"},  // a smaller time replaces it
        {"40.5", 1.0f, 39.0f, "38.20 s", "38.20 s"},  // a larger one does not
        {"40.5", 0.3f, 10.0f, "38.20 s", "38.20 s"},  // nor an unfinished run
        {"38.2", 1.0f, 50.0f, "38.20 s", "38.20 s"},  // a tie shows the personal best
        {"abc", 1.0f, 50.0f, "38.20 s", "38.20 s"},   // a bad benchmark counts as none
    };
    for (const Step& s : steps) {
        if (s.benchmark != nullptr) save.SetSignIn("BestList5", s.benchmark);
        const ResultsPanel::Ranking ranking = ResultsPanel::UpdateRanking(save, 5, s.progress, s.seconds);
        EXPECT_EQ(ranking.personalBest, s.personal) << s.seconds;
        EXPECT_EQ(ranking.bestList, s.list) << s.seconds;
    }
    // The texts above show two decimals; this reads the stored entry back and expects the very
    // same float, so nothing is lost by keeping it as text.
    EXPECT_EQ(std::stof(Stored("PersonalBest5")), 38.2f);
}

TEST_F(ResultsPanelTest, AFinishedStageShowsItsTitlePercentTimeAndNextAndStoresTheFirstFinish) {
    ResultsPanel* panel = FinishStage(0, 1);
    ASSERT_NE(panel, nullptr);
    const PlayStats& stats = Controller().GetPlayStats();
    // The stage was started as level 1 of pack 0, and both the title and the PersonalBest1 key
    // carry that zero-based running number.
    EXPECT_EQ(panel->levelNameText->text, GuiText::Upper(GuiText::Localized("Theme0")) + " - 1");
    EXPECT_EQ(panel->percentText->text, "100%");
    EXPECT_EQ(panel->bestPercentText->text, "100%");
    EXPECT_EQ(panel->timeText->text, ResultsPanel::TimeText(ResultsPanel::RunSeconds(stats.numOfBeats)));
    // Nothing was stored before this first finish, so the personal best must be the time of this
    // very run.
    EXPECT_EQ(panel->PersonalBestTxt->text, panel->timeText->text);
    EXPECT_NE(Stored("PersonalBest1"), "<none>");
    EXPECT_TRUE(panel->nextButton->gameObject()->ActiveSelf());
    EXPECT_FALSE(panel->Comment().empty());
    EXPECT_EQ(panel->satiricCommentText->text, panel->Comment());
    EXPECT_TRUE(panel->doubleButton->gameObject()->ActiveSelf());
    // FinishStage stored offer index 0 by default, whose multiplier is 2.
    EXPECT_EQ(panel->toDoubleCoinText->text, std::to_string(stats.NumberOfCoinsCollected() * 2));
}

TEST_F(ResultsPanelTest, TheOfferOfEachIndexHasItsMultiplierCaptionAndFontSize) {
    ResultsPanel* panel = FinishStage(0, 1);
    ASSERT_NE(panel, nullptr);
    const int coins = Controller().GetPlayStats().NumberOfCoinsCollected();
    // With no coins every product below would be 0 and a wrong multiplier would go unnoticed.
    ASSERT_GT(coins, 0);
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        SaveManager::Instance()->SetSignIn(ResultsPanel::kAdCoinMultipleKey, std::to_string(k));
        // Opening the same panel again makes it read the stored index anew, so one finished run
        // serves all four offers.
        panel->OnOpened(nullptr);
        EXPECT_EQ(panel->toDoubleCoinText->text, std::to_string(coins * panel->adCoinMultiple[static_cast<size_t>(k)]));
        // The caption grows by five with each index, from 50 at index 0 to 65 at index 3.
        EXPECT_EQ(panel->ceshi->fontSize, 50 + 5 * k);
        EXPECT_EQ(panel->ceshi->text, GuiText::Localized("VideoDoubleCoin" + std::to_string(k)));
    }
}

TEST_F(ResultsPanelTest, ADoublingSavesTheNewTotalFirstCountsUpOverOneSecondAndPaysOnce) {
    ResultsPanel* panel = FinishStage(0, 1, "1");
    ASSERT_NE(panel, nullptr);
    SaveManager& save = *SaveManager::Instance();
    const int coins = Controller().GetPlayStats().NumberOfCoinsCollected();
    const int before = save.GetTotalCollectedCoins();
    int raised = 0;
    // The event is static while the listener refers to a local counter, so it has to be removed
    // before the test ends.
    const auto token = ResultsPanel::onCoinDoubledAnimation.Add([&] { ++raised; });

    // Calls the handler of the ad's result directly, so no video has to run.
    panel->OnDoubleCoinsAdResult(true);
    // Offer index 1 stands for the factor 3, so a run of 10 coins raises the total by 30.
    const int doubled = before + coins * 3;
    // Stored at once (a quit during the count-up keeps it), the offer closed and reset.
    EXPECT_EQ(save.GetTotalCollectedCoins(), doubled);
    EXPECT_EQ(Stored(ResultsPanel::kAdCoinMultipleKey), "0");
    EXPECT_FALSE(ResultsPanel::ceshi_bool);
    EXPECT_TRUE(panel->CoinsCounting());
    // Halfway through the second the event has been raised once and the text must lie strictly
    // between nothing and the full amount.
    game->runner.RunSeconds(0.5);
    EXPECT_EQ(raised, 1);
    const int shown = std::stoi(panel->toDoubleCoinText->text);
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, coins * 3);
    // That makes 1.2 seconds in all, past the end of the count-up.
    game->runner.RunSeconds(0.7);
    EXPECT_FALSE(panel->CoinsCounting());
    EXPECT_EQ(panel->toDoubleCoinText->text, "");
    EXPECT_FALSE(panel->activeIfdoubleCoins[0]->ActiveSelf());

    panel->OnDoubleCoinsAdResult(true);  // a second reward of the same run is ignored
    EXPECT_EQ(save.GetTotalCollectedCoins(), doubled);
    panel->OnDoubleCoinsAdResult(false);
    EXPECT_EQ(save.GetTotalCollectedCoins(), doubled);
    ResultsPanel::onCoinDoubledAnimation.Remove(token);
}

TEST_F(ResultsPanelTest, ADeclinedOfferRaisesTheIndexAndFourStartsOverAtTheNextOpening) {
    ResultsPanel* panel = FinishStage(0, 1, "3");
    ASSERT_NE(panel, nullptr);
    // Leaving with the offer unused counts as declining it, which moves the index from 3 to 4, one
    // past the last of the four offers.
    panel->OnReturnToMainMenuPressed();
    EXPECT_EQ(Stored(ResultsPanel::kAdCoinMultipleKey), "4");
    // The next opening finds the 4, writes 0 back to the save and shows the first offer again,
    // hence the font size of 50.
    panel->OnOpened(nullptr);
    EXPECT_EQ(Stored(ResultsPanel::kAdCoinMultipleKey), "0");
    EXPECT_EQ(panel->ceshi->fontSize, 50);
}

TEST_F(ResultsPanelTest, RestartTakesStaminaFromRunningNumberThreeOnAndNothingWithoutStamina) {
    struct Case {
        int pack, level, stamina, after;
    };
    // With three levels in the first pack the running numbers are 1, 2, 3 and 3. The first two
    // restart for free, the third costs one point, and at 0 points nothing is taken, so the value
    // cannot turn negative.
    for (const Case c : {Case{0, 1, 5, 5}, Case{0, 2, 5, 5}, Case{1, 0, 5, 4}, Case{1, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.pack) + ":" + std::to_string(c.level) + " with " + std::to_string(c.stamina));
        StartStage(c.pack, c.level);
        ASSERT_TRUE(RunUntilInitialized());
        // Set once the stage is up and right before the restart, so that the value checked below
        // shows what RestartGame alone took.
        PhysicalStrength::Instance()->PhysicalValues = c.stamina;
        // The panel is already loaded while the stage runs, so it can be restarted from without
        // playing to the end. The cast gives null if another panel type stands under this id.
        auto* data = IngameGuiManager::Ingame()->GetLoadedPanelWithId(ResultsPanel::kPanelId);
        ASSERT_NE(data, nullptr);
        auto* panel = dynamic_cast<ResultsPanel*>(data->panel.Get());
        ASSERT_NE(panel, nullptr);
        panel->RestartGame();
        EXPECT_EQ(PhysicalStrength::Instance()->PhysicalValues, c.after);
    }
}

}  // namespace

}  // namespace tilehop
