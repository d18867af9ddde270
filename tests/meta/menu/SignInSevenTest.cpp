// The seven-day sign-in over simulated days on the fixture's wall clock: one claim per
// calendar day in order, the video's second claim, day 7's character, and every reward saved
// with its claim at once.
#include "meta/menu/SignIn_Seven.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../ads/ScriptedAdProvider.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/io/FileSystem.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

namespace {

using platform::DateTime;

class SignInSevenTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        ChuShiHua::Instance()->SetProvider(std::make_unique<ScriptedAdProvider>(calls));
        gui = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
        stamina = world.CreateGameObject("Stamina")->AddComponent<PhysicalStrength>();
        panel = world.CreateGameObject("Sing In")->AddComponent<SignIn_Seven>();
        run.Step();
    }
    bool SectionFileExists(const char* section) {
        return engine::FileSystem::Exists(engine::Application::PersistentDataPath() + "/Save/" + section);
    }
    void NextDay() { AdvanceClock(24 * 3600); }
    // The panel as a new menu start makes it (it reads the day when it starts).
    void Reopen() {
        engine::Destroy(panel->gameObject());
        run.Step();
        panel = world.CreateGameObject("Sing In")->AddComponent<SignIn_Seven>();
        run.Step();
    }
    std::string Stored(const std::string& key) { return save->GetSignIn(key).value_or("<none>"); }

    ScriptedAdProvider::Log calls;
    Varel::GuiManager::GuiPanelManager* gui = nullptr;
    PhysicalStrength* stamina = nullptr;
    SignIn_Seven* panel = nullptr;
};

TEST_F(SignInSevenTest, OneClaimPerDayInOrderWithTheVideosSecondClaimAndTheCharacterOnDaySeven) {
    EXPECT_TRUE(SignIn_Seven::IsDue(*save, Now()));
    for (int d = 1; d <= 7; ++d) EXPECT_EQ(Stored("signCheckInStatus" + std::to_string(d)), "true");

    // Day 1: coins, saved at once with the claim.
    const int coins = save->GetTotalCollectedCoins();
    EXPECT_FALSE(panel->SignInInterface(2)) << "only the sign number's day";
    ASSERT_TRUE(panel->SignInInterface(1));
    EXPECT_EQ(save->GetTotalCollectedCoins(), coins + panel->coins[1]);
    EXPECT_TRUE(SectionFileExists("InGameSaveData"));
    EXPECT_TRUE(SectionFileExists("SignIn"));
    EXPECT_EQ(save->GetSignNumber(), 2);
    EXPECT_EQ(Stored("signCheckInStatus1"), "false");
    EXPECT_EQ(Stored("SecondSignIn1"), "true");
    EXPECT_EQ(gui->GetTopPopup(), "WatchAdReward");
    EXPECT_FALSE(SignIn_Seven::IsDue(*save, Now()));

    // A second claim the same day does nothing, also from a new menu start.
    Reopen();
    EXPECT_FALSE(panel->SignInInterface(2));
    EXPECT_EQ(save->GetSignNumber(), 2);

    // The video's second claim of day 1, once.
    panel->Two_Button_ad(1);
    run.RunSeconds(3.0);
    EXPECT_EQ(save->GetTotalCollectedCoins(), coins + 2 * panel->coins[1]);
    EXPECT_EQ(Stored("SecondSignIn1"), "false");
    panel->Two_Button_ad(1);
    run.RunSeconds(3.0);
    EXPECT_EQ(save->GetTotalCollectedCoins(), coins + 2 * panel->coins[1]) << "the second claim is used up";

    // Day 2 the next day: stamina, stored as text with the claim.
    NextDay();
    Reopen();
    EXPECT_TRUE(SignIn_Seven::IsDue(*save, Now()));
    const int points = stamina->PhysicalValues;
    ASSERT_TRUE(panel->SignInInterface(2));
    EXPECT_EQ(stamina->PhysicalValues, points + panel->coins[2]);
    EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), std::to_string(points + panel->coins[2]));

    // Days 3 to 7 on the days after; day 7 gives the character, saved with its section.
    for (int day = 3; day <= 7; ++day) {
        NextDay();
        Reopen();
        ASSERT_TRUE(panel->SignInInterface(day)) << day;
    }
    EXPECT_TRUE(save->HasOwnedCharacter(CharacterId::Y_Tubbie));
    EXPECT_TRUE(SectionFileExists("MainMenuSaveData"));
    EXPECT_EQ(Stored("SecondSignIn7"), "false") << "day 7 has no second claim";
    EXPECT_EQ(save->GetSignNumber(), 8);

    // Counter 8: the calendar is done.
    NextDay();
    EXPECT_FALSE(SignIn_Seven::IsDue(*save, Now()));
    Reopen();
    EXPECT_FALSE(panel->SignInInterface(8));
}

TEST_F(SignInSevenTest, ClaimsJustBeforeAndAfterMidnightAreTwoDays) {
    SetNow(DateTime(2024, 5, 6, 23, 59, 0));
    Reopen();
    ASSERT_TRUE(panel->SignInInterface(1));
    SetNow(DateTime(2024, 5, 7, 0, 1, 0));
    Reopen();
    EXPECT_TRUE(panel->SignInInterface(2));
}

TEST_F(SignInSevenTest, WhetherTodaysClaimIsOpenIsReadFromTheStoreWithoutThePanel) {
    struct Case {
        int signNumber;
        std::string stored;  // "": nothing stored
        bool due;
    };
    // The fixture's now is 2024-05-06 16:54:51.
    const Case cases[] = {
        {1, "", true},
        {3, DateTime(2024, 5, 5, 23, 59, 59).ToString(), true},
        {3, DateTime(2024, 5, 6, 0, 0, 1).ToString(), false},
        {8, DateTime(2024, 5, 1, 10, 0, 0).ToString(), false},
        {3, "not a date", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.signNumber) + " " + c.stored);
        save->SetSignNumber(c.signNumber - save->GetSignNumber());
        if (!c.stored.empty()) save->SetSignIn(SignIn_Seven::kYesterdayKey, c.stored);
        EXPECT_EQ(SignIn_Seven::IsDue(*save, Now()), c.due);
    }
}

}  // namespace

}  // namespace tilehop
