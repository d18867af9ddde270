// The interface of the running game scene in a window on a private Xvfb display, through the
// scene's own canvas, event system and panel manager: a placeholder panel and a popup show
// their Latin names and a Chinese text of the current language, a pushed click on a button
// runs its listener and its function, and the press does not reach the ball. Skipped when
// Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <iostream>
#include <string>
#include <vector>

#include "WindowedGameFixture.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/util/StringExtensions.h"
#include "engine/io/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/GameInputController.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using namespace windowedgame;
using Varel::GuiManager::GuiPanel;

// A window of 540 × 960, the reference's shape: the scene's canvas (1080 × 1920) scales by 0.5.
constexpr int kW = 540, kH = 960;
constexpr float kScale = 0.5f;
constexpr int kCx = kW / 2, kCy = kH / 2;

bool White(const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; }
bool Yellow(const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] < 110; }

// The tests' own resources (tests/data) laid over the shipped ones while it lives.
class TestDataOverlay {
  public:
    TestDataOverlay() : saved_(engine::Resources::OverlayRoots()) {
        engine::Resources::SetOverlayRoots({std::string(TILEHOP_SOURCE_DIR) + "/tests/data"});
    }
    ~TestDataOverlay() { engine::Resources::SetOverlayRoots(saved_); }
    TestDataOverlay(const TestDataOverlay&) = delete;
    TestDataOverlay& operator=(const TestDataOverlay&) = delete;

  private:
    std::vector<std::string> saved_;
};

class WindowedInterfaceTest : public WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
    void SetUp() override {
        WindowedGameFixture::SetUp();
        if (IsSkipped()) return;
        platform::Localization::Shared().SetLanguage("zh-CHS");
        Open({}, kW, kH);
        ASSERT_TRUE(StepFor(1.0));
        ASSERT_EQ(State(), GameState::Initialized) << "the game scene waits for the first tap";
        manager = IngameGuiManager::Ingame();
        ASSERT_NE(manager, nullptr) << "the game scene brings its panel manager";
        ASSERT_NE(engine::EventSystem::Current(), nullptr) << "and its event system";
    }

    // A yellow line of the current language (simplified Chinese) 150 units above the middle
    // of the panel, then a screenshot of the next frames.
    testpng::Image ShotWithChineseLine(GuiPanel* panel, const char* file) {
        engine::GameObject* line = game->GetWorld().CreateGameObject("Loading");
        line->transform()->SetParent(panel->transform(), false);
        engine::RectTransform* rt = engine::RectTransform::Of(line);
        rt->SetSizeDelta({600, 90});
        rt->SetAnchoredPosition({0, 150});
        auto* text = line->AddComponent<engine::Text>();
        text->text = StringExtensions::Localize("Loading.Loading");
        EXPECT_EQ(text->text, "加载中...");
        text->fontSize = 56;
        text->alignment = engine::TextAnchor::MiddleCenter;
        text->color = {1, 1, 0, 1};
        text->raycastTarget = false;
        EXPECT_TRUE(game->Step());
        EXPECT_TRUE(game->Step());
        const std::string shot = saves.Path() + "/" + file;
        EXPECT_TRUE(engine::Screenshot::Capture(shot));
        if (const char* dir = std::getenv("TILEHOP_UI_SHOT"))
            engine::Screenshot::Capture(std::string(dir) + "/" + file);
        const int drawCalls = game->Backend().Stats().uiDrawCalls;
        RecordProperty("uiDrawCalls", drawCalls);
        std::cout << file << ": " << drawCalls << " interface draw calls, " << game->Backend().Stats().drawCalls
                  << " 3D draw calls\n";
        // A few batches for the HUD or the panel's background, the button and the texts (one
        // per font and size, the stamina label's in the language's own font), not one per element.
        EXPECT_GT(drawCalls, 0);
        EXPECT_LE(drawCalls, 13);
        testpng::Image img = LoadPng(shot);
        EXPECT_TRUE(img.ok()) << img.error;
        EXPECT_EQ(img.width, kW);
        EXPECT_EQ(img.height, kH);
        return img;
    }
    // The template's name (48 units) on the middle line in white, the Chinese line above it.
    static void ExpectNameAndChineseLine(const testpng::Image& img) {
        EXPECT_GT(Count(img, kCx - 240, kCx + 240, kCy - 20, kCy + 20, White), 80) << "the Latin name";
        EXPECT_EQ(Count(img, kCx - 240, kCx + 240, kCy - 20, kCy + 20, Yellow), 0);
        EXPECT_GT(Count(img, kCx - 200, kCx + 200, kCy + 55, kCy + 100, Yellow), 80) << "the Chinese line";
        EXPECT_EQ(Count(img, kCx - 200, kCx + 200, kCy + 55, kCy + 100, White), 0);
    }
    // The engine button of a child that the framework controls (it carries a GuiButton).
    static engine::Button* FrameworkButton(GuiPanel* panel, const char* child) {
        engine::Transform* t = panel->transform()->Find(child);
        if (t == nullptr || t->gameObject()->GetComponent<Varel::GuiManager::GuiButton>() == nullptr) return nullptr;
        return t->gameObject()->GetComponent<engine::Button>();
    }
    // The window pixel (y from the top) of a point of the canvas given in units from its middle.
    static int PixelX(float units) { return kCx + static_cast<int>(units * kScale); }
    static int PixelYFromTop(float units) { return kH - (kCy + static_cast<int>(units * kScale)); }

    IngameGuiManager* manager = nullptr;
};

TEST_F(WindowedInterfaceTest, APlaceholderPanelShowsItsTextsAndItsBackButtonTakesTheClickFromTheBall) {
    // A placeholder of the tests' own (tests/data), as the screens' issues replace theirs.
    constexpr const char* kPanel = "Placeholder Panel";
    const TestDataOverlay overlay;
    manager->OpenPanel(kPanel);
    ASSERT_TRUE(StepFor(1.5));
    ASSERT_EQ(manager->CurrentPanel(), kPanel);
    GuiPanel* panel = manager->GetLoadedPanelWithId(kPanel)->panel.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->runningAnimation);

    const testpng::Image img = ShotWithChineseLine(panel, "panel.png");
    ASSERT_TRUE(img.ok());
    ExpectNameAndChineseLine(img);
    // The back button (0, -200 units, 240 × 90) is blue with its white "Back".
    const int by = kCy - 100;
    EXPECT_GT(
        Count(img, kCx - 55, kCx + 55, by - 20, by + 20, [](const uint8_t* p) { return p[2] > 150 && p[0] < 90; }),
        1500);
    EXPECT_GT(Count(img, kCx - 55, kCx + 55, by - 20, by + 20, White), 20) << "its label";

    engine::Button* button = FrameworkButton(panel, "BackButton");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    // Taps are off while the HUD is closed; switched on here, only the event system stands
    // between the press on the button and the ball.
    GameInputController* input = GameController::Instance()->inputController.Get();
    ASSERT_NE(input, nullptr);
    input->inputEnaled = true;
    const GameState before = State();
    ASSERT_NE(before, GameState::Playing);
    ClickAt(PixelX(0), PixelYFromTop(-200));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(State(), before) << "the press belonged to the button: it was no tap";
    // Its own function goes back to the HUD; once the HUD is up and taps are on again, a
    // press on the game starts the run (a first tap drops the ball when it has not appeared).
    ASSERT_TRUE(StepUntil([&] { return manager->CurrentPanel() == IngameGuiManager::kIngamePanel; }, 1.5));
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return input->inputEnaled; }, 3.0));
    if (State() == GameState::Initialized) ClickAt(40, kH - 40);
    ASSERT_TRUE(StepFor(0.2));
    ClickAt(40, kH - 40);
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowedInterfaceTest, APopupOverTheHudShowsItsTextsAndItsButtonTakesTheClickFromTheBall) {
    // A placeholder of the tests' own (tests/data), as the screens' issues replace theirs.
    constexpr const char* kPopup = "Placeholder Popup";
    const TestDataOverlay overlay;
    manager->OpenPopup(kPopup);
    ASSERT_TRUE(StepFor(1.0));
    GuiPanel* popup = manager->GetLoadedPopupWithId(kPopup)->panel.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject()->ActiveSelf());
    ASSERT_FALSE(popup->runningAnimation);

    const testpng::Image img = ShotWithChineseLine(popup, "popup.png");
    ASSERT_TRUE(img.ok());
    ExpectNameAndChineseLine(img);
    EXPECT_LT(Count(img, 0, kW, 0, kH, White), kW * kH / 20) << "the rest is the dimmed game";

    engine::Button* button = FrameworkButton(popup, "CloseButton");
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    const GameState before = State();
    ASSERT_NE(before, GameState::Playing);
    ClickAt(PixelX(0), PixelYFromTop(-200));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(State(), before) << "the press belonged to the button: it was no tap";
    // Its own function closes the popup; then a press on the game starts the run.
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    ClickAt(40, kH - 40);
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

}  // namespace tilehop

#endif
