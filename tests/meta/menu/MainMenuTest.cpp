// The menu scene's panel manager and main panel: the first panel with and without a payload,
// the once-per-install best times, the trial offer's "less or equal" chance, and the two
// automatic panels, the sign-in one only after the verification panel has closed.
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>

#include "core/boot/BootComponents.h"
#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/save/SaveManager.h"
#include "engine/io/Preferences.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/EndlessData.h"
#include "meta/MenuPanelFixture.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/menu/MainMenuGuiManager.h"
#include "meta/menu/MenuController.h"
#include "meta/menu/SignIn_Seven.h"

namespace tilehop {

namespace {

using Panel = MainMenuControllerPanel;

// Runs the menu scene without a display: each main-panel test creates a panel manager, lets
// simulated time pass until panels have opened, then reads the current panel, the top popup and
// the save. What is stored before the manager is made decides which automatic panels come up, so
// preferences and sign-in values are set first. Tests that act on the main panel for longer mark
// the player as verified to keep the verification panel away. The config object is created in
// SetUp so that a test can change its values later.
class MainMenuTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        config = world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
    }
    // The manager gets a raw pointer, null when there is no payload. The shared pointer keeps the
    // table alive for the duration of this call.
    MainMenuGuiManager* MakeMenu(std::shared_ptr<engine::AnyTable> payload = nullptr) {
        return CreateMenuManager(world, Panel::kPanelId, payload.get());
    }
    // Call this only once the main panel has loaded, which is why the tests let time run first.
    // The result is null when the panel is of another class.
    Panel* MainPanel(MainMenuGuiManager* menu) {
        return dynamic_cast<Panel*>(menu->GetLoadedPanelWithId(Panel::kPanelId)->panel.Get());
    }
    // The placeholder keeps a key that was never written apart from one that holds an empty text.
    std::string Stored(const std::string& key) { return save->GetSignIn(key).value_or("<none>"); }

    ConfigDatabase* config = nullptr;
};

TEST_F(MainMenuTest, TheFirstPanelIsThePayloadsWithTheMainPanelBeneathElseTheInitialOne) {
    struct Case {
        const char* name;
        std::shared_ptr<engine::AnyTable> payload;
        std::string current;
        std::list<std::string> history;
    };
    // Taking any value lets one row put a number where the panel's name is expected.
    auto named = [](const std::any& value) {
        auto table = std::make_shared<engine::AnyTable>();
        table->Set(MainMenuGuiManager::FIRST_SCREEN_OF_MENU, value);
        return table;
    };
    auto other = std::make_shared<engine::AnyTable>();
    other->Set("stageData", 3);
    // The main panel goes beneath another first panel, so that going back leads to it. When the
    // payload names the main panel itself the history stays empty, otherwise going back would lead
    // to the same panel again. A missing key and a value of the wrong type both fall back to the
    // initial panel.
    const Case cases[] = {
        {"no payload", nullptr, Panel::kPanelId, {}},
        {"payload without the key", other, Panel::kPanelId, {}},
        {"options", named(std::string("Options Controller Panel")), "Options Controller Panel", {Panel::kPanelId}},
        {"the main panel itself", named(std::string(Panel::kPanelId)), Panel::kPanelId, {}},
        {"a value of the wrong type", named(42), Panel::kPanelId, {}},
    };
    // Set before any menu exists, so that the verification panel cannot take the place of the
    // panel under test.
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainMenuGuiManager* menu = MakeMenu(c.payload);
        // A single step is shorter than the manager's delay, so no panel may be current yet.
        run.Step();
        EXPECT_EQ(menu->CurrentPanel(), "") << "two frames pass first";
        run.RunSeconds(1.0);
        EXPECT_EQ(menu->CurrentPanel(), c.current);
        EXPECT_EQ(menu->panelHistory, c.history);
        engine::Destroy(menu->gameObject());
        // The step lets the destruction finish before the next case makes its own manager.
        run.Step();
    }
}

TEST_F(MainMenuTest, TheFirstStartWritesTheBestTimesAndTheCoinOfferIndexOnce) {
    MainMenuGuiManager* menu = MakeMenu();
    run.RunSeconds(1.0);
    ASSERT_NE(MainPanel(menu), nullptr);
    // A sample of the table, with 40 as its last level: level 41 must have no entry. The values
    // are compared as text, so 7 has to be stored as "7" and not as "7.0".
    const std::pair<int, const char*> expected[] = {{1, "7"},      {2, "14.7"},   {4, "20.25"}, {15, "40.2"},
                                                    {27, "66.66"}, {39, "85.64"}, {40, "86.5"}};
    for (const auto& [level, text] : expected) EXPECT_EQ(Stored("BestList" + std::to_string(level)), text) << level;
    EXPECT_EQ(Stored("BestList41"), "<none>");
    EXPECT_EQ(Stored(Panel::kAdCoinMultipleKey), "0");

    // Values differing from the defaults stand in for a player's progress. If the second start
    // wrote its defaults again, these would be lost.
    save->SetSignIn("BestList1", "3.5");
    save->SetSignIn(Panel::kAdCoinMultipleKey, "2");
    engine::Destroy(menu->gameObject());
    run.Step();
    MakeMenu();
    run.RunSeconds(1.0);
    EXPECT_EQ(Stored("BestList1"), "3.5") << "a second start writes nothing";
    EXPECT_EQ(Stored(Panel::kAdCoinMultipleKey), "2");
}

TEST_F(MainMenuTest, PlayOffersATrialCharacterWhenTheDrawIsLessOrEqualToTheChance) {
    PrefabDatabase* registry = PrefabDatabase::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_FALSE(registry->ballPrefabEntries.empty());
    // The trial needs a character to offer, so the first entry is copied under another id and
    // added to the registry. It is a copy and not a reference, because push_back may move the
    // entries.
    PrefabDatabase::BallPrefabEntry unowned = registry->ballPrefabEntries.front();
    unowned.id = CharacterId::Chloe;
    registry->ballPrefabEntries.push_back(unowned);
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    MainMenuGuiManager* menu = MakeMenu();
    run.RunSeconds(1.0);
    Panel* panel = MainPanel(menu);
    ASSERT_NE(panel, nullptr);

    struct Case {
        int draw;
        int chance;
        const char* popup;
    };
    // Race says "coming soon" when no trial is offered.
    const Case cases[] = {{0, 0, Panel::kTrialPopup},
                          {1, 0, Panel::kMessagePopup},
                          {5, 5, Panel::kTrialPopup},
                          {6, 5, Panel::kMessagePopup}};
    panel->SelectMode(Panel::GameMode::race);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.draw) + " vs " + std::to_string(c.chance));
        // The chance changes while the panel is already open, so Play has to read it from the
        // config at each press.
        config->adConfig.trialRoleChance = c.chance;
        // Replaces the random draw with the row's number. The captured row belongs to the table,
        // which outlives the loop.
        panel->drawPercent = [&c] { return c.draw; };
        panel->Play();
        run.RunSeconds(0.5);
        EXPECT_EQ(menu->GetTopPopup(), c.popup);
        // The popup is closed and given time to go, so the next case cannot mistake it for its
        // own.
        menu->CloseAllPopup(true);
        run.RunSeconds(1.5);
    }
    // The test fixes the exact stored text, so changing the spelling in the panel breaks this
    // check.
    EXPECT_EQ(Stored(Panel::kFirstClickKey), "Frist");
}

// The segment picker lists the enabled segments in database order; choosing one loads the game
// scene with an endless test run of it, also after the main panel has gone.
TEST_F(MainMenuTest, TheSegmentPickerListsEnabledSegmentsAndPlaysTheChosenOne) {
    auto* segments = world.CreateGameObject("Segments")->AddComponent<SegmentDatabase>();
    // The disabled segment sits in the middle, so the expected list shows both that it is skipped
    // and that the others keep their order.
    segments->segments = {Segment("endless_easy_1"), Segment("endless_easy_2", false), Segment("endless_hard_1")};
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    MainMenuGuiManager* menu = MakeMenu();
    run.RunSeconds(1.0);
    Panel* panel = MainPanel(menu);
    ASSERT_NE(panel, nullptr);
    panel->SelectSegment();
    run.RunSeconds(0.8);
    ASSERT_EQ(menu->GetTopPopup(), Panel::kSegmentListPopup);
    auto* list = dynamic_cast<OpenFilePopup*>(menu->GetLoadedPopupWithId(Panel::kSegmentListPopup)->panel.Get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->levelNames, (std::vector<std::string>{"endless_easy_1", "endless_hard_1"}));

    // The action is copied because destroying the menu also destroys the list that holds it.
    // Calling it through the list afterwards would read a dead object.
    const OpenFilePopup::NameAction choose = list->OnOkay;
    // Destroyed at once and not at a later step, so the menu is really gone when the choice is
    // made. The action must therefore not rely on the panel that created it.
    world.DestroyImmediate(menu->gameObject());
    // An empty builder gives the load a registered target without building a real game scene.
    world.Scenes().Register(static_cast<int>(Scenes::Ingame), "Game", [](engine::World&) {});
    choose("endless_hard_1");
    SceneLoader* loader = SceneLoader::Pending();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->levelToLoad, static_cast<int>(Scenes::Ingame));
    ASSERT_NE(loader->levelData, nullptr);
    // The payload is looked up by key and type, so the choice must store an EndlessData under
    // exactly this key.
    const EndlessData* endless = loader->levelData->Get<EndlessData>(PayloadKeys::kEndlessData);
    ASSERT_NE(endless, nullptr);
    EXPECT_EQ(endless->testSegment, "endless_hard_1");
    engine::Preferences::DeleteKey(AuthenticationPanel::kVerifyKey);
}

TEST_F(MainMenuTest, UnlockingLevelsFinishesEveryLevelOfEveryPack) {
    PrefabDatabase* registry = PrefabDatabase::Instance();
    ASSERT_NE(registry, nullptr);
    ASSERT_GE(registry->LevelPackCount(), 2);
    // Packs and levels count from 0, so the last index is the count minus one.
    const int32_t lastPack = registry->LevelPackCount() - 1;
    const auto lastLevel = static_cast<int32_t>(registry->levelPacks.back().levelResources.size()) - 1;
    // With at least two levels in the last pack, the level checked is not the pack's first one.
    ASSERT_GE(lastLevel, 1);
    // Locked beforehand, so that the same question answered with true further down can only be the
    // work of the action.
    EXPECT_FALSE(save->IsLevelUnlcokked(lastPack, lastLevel));
    MainMenuGuiManager* menu = MakeMenu();
    run.RunSeconds(1.0);
    ASSERT_NE(MainPanel(menu), nullptr);
    EXPECT_TRUE(MainPanel(menu)->OnAction("UnlockLevels"));
    EXPECT_TRUE(save->IsLevelUnlcokked(lastPack, lastLevel));
    // The first and the last level stand for the whole range; a loop that starts late or ends
    // early misses one of them.
    for (auto [pack, level] : {std::pair{0, 0}, std::pair{lastPack, lastLevel}}) {
        const auto progress = save->GetLevelProgress(pack, level);
        ASSERT_NE(progress, nullptr);
        EXPECT_TRUE(progress->finished);
        EXPECT_FLOAT_EQ(progress->percent, 1.0f);
    }
}

// Nothing is stored beforehand, so both automatic panels are due and only their order is in
// question.
TEST_F(MainMenuTest, TheSignInPanelOpensOnlyAfterTheVerificationPanelHasClosed) {
    MainMenuGuiManager* menu = MakeMenu();
    run.RunSeconds(1.0);
    Panel* panel = MainPanel(menu);
    ASSERT_NE(panel, nullptr);
    // Both flags are already raised while the main panel is still in front, so being due and being
    // open are separate states.
    EXPECT_TRUE(panel->verificationDue);
    EXPECT_TRUE(panel->signInDue);
    run.RunSeconds(3.0);
    EXPECT_EQ(menu->CurrentPanel(), AuthenticationPanel::kPanelId);
    run.RunSeconds(3.0);
    EXPECT_EQ(menu->CurrentPanel(), AuthenticationPanel::kPanelId) << "the sign-in waits";

    // Going back closes the panel without verifying the player. The closing, and not a successful
    // check, is what lets the sign-in open.
    menu->BackToPreviousPanel();
    run.RunSeconds(4.0);
    EXPECT_EQ(menu->CurrentPanel(), SignIn_Seven::kPanelId);
}

TEST_F(MainMenuTest, VerifiedPlayersWithTodaysClaimTakenSeeNeitherPanel) {
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    // Storing the current time as the last sign-in marks today's claim as taken. It must happen
    // before the menu is made.
    save->SetSignIn(SignIn_Seven::kYesterdayKey, Now().ToString());
    save->SetSignNumber(1);
    MainMenuGuiManager* menu = MakeMenu();
    // Longer than the four seconds in which the previous test sees the verification panel open, so
    // a panel that wrongly came up would be seen.
    run.RunSeconds(5.0);
    EXPECT_EQ(menu->CurrentPanel(), Panel::kPanelId);
    EXPECT_FALSE(MainPanel(menu)->verificationDue);
    EXPECT_FALSE(MainPanel(menu)->signInDue);
}

TEST_F(MainMenuTest, TheMenuControllerAnnouncesTheStartOnceAfterAFewFrames) {
    auto* controller = world.CreateGameObject("Menu")->AddComponent<MenuController>();
    int started = 0;
    controller->onMenuStarted.Add([&] { ++started; });
    EXPECT_EQ(MenuController::Instance(), controller);
    run.Step();
    EXPECT_EQ(started, 0);
    run.RunSeconds(2.0);
    // Two further seconds cover many frames, so a count of exactly one also shows that the
    // announcement is not repeated.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(Stored(MenuController::kFirstEntryKey), "Frist");
}

}  // namespace

}  // namespace tilehop
