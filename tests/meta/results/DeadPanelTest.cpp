// The revive screen in the game scene: the running price (5, 10, 15; back to 5 on any generic
// popup's okay, not otherwise), paying with coins, coins by video when short, and giving up
// for the results screen.
#include "meta/results/DeadPanel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../../gameplay/run/GameControllerTestFixture.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "meta/results/ResultsPanel.h"
#include "meta/rewards/WatchAdReward.h"
#include "meta/services/MetaGuiHost.h"

namespace tilehop {

namespace {

// Runs a real stage so that the revive screen opens through the in-game GUI manager. The running
// price is static and shared by all panels, so it is reset before and after each test; otherwise
// one test's revives would raise the next one's price.
class DeadPanelTest : public GameRunFixture {
  protected:
    void SetUp() override {
        GameRunFixture::SetUp();
        DeadPanel::checkPointValue_new = DeadPanel::kStartPrice;
        StartStage(0, 1);
        ASSERT_TRUE(RunUntilInitialized());
        engine::GameObject* services = game->world.CreateGameObject("Meta Services");
        services->AddComponent<MetaGuiHost>();
    }
    void TearDown() override {
        DeadPanel::checkPointValue_new = DeadPanel::kStartPrice;
        GameRunFixture::TearDown();
    }
    // Opens the revive screen as the end of a run does and returns it once it has opened.
    DeadPanel* OpenRevive() {
        // The opener passes 10, which differs from the starting price of 5, so a panel that used
        // the passed value would be noticed.
        auto messages = std::make_shared<engine::AnyTable>();
        messages->Set(DeadPanel::CHECKPOINT_VALUE, int32_t{10});
        messages->Set(DeadPanel::COUNTDOWN_TIME, int32_t{5});
        IngameGuiManager* gui = IngameGuiManager::Ingame();
        // With the panel already current, a plain open would not be a fresh opening, so the run's
        // own screen is brought up in between.
        if (gui->currentPanel == DeadPanel::kPanelId) {
            // As after a revive: the run's screen first.
            gui->OpenPanel(IngameGuiManager::kIngamePanel);
            EXPECT_TRUE(RunUntil([gui] { return gui->currentPanel == IngameGuiManager::kIngamePanel; }, 300));
            // The condition never holds, so this simply lets the run go on up to its limit of 30;
            // the result is ignored on purpose.
            RunUntil([] { return false; }, 30);
        }
        // A panel that is already loaded may still hold 5 from its last opening. Zeroing it makes
        // the wait for 5 below prove that the new messages have arrived.
        if (auto* data = gui->GetLoadedPanelWithId(DeadPanel::kPanelId))
            if (auto* loaded = dynamic_cast<DeadPanel*>(data->panel.Get())) loaded->countDownTime = 0;
        gui->OpenPanel(DeadPanel::kPanelId, messages);
        DeadPanel* panel = nullptr;
        // Waits until the screen can really be used: loaded, active, done with its animation,
        // current, with the countdown set and the coin button enabled.
        EXPECT_TRUE(RunUntil(
            [&] {
                auto* data = gui->GetLoadedPanelWithId(DeadPanel::kPanelId);
                panel = data != nullptr ? dynamic_cast<DeadPanel*>(data->panel.Get()) : nullptr;
                return panel != nullptr && panel->gameObject()->ActiveInHierarchy() && !panel->runningAnimation &&
                       gui->currentPanel == DeadPanel::kPanelId && panel->countDownTime == 5 &&
                       panel->coinsReviveButton->IsInteractable();
            },
            300));
        // After a time-out the failure is recorded but the test goes on, and this is null if no
        // panel was loaded, so callers assert on it.
        return panel;
    }
    // Null while another popup is on top and also while the generic one is still animating, so a
    // result that is not null can be read and pressed.
    static GenericMessagePopup* TopGeneric() {
        IngameGuiManager* gui = IngameGuiManager::Ingame();
        if (gui->GetTopPopup() != IngameGuiManager::kGenericPopup) return nullptr;
        auto* data = gui->GetLoadedPopupWithId(IngameGuiManager::kGenericPopup);
        auto* popup = data != nullptr ? dynamic_cast<GenericMessagePopup*>(data->panel.Get()) : nullptr;
        return popup != nullptr && !popup->runningAnimation ? popup : nullptr;
    }
    bool WaitForGeneric() {
        const bool shown = RunUntil([] { return TopGeneric() != nullptr; }, 300);
        // The message names the popup that was on top instead, as a bare time-out would not show
        // it.
        EXPECT_TRUE(shown) << "top popup: \"" << IngameGuiManager::Ingame()->GetTopPopup() << "\"";
        return shown;
    }
};

TEST_F(DeadPanelTest, PaidRevivesCostFiveThenTenThenFifteenWhateverTheOpenerPasses) {
    SaveManager& save = *SaveManager::Instance();
    // Exactly the first two prices together, 5 + 10, so the second revive spends the last coin.
    save.SetCoinsToAmount(15);
    DeadPanel* panel = OpenRevive();
    ASSERT_NE(panel, nullptr);
    auto messages = std::make_shared<engine::AnyTable>();
    messages->Set(DeadPanel::CHECKPOINT_VALUE, int32_t{10});
    for (const int price : {5, 10}) {
        EXPECT_EQ(panel->valueText->text, std::to_string(price));
        EXPECT_EQ(panel->checkPointValue, price);
        EXPECT_FALSE(panel->descriptionText->text.empty());
        // The first pass takes the coins from 15 to 10 and raises the price to 10; the second
        // takes them to 0 and raises it to 15.
        panel->Revive();
        panel->OnOpened(messages);  // the next opening
    }
    EXPECT_EQ(save.GetTotalCollectedCoins(), 0);  // a total equal to the price pays
    EXPECT_EQ(panel->valueText->text, "15");
    panel->Revive();  // short of coins now: nothing is taken
    EXPECT_EQ(save.GetTotalCollectedCoins(), 0);
    // A revive that could not be paid must not raise the price.
    EXPECT_EQ(DeadPanel::checkPointValue_new, 15);
}

TEST_F(DeadPanelTest, ShortOfCoinsAVideoGivesCoinsAndTheScreenStays) {
    SaveManager& save = *SaveManager::Instance();
    // Fewer coins than the starting price of 5, so the coin button leads to the offer of a video
    // instead of a revive.
    save.SetCoinsToAmount(3);
    DeadPanel* panel = OpenRevive();
    ASSERT_NE(panel, nullptr);
    panel->coinsReviveButton->Press();
    ASSERT_TRUE(WaitForGeneric());
    EXPECT_EQ(TopGeneric()->data->header, GuiText::Localized("Popup.Generic.NotEnoughMoney"));
    EXPECT_TRUE(TopGeneric()->data->videoButton);
    EXPECT_EQ(save.GetTotalCollectedCoins(), 3);
    EXPECT_EQ(DeadPanel::checkPointValue_new, 5);

    // The result is handed in directly, without playing an ad; a refused video gives no coins.
    panel->OnVideoResult(false);
    EXPECT_EQ(save.GetTotalCollectedCoins(), 3);
    IngameGuiManager::Ingame()->CloseTopPopup();
    panel->OnVideoResult(true);
    // The video adds 20 coins to the 3 already there. It does not revive by itself, so the panel
    // is still the current one below.
    EXPECT_EQ(save.GetTotalCollectedCoins(), 23);
    ASSERT_TRUE(RunUntil([] { return IngameGuiManager::Ingame()->GetTopPopup() == WatchAdReward::kPopupId; }, 300));
    EXPECT_EQ(IngameGuiManager::Ingame()->currentPanel, DeadPanel::kPanelId);
}

TEST_F(DeadPanelTest, GivingUpAndConfirmingOpensTheResultsAndResetsThePrice) {
    // Raised above the starting price, so that both keeping it and resetting it can be seen.
    DeadPanel::checkPointValue_new = 15;
    DeadPanel* panel = OpenRevive();
    ASSERT_NE(panel, nullptr);
    // Closing the confirmation keeps the screen and the price.
    panel->closeButton->Press();
    ASSERT_TRUE(WaitForGeneric());
    EXPECT_EQ(TopGeneric()->data->header, GuiText::Localized("Tips"));
    // Closes the confirmation without its okay button, the one way out that must leave the price
    // at 15.
    IngameGuiManager::Ingame()->CloseTopPopup();
    ASSERT_TRUE(RunUntil([] { return IngameGuiManager::Ingame()->GetTopPopup().empty(); }, 300));
    EXPECT_EQ(DeadPanel::checkPointValue_new, 15);
    EXPECT_EQ(IngameGuiManager::Ingame()->currentPanel, DeadPanel::kPanelId);

    panel->closeButton->Press();
    ASSERT_TRUE(WaitForGeneric());
    // The popup can be on top and done with its animation before its button accepts a press, so
    // this is waited for separately.
    ASSERT_TRUE(RunUntil([] { return TopGeneric()->okayButton->IsInteractable(); }, 300));
    TopGeneric()->okayButton->Press();
    // The price falls back within the press itself, before the results screen has opened.
    EXPECT_EQ(DeadPanel::checkPointValue_new, 5);
    ASSERT_TRUE(RunUntil([] { return IngameGuiManager::Ingame()->currentPanel == ResultsPanel::kPanelId; }, 300));
}

}  // namespace

}  // namespace tilehop
