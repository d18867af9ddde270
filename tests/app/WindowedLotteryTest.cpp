// The main menu's lottery wheel and daily-challenge screen in a window: the wheel opens from
// the menu, a spin turns it and ends in its reward popup; the daily screen shows its three
// difficulties with the countdown. Screenshots of each (kept with TILEHOP_MAP_SHOTS).
#include "tests/app/WindowedGameFixture.h"

#if TILEHOP_HAS_WINDOW

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "core/boot/AgreementScreen.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "meta/daily/DailyChallengeControllerPanel.h"
#include "meta/lottery/LuckyDraw.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"

namespace tilehop {

namespace windowedgame {

namespace {

constexpr int kShotWidth = 960, kShotHeight = 540;

class WindowedLotteryTest : public WindowedGameFixture {
  protected:
    void SetUp() override {
        WindowedGameFixture::SetUp();
        if (IsSkipped()) return;
        run.runChosen = false;
    }

    engine::World& World() { return game->GetWorld(); }
    static Varel::GuiManager::GuiPanelManager* Manager() { return Varel::GuiManager::GuiPanelManager::Instance(); }

    // Clicks the middle of an interface object.
    void ClickOn(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        engine::RectTransform* rect = engine::RectTransform::Of(object);
        ASSERT_NE(rect, nullptr);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float scale = engine::Canvas::Of(object)->ScaleFactor();
        const float x = (corners[0].x + corners[2].x) * 0.5f * scale;
        const float y = (corners[0].y + corners[2].y) * 0.5f * scale;
        ClickAt(static_cast<int>(x), kShotHeight - static_cast<int>(y));
    }
    engine::GameObject* Child(const char* panel, const char* path) {
        engine::Transform* found = Manager()->GetLoadedPanelWithId(panel)->panel->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }
    std::string Shot(const char* name) {
        const std::string path = saves.Path() + "/" + name + ".png";
        if (!engine::Screenshot::Capture(path)) return {};
        if (const char* keep = std::getenv("TILEHOP_MAP_SHOTS")) {
            std::filesystem::copy_file(path, std::string(keep) + "/" + name + ".png",
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return path;
    }
    bool Showing(const char* panel) {
        return Manager() != nullptr && Manager()->CurrentPanel() == panel && !Manager()->requestToOpenPanelId;
    }
    // From the splash to the main panel (the sign-in panel that opens by itself is left).
    void ToMainPanel() {
        engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
        Open({}, kShotWidth, kShotHeight);
        ASSERT_TRUE(StepUntil([&] { return engine::FindObjectOfType<AgreementScreen>() != nullptr; }, 8.0));
        ASSERT_TRUE(StepFor(0.3));
        ClickOn(World().Find("Agreement")->transform()->Find("ContinueButton")->gameObject());
        ASSERT_TRUE(StepUntil([&] { return Showing("Sing In"); }, 10.0));
        ASSERT_TRUE(StepFor(1.0));
        ClickOn(Child("Sing In", "BackButton"));
        ASSERT_TRUE(StepUntil([&] { return Showing(MainMenuControllerPanel::kPanelId); }, 3.0));
        ASSERT_TRUE(StepFor(1.0));
    }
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
