// The lottery wheel from its template: the prize, stop angle, popup and cost at every edge of
// the roll table; the wheel's motion; the multiplier kept by video; the free-spin refill and
// its catch-up; video spins; the draw counter's milestones; stored values made sane.
#include "meta/lottery/LuckyDraw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "../ads/ScriptedAdProvider.h"
#include "core/boot/BootComponents.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/lottery/LotteryTable.h"
#include "meta/lottery/RaffleAdsDoubledPopup.h"
#include "meta/rewards/PhysicalStrength.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using platform::DateTime;

// Opens the wheel through the panel manager with scripted ads, and lets the tests choose rolls and
// move the clock. Much of the state lives twice, in fields of the panel and as strings in the
// save, so a test has to set or check the side that the step under test reads.
class LuckyDrawTest : public MetaServicesFixture {
  protected:
    // Five seconds of free turning, four of easing onto the prize and half a second of slack for
    // the grant.
    static constexpr double kWholeSpin = 5.0 + 4.0 + 0.5;

    void SetUp() override {
        MetaServicesFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        ASSERT_TRUE(platform::Localization::Shared().SetLanguage("en"));
        LocalizationManager::Ensure(world);
        ads = ScriptAds(calls);
        gui = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
        stamina = PhysicalStrength::Instance();
        gui->OpenPanel(LuckyDraw::kPanelId);
        run.RunSeconds(1.0);
        auto* data = gui->GetLoadedPanelWithId(LuckyDraw::kPanelId);
        draw = data ? dynamic_cast<LuckyDraw*>(data->panel.Get()) : nullptr;
        ASSERT_NE(draw, nullptr);
    }
    void TearDown() override {
        // DrawMultiple is static and would carry a won multiplier into the next test.
        LuckyDraw::DrawMultiple = 1;
        platform::Localization::Shared().SetLanguage("zh-CHS");
        MetaServicesFixture::TearDown();
    }
    std::string Stored(const char* key) { return save->GetSignIn(key).value_or("<none>"); }
    // The panel hidden and shown again, with the store as a test sets it in between.
    void Reopen(const std::function<void()>& between = {}) {
        draw->gameObject()->SetActive(false);
        // The store is changed while the panel is hidden, because showing it is what reads the
        // spins and catches up the refill.
        if (between) between();
        draw->gameObject()->SetActive(true);
        run.Step();
    }
    void Spin(int32_t roll) {
        // nextRoll fixes the number that SetTime would otherwise draw, so it must be set before
        // the press.
        draw->nextRoll = roll;
        draw->SetTime();
        run.RunSeconds(kWholeSpin);
    }
    void CloseAll() {
        gui->CloseAllPopup(true);
        run.RunSeconds(1.0);
    }
    float WheelAngle() const { return draw->DrawArea->transform()->LocalEulerAngles().z; }

    ScriptedAdProvider::Log calls;
    ScriptedAdProvider* ads = nullptr;
    Varel::GuiManager::GuiPanelManager* gui = nullptr;
    PhysicalStrength* stamina = nullptr;
    LuckyDraw* draw = nullptr;
};

float Wrapped(float degrees) {
    // fmod keeps the sign of its input, so -40 stays -40 and needs a full turn added to become
    // 320.
    const float r = std::fmod(degrees, 360.0f);
    return r < 0 ? r + 360.0f : r;
}

// The rows take the first and last roll of each segment, and the stop angle must lie between
// angleTo and angleFrom, which are zero or negative. Coins, stamina and the character cost one
// spin; a multiplier costs none.
TEST_F(LuckyDrawTest, EveryEdgeOfTheRollTableGivesItsPrizeStopAnglePopupAndCost) {
    using Kind = LotteryTable::Kind;
    struct Case {
        int32_t roll;
        int angleFrom, angleTo;
        Kind kind;
        int32_t amount;  // coins or stamina; the multiplier
        const char* popup;
        int32_t cost;
    };
    const char* reward = "WatchAdReward";
    const char* multiplier = "RaffleAdsDoubledPopup";
    // Despite its name the table holds both kinds of amounts: entries 0 and 1 are coins, 2 to 4
    // are stamina.
    const std::vector<int32_t> coins = draw->coins;
    const Case cases[] = {
        {1, 0, -19, Kind::Coins, coins[0], reward, 1},         {66, 0, -19, Kind::Coins, coins[0], reward, 1},
        {67, -27, -60, Kind::Coins, coins[1], reward, 1},      {76, -27, -60, Kind::Coins, coins[1], reward, 1},
        {77, -77, -105, Kind::Stamina, coins[2], reward, 1},   {116, -77, -105, Kind::Stamina, coins[2], reward, 1},
        {117, -120, -150, Kind::Multiplier, 3, multiplier, 0}, {121, -120, -150, Kind::Multiplier, 3, multiplier, 0},
        {122, -165, -195, Kind::Stamina, coins[3], reward, 1}, {124, -165, -195, Kind::Stamina, coins[3], reward, 1},
        {125, -210, -240, Kind::Multiplier, 5, multiplier, 0}, {154, -210, -240, Kind::Multiplier, 5, multiplier, 0},
        {155, -255, -285, Kind::Stamina, coins[4], reward, 1}, {184, -255, -285, Kind::Stamina, coins[4], reward, 1},
        {185, -300, -332, Kind::Character, 0, reward, 1},      {186, -300, -332, Kind::Character, 0, reward, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("roll " + std::to_string(c.roll));
        draw->_freeNumber = 3;
        save->SetSignIn(LuckyDraw::kFreeKey, "3");
        // Rolls 185 and 186 belong to a milestone such as 50; at a counter like 10 the table ends
        // at 184.
        draw->Lottery_number = c.kind == Kind::Character ? 50 : 10;
        // A kept multiplier would scale the prize, so the row starts from 1.
        save->SetSignIn(LuckyDraw::kDrawMultipleKey, "1");
        const int32_t money = save->GetTotalCollectedCoins();
        const int32_t points = stamina->PhysicalValues;
        draw->nextRoll = c.roll;
        draw->SetTime();
        EXPECT_EQ(draw->probability, c.roll);
        EXPECT_LE(draw->Angle, c.angleFrom);
        EXPECT_GE(draw->Angle, c.angleTo);
        run.RunSeconds(kWholeSpin);
        EXPECT_FALSE(draw->IsSpinning());
        // The wheel's final z angle is the negated Angle: -40 gives Wrapped(-320), which is 40.
        // Shifting the difference by 180 keeps the comparison away from the seam, so 359.9 against
        // 0.1 counts as 0.2 degrees apart and not 359.8.
        EXPECT_NEAR(Wrapped(WheelAngle() - Wrapped(-360.0f - draw->Angle) + 180.0f), 180.0f, 0.5f)
            << "the wheel stops on the prize";
        EXPECT_EQ(gui->GetTopPopup(), c.popup);
        EXPECT_EQ(draw->_freeNumber, 3 - c.cost);
        EXPECT_EQ(Stored(LuckyDraw::kFreeKey), std::to_string(3 - c.cost));
        EXPECT_EQ(save->GetTotalCollectedCoins() - money, c.kind == Kind::Coins ? c.amount : 0);
        EXPECT_EQ(stamina->PhysicalValues - points, c.kind == Kind::Stamina ? c.amount : 0);
        if (c.kind == Kind::Stamina) {
            EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), std::to_string(points + c.amount));
        }
        if (c.kind == Kind::Multiplier) {
            EXPECT_EQ(LuckyDraw::DrawMultiple, c.amount);
        }
        if (c.kind == Kind::Character) {
            EXPECT_TRUE(save->HasOwnedCharacter(CharacterId::Star));
            EXPECT_EQ(draw->Lottery_number, 51) << "winning the character leaves the milestone";
        }
        // The next row checks the top popup, so this one must be gone, and a multiplier that the
        // roll left in the static is put back to 1.
        CloseAll();
        LuckyDraw::DrawMultiple = 1;
    }
    EXPECT_TRUE(engine::FileSystem::Exists(engine::Application::PersistentDataPath() + "/Save/MainMenuSaveData"));
    EXPECT_TRUE(engine::FileSystem::Exists(engine::Application::PersistentDataPath() + "/Save/InGameSaveData"));
}

TEST_F(LuckyDrawTest, TheWheelTurnsFreelyThenEasesOntoThePrizeAndOnlyThenGrants) {
    draw->_freeNumber = 3;
    const int32_t money = save->GetTotalCollectedCoins();
    draw->nextRoll = 30;
    draw->SetTime();
    run.Step();
    const float early = WheelAngle();
    run.Step();
    EXPECT_NE(WheelAngle(), early) << "turning at the free speed";
    EXPECT_TRUE(draw->IsTurning());
    // This press comes while the wheel turns and must be ignored, like the one during easing: the
    // three presses together cost one spin, 3 down to 2.
    draw->SetTime();
    run.RunSeconds(5.0);
    EXPECT_FALSE(draw->IsTurning());
    EXPECT_TRUE(draw->IsSpinning());
    draw->nextRoll = 10;
    draw->SetTime();
    EXPECT_EQ(draw->probability, 30) << "a press while the wheel eases out is ignored too";
    EXPECT_EQ(save->GetTotalCollectedCoins(), money) << "nothing before the wheel has stopped";
    run.RunSeconds(4.5);
    EXPECT_EQ(save->GetTotalCollectedCoins(), money + draw->coins[0]);
    EXPECT_EQ(draw->_freeNumber, 2);

    // Closed while easing out and shown again: the prize is granted then, and the wheel is free.
    CloseAll();
    draw->nextRoll = 30;
    draw->SetTime();
    // Six seconds end one second into the four of easing, with the prize not yet granted.
    run.RunSeconds(6.0);
    Reopen();
    run.Step();
    EXPECT_EQ(save->GetTotalCollectedCoins(), money + 2 * draw->coins[0]);
    EXPECT_FALSE(draw->IsSpinning());

    // Without free spins a press does nothing.
    CloseAll();
    draw->_freeNumber = 0;
    draw->nextRoll = 10;
    draw->SetTime();
    EXPECT_FALSE(draw->IsSpinning());
}

TEST_F(LuckyDrawTest, AMultiplierKeptByVideoMultipliesTheNextPrizeOnceAndCostsNoSpin) {
    draw->_freeNumber = 2;
    // 120 is in the x3 range, 117 to 121; 130 further down is in the x5 range, 125 to 154.
    Spin(120);
    EXPECT_EQ(draw->_freeNumber, 2) << "a multiplier roll costs no spin";
    ASSERT_EQ(gui->GetTopPopup(), LuckyDraw::RaffleAds_Doubled_Popup);
    RaffleAdsDoubledPopup* popup = RaffleAdsDoubledPopup::Instance();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Text_Desc->text, "Watch a video to keep the prize multiplier x3");

    // Closed without a video: nothing is kept.
    popup->OnCloseButtonPressed();
    run.RunSeconds(1.0);
    EXPECT_EQ(LuckyDraw::DrawMultiple, 1);
    EXPECT_EQ(Stored(LuckyDraw::kDrawMultipleKey), "1");

    // x5 kept by video, then a coin roll: five times the coins, and the store is back to 1.
    Spin(130);
    ASSERT_EQ(gui->GetTopPopup(), LuckyDraw::RaffleAds_Doubled_Popup);
    popup->ADButton();
    run.RunSeconds(3.0);
    // A kept multiplier moves to the store and the static returns to 1. The next SetTime loads it
    // from there, and the spin that uses it leaves 1 in the store, so it works once.
    EXPECT_EQ(Stored(LuckyDraw::kDrawMultipleKey), "5");
    EXPECT_EQ(gui->GetTopPopup(), "");
    EXPECT_EQ(LuckyDraw::DrawMultiple, 1);
    const int32_t money = save->GetTotalCollectedCoins();
    Spin(30);
    EXPECT_EQ(save->GetTotalCollectedCoins(), money + 5 * draw->coins[0]);
    EXPECT_EQ(Stored(LuckyDraw::kDrawMultipleKey), "1");
}

TEST_F(LuckyDrawTest, FreeSpinsComeBackOnePerFiveMinutesAlsoWhileClosedUpToThree) {
    struct Case {
        double minutesLate;
        int32_t spins;
        double nextDueMinutes;  // from now; negative: no countdown
    };
    // With 7.3 minutes, one spin was due 7.3 minutes ago and the next 2.3 minutes ago, which makes
    // 2, and the third is due in 5 - 2.3 = 2.7. Twelve minutes cover spins 12, 7 and 2 minutes
    // ago, and at three the countdown stops.
    const Case cases[] = {{7.3, 2, 2.7}, {12.0, 3, -1}, {0.5, 1, 4.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutesLate);
        Reopen([&] {
            save->SetSignIn(LuckyDraw::kFreeKey, "0");
            save->SetSignIn(LuckyDraw::kCountDownKey, Now().AddSeconds(-c.minutesLate * 60).ToString());
        });
        EXPECT_EQ(draw->_freeNumber, c.spins);
        EXPECT_EQ(Stored(LuckyDraw::kFreeKey), std::to_string(c.spins));
        run.RunSeconds(1.5);
        if (c.nextDueMinutes < 0) {
            EXPECT_EQ(draw->countdown_Text->text, "");
        } else {
            const DateTime due = *DateTime::TryParse(Stored(LuckyDraw::kCountDownKey));
            EXPECT_NEAR(static_cast<double>(due.Ticks() - Now().Ticks()) / DateTime::TicksPerMinute, c.nextDueMinutes,
                        1.0 / 60);
            EXPECT_EQ(draw->countdown_Text->text, PhysicalStrength::FormatCountdown(due.Ticks() - Now().Ticks()));
        }
    }
    // While open: the due spin arrives, and the text follows.
    const int32_t before = draw->_freeNumber;
    // The last case left one spin and 4.5 minutes to wait. Five minutes bring exactly one more, as
    // the following one is due after 9.5.
    AdvanceClock(5 * 60);
    run.RunSeconds(2.0);
    EXPECT_EQ(draw->_freeNumber, before + 1);
    EXPECT_EQ(draw->free_Text->text, "Free    " + std::to_string(before + 1) + " / 3");
    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("zh-CHS"));
    EXPECT_EQ(draw->free_Text->text, "免费    " + std::to_string(before + 1) + " / 3") << "the language's text";
}

TEST_F(LuckyDrawTest, AVideoGivesThreeSpinsOnTopAndARefusedOneNothing) {
    draw->_freeNumber = 2;
    // An ad closed early earns nothing, so the count stays at 2; two watched ones then add 3 each:
    // 2 + 3 + 3 = 8.
    ads->outcome = ScriptedAdProvider::Outcome::CloseEarly;
    draw->Two_Button_ad();
    run.RunSeconds(3.0);
    EXPECT_EQ(draw->_freeNumber, 2);
    ads->outcome = ScriptedAdProvider::Outcome::Reward;
    for (int i = 0; i < 2; ++i) {
        draw->Two_Button_ad();
        run.RunSeconds(3.0);
    }
    EXPECT_EQ(draw->_freeNumber, 8);
    EXPECT_EQ(Stored(LuckyDraw::kFreeKey), "8");
    EXPECT_EQ(gui->GetTopPopup(), "WatchAdReward");
    // Eleven minutes would be worth two refills, but the count is already past three.
    AdvanceClock(11 * 60);
    run.RunSeconds(3.0);
    EXPECT_EQ(draw->_freeNumber, 8) << "no refill above the refill's three";
}

TEST_F(LuckyDrawTest, TheDrawCounterHoldsAtAMilestoneUntilItsCharacterIsWon) {
    struct Case {
        int32_t counter, roll, after;
        CharacterId won;
    };
    // The counter goes up with a draw, 49 to 50, and then waits at 50 until a roll of 185 or 186
    // wins the milestone's character and moves it on. In the same way 100 gives Minion and 150
    // gives Saturn.
    const Case cases[] = {{49, 10, 50, CharacterId::None},
                          {50, 10, 50, CharacterId::None},
                          {100, 185, 101, CharacterId::Minion},
                          {150, 186, 151, CharacterId::Saturn}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        draw->_freeNumber = 3;
        draw->Lottery_number = c.counter;
        Spin(c.roll);
        EXPECT_EQ(draw->Lottery_number, c.after);
        EXPECT_EQ(Stored(LuckyDraw::kLotteryNumberKey), std::to_string(c.after));
        if (c.won != CharacterId::None) {
            EXPECT_TRUE(save->HasOwnedCharacter(c.won));
        }
        CloseAll();
    }
    // The end is exclusive: 187 admits rolls up to 186 at a milestone, while 185 stops at 184,
    // which keeps the character out of reach.
    EXPECT_EQ(LotteryTable::RollEnd(50), 187);
    EXPECT_EQ(LotteryTable::RollEnd(51), 185);
    // For coins and stamina the segment is the index into the coins table; 5 is the character. The
    // multiplier rolls, 117 to 121 and 125 to 154, are left out.
    const std::pair<int32_t, int32_t> segments[] = {{1, 0},   {66, 0},  {67, 1},  {76, 1},  {77, 2},  {116, 2},
                                                    {122, 3}, {124, 3}, {155, 4}, {184, 4}, {185, 5}, {186, 5}};
    for (const auto& [roll, segment] : segments) EXPECT_EQ(LotteryTable::Getid(roll), segment) << roll;
}

TEST_F(LuckyDrawTest, StoredValuesThatDoNotReadBackAreMadeSane) {
    struct Case {
        const char* free;
        const char* multiple;
        int32_t spins;
        std::string storedMultiple;
    };
    // An unreadable count falls back to a full three, a negative one to 0, and a huge one to the
    // cap of 9999. Of the multipliers 5 is kept, while 4, which no row of the roll table awards,
    // and the unreadable x become 1.
    const Case cases[] = {{"abc", "4", 3, "1"}, {"-4", "5", 0, "5"}, {"123456789", "x", 9999, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.free);
        Reopen([&] {
            save->SetSignIn(LuckyDraw::kFreeKey, c.free);
            save->SetSignIn(LuckyDraw::kDrawMultipleKey, c.multiple);
            save->SetSignIn(LuckyDraw::kCountDownKey, Now().AddHours(30).ToString());
        });
        EXPECT_EQ(draw->_freeNumber, c.spins);
        // SetTime does nothing without a free spin, and the second case has 0.
        draw->_freeNumber = std::max(draw->_freeNumber, 1);
        draw->nextRoll = 10;
        draw->SetTime();
        // SetTime has just loaded the stored multiplier, so the static shows what the stored text
        // was turned into.
        EXPECT_EQ(std::to_string(LuckyDraw::DrawMultiple), c.storedMultiple);
        run.RunSeconds(kWholeSpin);
        CloseAll();
        const DateTime due = *DateTime::TryParse(Stored(LuckyDraw::kCountDownKey));
        // The stored due time was 30 hours ahead; a refill takes five minutes, so nothing later
        // than that may remain.
        EXPECT_LE(due, Now().AddSeconds(5 * 60)) << "a due time set far ahead is pulled in";
    }
}

}  // namespace

}  // namespace tilehop
