// The main menu's lottery wheel and daily-challenge screen in a window: the wheel opens from
// the menu, a spin turns it and ends in its reward popup; the daily screen shows its three
// difficulties with the countdown. Screenshots of each (kept with TILEHOP_MAP_SHOTS).
#include "tests/app/MenuNavigation.h"

#if TILEHOP_HAS_WINDOW

#include <cmath>

#include "core/gui/GuiPanelManager.h"
#include "engine/scene/World.h"
#include "meta/daily/DailyChallengeControllerPanel.h"
#include "meta/lottery/LuckyDraw.h"
#include "meta/menu/MainMenuControllerPanel.h"

namespace tilehop {

namespace windowedgame {

namespace {

constexpr int kShotWidth = 960, kShotHeight = 540;

class WindowedLotteryTest : public MenuWindowFixture {
  protected:
    std::string Shot(const char* name) { return Capture(std::string(name) + ".png", "TILEHOP_MAP_SHOTS"); }
    void ToMainPanel() { MenuWindowFixture::ToMainPanel(kShotWidth, kShotHeight); }
};

TEST_F(WindowedLotteryTest, ASpinTurnsTheWheelAndShowsItsRewardPopup) {
    ToMainPanel();
    ClickOn(Child(MainMenuControllerPanel::kPanelId, "LotteryButton"));
    ASSERT_TRUE(StepUntil([&] { return Showing(LuckyDraw::kPanelId); }, 3.0)) << Manager()->CurrentPanel();
    ASSERT_TRUE(StepFor(1.0));
    auto* draw = dynamic_cast<LuckyDraw*>(Manager()->GetLoadedPanelWithId(LuckyDraw::kPanelId)->panel.Get());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->_freeNumber, 3);
    ASSERT_FALSE(Shot("lottery").empty());

    // A coin prize: the wheel turns, stops on the prize, and the reward popup tells of it.
    draw->nextRoll = 70;
    engine::Transform* wheel = draw->DrawArea->transform();
    const float before = wheel->LocalEulerAngles().z;
    ClickOn(Child(LuckyDraw::kPanelId, "SpinButton"));
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_TRUE(draw->IsTurning());
    EXPECT_GT(std::abs(wheel->LocalEulerAngles().z - before), 1.0f);
    ASSERT_FALSE(Shot("lottery-spinning").empty());
    ASSERT_TRUE(StepUntil([&] { return Manager()->GetTopPopup() == "WatchAdReward"; }, 10.0));
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_FALSE(draw->IsSpinning());
    EXPECT_EQ(draw->_freeNumber, 2);
    const float stop = std::fmod(-360.0f - draw->Angle + 720.0f, 360.0f);
    EXPECT_NEAR(wheel->LocalEulerAngles().z, stop, 0.5f);
    const std::string popup = Shot("lottery-reward");
    ASSERT_FALSE(popup.empty());
    // The popup's card covers the middle of the window.
    const testpng::Image image = LoadPng(popup);
    EXPECT_GT(Count(image, kShotWidth / 2 - 40, kShotWidth / 2 + 40, kShotHeight / 2 - 40, kShotHeight / 2 + 40,
                    [](const uint8_t* p) { return p[0] + p[1] + p[2] > 90; }),
              0)
        << popup;
}

TEST_F(WindowedLotteryTest, TheDailyScreenShowsItsDifficultiesAndTheCountdown) {
    ToMainPanel();
    ClickOn(Child(MainMenuControllerPanel::kPanelId, "DailyButton"));
    ASSERT_TRUE(StepUntil([&] { return Showing(DailyChallengeControllerPanel::kPanelId); }, 3.0));
    ASSERT_TRUE(StepFor(1.0));
    auto* daily = dynamic_cast<DailyChallengeControllerPanel*>(
        Manager()->GetLoadedPanelWithId(DailyChallengeControllerPanel::kPanelId)->panel.Get());
    ASSERT_NE(daily, nullptr);
    EXPECT_TRUE(daily->easyLock->CanPlay());
    EXPECT_FALSE(daily->mediumLock->CanPlay());
    EXPECT_EQ(daily->timeRemainingText->text.size(), 8u) << daily->timeRemainingText->text;
    ASSERT_FALSE(Shot("daily").empty());
}

}  // namespace

}  // namespace windowedgame

}  // namespace tilehop

#endif
