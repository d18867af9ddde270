// The main panel's mode toggles and shader state over a close and a reopening, and its daily
// indicator: the difficulty-unlocked popup of a new day, the indicator's texts and countdown.
#include <gtest/gtest.h>

#include <string>

#include "core/boot/BootComponents.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "engine/io/Preferences.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/ui/UiComponents.h"
#include "meta/MenuPanelFixture.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/menu/MainMenuGuiManager.h"
#include "meta/menu/MenuToggle.h"
#include "meta/menu/SignIn_Seven.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

namespace {

using Panel = MainMenuControllerPanel;
using Mode = Panel::GameMode;
using engine::ShaderGlobals;

// Follows the main panel through opening, being covered by this other panel and coming back, and
// checks its mode toggles, lasers, global shader state and daily indicator at each stage. The
// fixture stores a verified player and a taken sign-in, so no automatic panel interferes. MakeMenu
// then waits until the opening has really ended, because the panel's buttons are not usable before
// that. Save values that the opening reads must be set before MakeMenu is called.
constexpr const char* kOtherPanel = "Options Controller Panel";

class MainPanelTogglesTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
        // Neither automatic panel comes in front of the main panel.
        engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
        save->SetSignIn(SignIn_Seven::kYesterdayKey, Now().ToString());
        save->SetSignNumber(1);
    }
    // The menu's panel manager, once its main panel has opened and ended its opening.
    MainMenuGuiManager* MakeMenu() {
        MainMenuGuiManager* menu = CreateMenuManager(world, Panel::kPanelId);
        run.RunSeconds(1.0);
        // Waits in quarter seconds, at most 20 of them or five seconds, so an animation that never
        // ends fails the test instead of hanging it. The current panel is tested first, because
        // asking for the main panel needs it to be loaded.
        for (int i = 0; i < 20 && menu->CurrentPanel() == Panel::kPanelId && MainPanel(menu)->runningAnimation; ++i)
            run.RunSeconds(0.25);
        run.RunSeconds(0.25);  // the opening gives the buttons back after its animation
        return menu;
    }
    Panel* MainPanel(MainMenuGuiManager* menu) {
        return dynamic_cast<Panel*>(menu->GetLoadedPanelWithId(Panel::kPanelId)->panel.Get());
    }
    // Which toggles are on and which lasers shine, race to relay, as "1010".
    static std::string Lit(Panel& panel, bool lasers) {
        std::string out;
        for (MenuToggle* toggle : {panel.raceModeToggle.Get(), panel.adventureModeToggle.Get(),
                                   panel.endlessModeToggle.Get(), panel.relayModeToggle.Get()}) {
            // A missing toggle yields a text that matches no expected pattern, so the comparison
            // fails readably instead of reading through null.
            if (toggle == nullptr) return "missing";
            // Adventure alone gives "0100". Toggles and lasers are read separately, because a
            // toggle can be on while its laser is dark.
            out += (lasers ? toggle->laser->ActiveSelf() : toggle->isOn) ? '1' : '0';
        }
        return out;
    }
};

TEST_F(MainPanelTogglesTest, TheToggleChosenAtClosingIsSelectedAgainWithTheShaderStateOfTheOpenPanel) {
    // Created before the menu, so that it is already there when the panel opens.
    auto* effect = world.CreateGameObject("Menu Effect Camera")->AddComponent<PostRenderEffect>();
    effect->globalOutLineWidth = 3.0f;  // pushed only when the panel refreshes the effect
    // Both keywords are switched on beforehand, since otherwise finding them off after the opening
    // would prove nothing.
    ShaderGlobals::EnableKeyword(Panel::kWorldMapKeyword);
    ShaderGlobals::EnableKeyword(Panel::kMetalKeyword);
    MainMenuGuiManager* menu = MakeMenu();
    Panel* panel = MainPanel(menu);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(menu->CurrentPanel(), Panel::kPanelId);
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled(Panel::kWorldMapKeyword));
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled(Panel::kMetalKeyword));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_GlobalOutlineW"), 3.0f);
    EXPECT_EQ(Lit(*panel, false), "0100") << "adventure at first";
    EXPECT_EQ(Lit(*panel, true), "0100");
    EXPECT_EQ(panel->gameModeText->text, GuiText::UpperLocalized("MainMenu.Mode.adventure"));
    ASSERT_NE(panel->adventureModeToggle->pS.Get(), nullptr);
    EXPECT_FALSE(panel->adventureModeToggle->pS->prewarm) << "the opening's selection does not prewarm";

    // A click selects one mode alone; the other modes only say "coming soon" on Play.
    struct Case {
        MenuToggle* toggle;
        const char* lit;
        const char* name;
    };
    // A high draw keeps the trial offer, which needs a draw no greater than the chance, from
    // showing instead of the message popup.
    panel->drawPercent = [] { return 99; };
    for (const Case& c :
         {Case{panel->raceModeToggle.Get(), "1000", "race"}, Case{panel->endlessModeToggle.Get(), "0010", "endless"},
          Case{panel->relayModeToggle.Get(), "0001", "relay"}}) {
        SCOPED_TRACE(c.name);
        // Goes through the button, so the whole path of a click is tested and not just the
        // selection behind it.
        c.toggle->btn->Press();
        EXPECT_EQ(Lit(*panel, false), c.lit);
        EXPECT_EQ(Lit(*panel, true), c.lit);
        // Here a click differs from the opening: it selects the mode with prewarmed particles,
        // while the opening leaves prewarm off.
        EXPECT_TRUE(c.toggle->pS->prewarm);
        EXPECT_EQ(panel->gameModeText->text, GuiText::UpperLocalized(std::string("MainMenu.Mode.") + c.name));
        panel->Play();
        run.RunSeconds(0.5);
        EXPECT_EQ(menu->GetTopPopup(), Panel::kMessagePopup);
        menu->CloseAllPopup(true);
        run.RunSeconds(1.0);
    }

    // Another panel in front: the metal keyword comes back, and relay is remembered.
    menu->OpenPanel(kOtherPanel);
    run.RunSeconds(1.0);
    ASSERT_EQ(menu->CurrentPanel(), kOtherPanel);
    Varel::GuiManager::GuiPanel* other = menu->GetLoadedPanelWithId(kOtherPanel)->panel.Get();
    for (int i = 0; i < 20 && other->runningAnimation; ++i) run.RunSeconds(0.25);
    run.RunSeconds(0.25);  // a request made while a panel still opens is dropped
    EXPECT_TRUE(ShaderGlobals::IsKeywordEnabled(Panel::kMetalKeyword));
    EXPECT_EQ(panel->lastPlayedModeToggle.Get(), panel->relayModeToggle.Get());
    // Turns off the laser of the selected toggle. This also prepares the reopening: a laser
    // shining again afterwards must have been lit by a new selection.
    EXPECT_TRUE(panel->OnAction("DeactivateSelectedLaserBeforeMenuAnimation"));
    EXPECT_FALSE(panel->relayModeToggle->laser->ActiveSelf());

    // The global value is still 3 from the first opening, so only a second refresh can bring it to
    // 5.
    effect->globalOutLineWidth = 5.0f;
    menu->BackToPreviousPanel();
    run.RunSeconds(1.5);
    ASSERT_EQ(menu->CurrentPanel(), Panel::kPanelId);
    EXPECT_EQ(Lit(*panel, false), "0001");
    EXPECT_EQ(Lit(*panel, true), "0001");
    // The click on relay had set prewarm to true, so the reopening must set it back and not merely
    // leave it alone.
    EXPECT_FALSE(panel->relayModeToggle->pS->prewarm);
    EXPECT_FALSE(ShaderGlobals::IsKeywordEnabled(Panel::kMetalKeyword));
    EXPECT_FLOAT_EQ(ShaderGlobals::GetFloat("_GlobalOutlineW"), 5.0f);
}

// On a new day (last launch before today's midnight) one pending notification shows, Medium
// before Hard, and its flag is cleared; on the day of the last launch none shows.
TEST_F(MainPanelTogglesTest, ANewDayShowsOnePendingDifficultyUnlockedPopupMediumFirst) {
    using D = DailyChallengeDifficulty;
    struct Case {
        const char* name;
        bool medium, hard;
        double lastLaunchDaysAgo;
        const char* shownKey;  // nullptr: no popup
        bool mediumAfter, hardAfter;
    };
    // One day back always lies before today's midnight. A quarter of a day is six hours, which
    // stays within today only if the fixture's clock reads 06:00 or later. With both pending,
    // Medium is shown and cleared while Hard stays pending for another day.
    const Case cases[] = {
        {"both pending, yesterday", true, true, 1.0, "DailyChallenge.MediumDifficultyUnlocked", false, true},
        {"hard pending, yesterday", false, true, 1.0, "DailyChallenge.HardDifficultyUnlocked", false, false},
        {"both pending, earlier today", true, true, 0.25, nullptr, true, true},
        {"nothing pending, yesterday", false, false, 1.0, nullptr, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save->SetDailyChallengeUnlockedNotification(D::Medium, c.medium);
        save->SetDailyChallengeUnlockedNotification(D::Hard, c.hard);
        // Must come before the menu is made, because the opening compares against this time and
        // then overwrites it with the current one.
        save->RegisterGameLaunch(Now().AddDays(-c.lastLaunchDaysAgo));
        MainMenuGuiManager* menu = MakeMenu();
        ASSERT_EQ(menu->CurrentPanel(), Panel::kPanelId);
        if (c.shownKey != nullptr) {
            ASSERT_EQ(menu->GetTopPopup(), Panel::kGenericPopup);
            auto* popup = engine::FindObjectOfType<GenericMessagePopup>();
            ASSERT_NE(popup, nullptr);
            EXPECT_EQ(popup->headerText->text, GuiText::UpperLocalized("DailyChallenge.DifficultyUnlocked"));
            EXPECT_EQ(popup->messageText->text, GuiText::UpperLocalized(c.shownKey));
        } else {
            EXPECT_EQ(menu->GetTopPopup(), "");
        }
        // Checked in every case: a flag may be cleared only by showing its popup, so on the same
        // day both stay as they were.
        EXPECT_EQ(save->GetDailyChallengeUnlockedNotificationIsNeededToShow(D::Medium), c.mediumAfter);
        EXPECT_EQ(save->GetDailyChallengeUnlockedNotificationIsNeededToShow(D::Hard), c.hardAfter);
        // Exact equality works because the fixture's clock stands still while the menu runs.
        EXPECT_EQ(save->GetLastGameLaunchTime().Ticks(), Now().Ticks()) << "the opening records the launch";
        engine::Destroy(menu->gameObject());
        run.Step();
    }
}

TEST_F(MainPanelTogglesTest, TheIndicatorShowsTheChosenDifficultyItsPercentAndTheTimeToTheNextDay) {
    using D = DailyChallengeDifficulty;
    struct Case {
        D difficulty;
        const char* key;
    };
    for (const Case& c :
         {Case{D::Unselected, "DailyChallenge.SelectDifficulty"}, Case{D::Hard, "DailyChallenge.Hard"}}) {
        SCOPED_TRACE(c.key);
        // Set anew for each case, since the previous one moved the clock on by nine seconds.
        SetNow(platform::DateTime(2024, 5, 6, 16, 54, 51));
        save->SetDailyChallengeDifficulty(c.difficulty);
        MainMenuGuiManager* menu = MakeMenu();
        Panel* panel = MainPanel(menu);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->dailyChallengeDifficultyText->text, GuiText::UpperLocalized(c.key));
        // The expected number comes from the save itself, so this checks that the panel shows that
        // value with a percent sign, not how it is calculated.
        EXPECT_EQ(panel->dailyChallengePercentText->text, std::to_string(save->GetDailyChallengePercentage()) + "%");
        // The countdown follows the clock every frame.
        EXPECT_EQ(panel->dailyChallengeCountdownText->text, "07:05:09");
        AdvanceClock(9);
        run.Step();
        EXPECT_EQ(panel->dailyChallengeCountdownText->text, "07:05:00");
        engine::Destroy(menu->gameObject());
        run.Step();
    }
}

}  // namespace
}  // namespace tilehop
