// Stamina on a wall clock the test sets: the first start, the catch-up for the time the
// program was closed, the countdown, the clock going back, unreadable stored values, and the
// stamina video with its daily limit and reward popup.
#include "meta/rewards/PhysicalStrength.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../ads/ScriptedAdProvider.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/rewards/ADPhysicalPopup.h"
#include "meta/rewards/WatchAdReward.h"

namespace tilehop {

namespace {

using platform::DateTime;

// Checks the stamina against a wall clock that the tests move by hand. The points, the due time of
// the next one, the video counter and its day live as text in the save, so destroying the
// component and calling Start again stands for closing and reopening the program. AdvanceClock
// moves the wall clock, while running frames only gives the component the chance to notice it; a
// refill during play needs both, in that order. The second fixture adds a scripted ad provider and
// a panel manager for the video and its popups.
class PhysicalStrengthTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
    }
    void Store(const char* key, const std::string& value) { save->SetSignIn(key, value); }
    std::string Stored(const char* key) { return save->GetSignIn(key).value_or("<none>"); }
    // A wall clock time in the form the save holds it; negative seconds give a time in the past.
    std::string In(int64_t seconds) { return Now().AddSeconds(static_cast<double>(seconds)).ToString(); }
    // The values are read and caught up while the component is being added, so tests can check the
    // result without running a frame. Stored values must be in place before this call.
    PhysicalStrength* Start() { return world.CreateGameObject("Stamina")->AddComponent<PhysicalStrength>(); }
};

TEST_F(PhysicalStrengthTest, FirstStartIsFullWithOneVideoAndNoCountdown) {
    PhysicalStrength* stamina = Start();
    EXPECT_EQ(stamina->StaminaPoints(), 20);
    EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), "20");
    EXPECT_EQ(Stored(PhysicalStrength::kNumberKey), "1");
    // With nothing stored the due time is set to the present moment, although no countdown is
    // shown at full stamina.
    EXPECT_EQ(Stored(PhysicalStrength::kCountdownKey), Now().ToString());
    stamina->ShowStamina();
    run.RunSeconds(2.0);
    EXPECT_EQ(stamina->StaminaCountdownText(), "");
    EXPECT_EQ(PhysicalStrength::Instance(), stamina);
}

TEST_F(PhysicalStrengthTest, TheTimeTheProgramWasClosedRefillsOnePointEveryFiveMinutes) {
    struct Case {
        int stamina;
        int64_t dueAgoSeconds;
        int expected;
        int64_t nextDueInSeconds;  // -1: left as stored
    };
    // The due time itself earns one point and each full five minutes after it another: due 12
    // minutes ago gives 1 + 2 = 3 points, so 15 becomes 18, and the next is due 15 - 12 = 3
    // minutes from now. From 17 the same time reaches the full 20, and the due time then stays as
    // it was.
    const Case cases[] = {
        {15, 12 * 60, 18, 3 * 60}, {0, 3 * 60, 1, 2 * 60},
        {17, 12 * 60, 20, -1},     {19, 0, 19, -1},  // due now: not yet earlier than now
        {5, -60, 5, -1},                             // due in a minute: nothing yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamina);
        Store(PhysicalStrength::kValuesKey, std::to_string(c.stamina));
        // Kept in a variable because the cases that leave the due time alone compare the stored
        // text with exactly this one.
        const std::string due = In(-c.dueAgoSeconds);
        Store(PhysicalStrength::kCountdownKey, due);
        PhysicalStrength* stamina = Start();
        EXPECT_EQ(stamina->StaminaPoints(), c.expected);
        EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), std::to_string(c.expected));
        EXPECT_EQ(Stored(PhysicalStrength::kCountdownKey), c.nextDueInSeconds < 0 ? due : In(c.nextDueInSeconds));
        // Removed at once, so that only the stored values, which the next case overwrites, reach
        // the next Start.
        world.DestroyImmediate(stamina->gameObject());
    }
}

TEST_F(PhysicalStrengthTest, TheCountdownShowsMinutesAndSecondsAndAddsAPointWhenDue) {
    Store(PhysicalStrength::kValuesKey, "19");
    // 245 seconds are 4 minutes and 5 seconds, the 04:05 expected below.
    Store(PhysicalStrength::kCountdownKey, In(245));
    PhysicalStrength* stamina = Start();
    engine::Text* countdown = world.CreateGameObject("Countdown")->AddComponent<engine::Text>();
    engine::Text* value = world.CreateGameObject("Value")->AddComponent<engine::Text>();
    // As the HUD hands its texts over: through the game's stamina interface.
    IStamina& shown = *stamina;
    shown.ShowStaminaOn(engine::Handle<engine::Text>(countdown), engine::Handle<engine::Text>(value));
    EXPECT_EQ(countdown->text, "04:05");
    EXPECT_EQ(value->text, "19");
    // Leaves 245 - 240 = 5 seconds. The frames after it are needed for the text to follow the
    // clock.
    AdvanceClock(240);
    run.RunSeconds(1.0);
    EXPECT_EQ(countdown->text, "00:05");
    // Now the due time equals the clock. That is enough for the running countdown, whereas the
    // catch-up at the start gives a point only if the due time is earlier than now.
    AdvanceClock(5);
    run.RunSeconds(2.0);
    EXPECT_EQ(stamina->StaminaPoints(), 20);
    EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), "20");
    EXPECT_EQ(countdown->text, "") << "full: no countdown";
    EXPECT_EQ(value->text, "20");

    // Spending a point restarts the refill five minutes from now.
    stamina->SpendStaminaPoint();
    run.RunSeconds(1.0);
    EXPECT_EQ(Stored(PhysicalStrength::kCountdownKey), In(300));
    EXPECT_EQ(stamina->StaminaCountdownText(), "05:00");
}

TEST_F(PhysicalStrengthTest, AClockSetBackAndUnreadableValuesNeverGiveNegativeTimeOrAnError) {
    // The clock went back two hours: the due time is far ahead.
    Store(PhysicalStrength::kValuesKey, "10");
    Store(PhysicalStrength::kCountdownKey, In(2 * 3600));
    PhysicalStrength* stamina = Start();
    EXPECT_EQ(stamina->StaminaPoints(), 10);
    // One point takes five minutes, so a due time further ahead than that cannot be right and is
    // cut to five minutes from now. Otherwise the player would wait two hours for a single point.
    EXPECT_EQ(Stored(PhysicalStrength::kCountdownKey), In(300));
    stamina->ShowStamina();
    EXPECT_EQ(stamina->StaminaCountdownText(), "05:00");
    world.DestroyImmediate(stamina->gameObject());

    struct Case {
        const char* value;
        const char* due;
        int expected;
    };
    // A text that is no number counts as full stamina, a negative number as 0, and a number too
    // large is held at 99999.
    const Case cases[] = {{"lots", "soon", 20}, {"-7", "not a date", 0}, {"12345678", "", 99999}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Store(PhysicalStrength::kValuesKey, c.value);
        Store(PhysicalStrength::kCountdownKey, c.due);
        stamina = Start();
        EXPECT_EQ(stamina->StaminaPoints(), c.expected);
        stamina->ShowStamina();
        run.Step();
        // Only below 20 points is a refill pending, so only then is a new due time written in
        // place of the unreadable one.
        if (c.expected < 20) {
            EXPECT_EQ(Stored(PhysicalStrength::kCountdownKey), In(300)) << "a bad due time is absent";
        }
        world.DestroyImmediate(stamina->gameObject());
    }
}

// Adds what a stamina video needs: an ad provider that follows a script and records its calls, and
// a panel manager in which the popups can open.
class StaminaVideoTest : public PhysicalStrengthTest {
  protected:
    void SetUp() override {
        PhysicalStrengthTest::SetUp();
        // The provider records into calls, which a test reads to see whether an ad was requested
        // at all.
        ChuShiHua::Instance()->SetProvider(std::make_unique<ScriptedAdProvider>(calls));
        gui = world.CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
        // One frame lets the new panel manager start before a test opens a popup in it.
        run.Step();
    }
    ScriptedAdProvider::Log calls;
    Varel::GuiManager::GuiPanelManager* gui = nullptr;
};

TEST_F(StaminaVideoTest, AVideoGivesTenPointsOpensTheRewardPopupAndFiveADayAreAllowed) {
    Store(PhysicalStrength::kValuesKey, "18");
    PhysicalStrength* stamina = Start();
    stamina->Physical_AD1();
    // Three seconds cover the video as well as the opening of the reward popup.
    run.RunSeconds(3.0);
    // A video may go past the 20 points at which the refill stops: 18 + 10 = 28.
    EXPECT_EQ(stamina->StaminaPoints(), 28);
    EXPECT_EQ(Stored(PhysicalStrength::kValuesKey), "28");
    // The counter starts at 1 and names the next video, so it is 2 after the first and 6 after the
    // fifth.
    EXPECT_EQ(Stored(PhysicalStrength::kNumberKey), "2");
    EXPECT_EQ(Stored(PhysicalStrength::kDayKey), Now().ToString()) << "every video's day is kept";
    auto* popup = dynamic_cast<WatchAdReward*>(gui->GetLoadedPopupWithId(WatchAdReward::kPopupId)->panel.Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gui->GetTopPopup(), WatchAdReward::kPopupId);
    EXPECT_TRUE(popup->tili->ActiveSelf());
    EXPECT_EQ(popup->tiliValue->text, "10");
    EXPECT_FALSE(popup->coins->ActiveSelf());

    for (int video = 2; video <= 5; ++video) {
        stamina->Physical_AD1();
        run.RunSeconds(3.0);
    }
    // Four more videos of ten points: 28 + 40 = 68.
    EXPECT_EQ(stamina->StaminaPoints(), 68);
    EXPECT_EQ(Stored(PhysicalStrength::kNumberKey), "6");
    // Comparing the loads shows that the refusal comes before the ad is requested, not merely
    // before the points are given.
    const int loads = calls.loads;
    stamina->Physical_AD1();
    run.RunSeconds(3.0);
    EXPECT_EQ(calls.loads, loads) << "the sixth video of the day does nothing";
    EXPECT_EQ(stamina->StaminaPoints(), 68);

    // A restart the same day keeps the count; the first start on a later day resets it.
    world.DestroyImmediate(stamina->gameObject());
    stamina = Start();
    EXPECT_EQ(Stored(PhysicalStrength::kNumberKey), "6");
    world.DestroyImmediate(stamina->gameObject());
    AdvanceClock(24 * 3600);
    // The stored day is compared when the component starts, and the later day puts the counter
    // back to 1.
    stamina = Start();
    EXPECT_EQ(Stored(PhysicalStrength::kNumberKey), "1");
}

TEST_F(StaminaVideoTest, TheStaminaPopupsVideoButtonRunsTheVideoAndTheRewardClosesIt) {
    Store(PhysicalStrength::kValuesKey, "3");
    PhysicalStrength* stamina = Start();
    // This call only opens the popup that offers the video; the video itself begins with the
    // button pressed below.
    stamina->Physical_AD();
    run.RunSeconds(1.0);
    ASSERT_EQ(gui->GetTopPopup(), ADPhysicalPopup::kPopupId);
    ADPhysicalPopup* popup = ADPhysicalPopup::Instance();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->videoButton);
    popup->videoButton->Press();
    run.RunSeconds(3.0);
    EXPECT_EQ(stamina->StaminaPoints(), 13);
    // The reward popup is on top at the end because the popup that led to the video has closed.
    EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << "closed by the reward";
    EXPECT_EQ(gui->GetTopPopup(), WatchAdReward::kPopupId);
}

TEST_F(StaminaVideoTest, TheRewardPopupShowsTheRowsItsOpenerNamed) {
    struct Case {
        // std::any keeps the exact type it was given, so the values are written as int32_t and
        // std::string; a bare literal would be held as a const char pointer.
        std::vector<std::pair<const char*, std::any>> messages;
        std::vector<std::pair<const char*, std::string>> shown;
    };
    const Case cases[] = {
        {{{"tili", int32_t{10}}}, {{"tili", "10"}}},
        {{{"coins", int32_t{25}}, {"yuju", std::string("A free line")}}, {{"coins", "25"}, {"yuju", "A free line"}}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        auto messages = Varel::GuiManager::NewMessages();
        for (const auto& [key, value] : c.messages) messages->Set(key, value);
        gui->OpenPopup(WatchAdReward::kPopupId, messages);
        run.RunSeconds(1.0);
        auto* popup = dynamic_cast<WatchAdReward*>(gui->GetLoadedPopupWithId(WatchAdReward::kPopupId)->panel.Get());
        ASSERT_NE(popup, nullptr);
        // Pairs each row's object with its text, in the same order as the keys below; the loop
        // relies on both arrays having five entries that match by index.
        const std::pair<engine::Handle<engine::GameObject>*, engine::Handle<engine::Text>*> rows[] = {
            {&popup->coins, &popup->coinsValue},
            {&popup->diamonds, &popup->diamondsValue},
            {&popup->tisi, &popup->tisiValue},
            {&popup->tili, &popup->tiliValue},
            {&popup->yuju, &popup->yujuValue}};
        const char* keys[] = {"coins", "diamonds", "tisi", "tili", "yuju"};
        for (int i = 0; i < 5; ++i) {
            // Stays null for a row the opener did not name, and such a row must be hidden. The
            // case without messages therefore expects all five rows off.
            const std::string* expected = nullptr;
            for (const auto& [key, text] : c.shown) {
                if (std::string(key) == keys[i]) expected = &text;
            }
            ASSERT_TRUE(*rows[i].first) << keys[i];
            EXPECT_EQ((*rows[i].first)->ActiveSelf(), expected != nullptr) << keys[i];
            if (expected) {
                EXPECT_EQ((*rows[i].second)->text, *expected) << keys[i];
            }
        }
        // The same popup serves every case, so it is closed before the next opening, which must
        // also hide the rows this case had shown.
        gui->ClosePopup(WatchAdReward::kPopupId);
        run.RunSeconds(1.0);
    }
}

}  // namespace

}  // namespace tilehop
