// The interface over the running game scene in a window on a private Xvfb display: a popup
// template opened by the panel manager shows its Latin name and a Chinese text of the current
// language, a pushed click on its button runs the button's listener, and the press does not
// reach the ball. Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowedGame.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/util/StringExtensions.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdl/PngDecode.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/VirtualDisplay.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gameplay/run/GameController.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using Varel::GuiManager::GuiPanel;
using Varel::GuiManager::GuiPanelManager;

constexpr int kWidth = 480, kHeight = 270;
constexpr const char* kPopup = "WatchAdReward";

testpng::Image LoadPng(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    return testpng::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Pixels in [x0, x1) × [y0, y1) (pixels, y from the bottom) that pass the test.
template <typename F>
int Count(const testpng::Image& img, int x0, int x1, int y0, int y1, F test) {
    int hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) hits += test(img.At(x, y)) ? 1 : 0;
    return hits;
}
bool White(const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; }
bool Yellow(const uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] < 110; }

engine::Transform* Stretched(engine::World& world, const char* name, engine::Transform* parent) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return go->transform();
}

class WindowedInterfaceTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        display = engine::VirtualDisplay::Start(1280, 720).release();
        if (display) display->Use();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    void SetUp() override {
        if (!display) GTEST_SKIP() << "Xvfb is not available";
        engine::Application::ResetPathsForTests();
        engine::ShaderGlobals::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
        platform::Localization::Shared().SetLanguage("zh-CHS");
        run.saveDir = saves.Path();
        if (const char* assets = std::getenv("TILEHOP_ASSETS")) run.assetsDir = assets;
        WindowedGame::Setup setup;
        setup.fixedStep = 1.0 / 60.0;
        setup.window.width = kWidth;
        setup.window.height = kHeight;
        setup.window.vsync = false;
        setup.window.resizable = false;
        WindowedGame::OpenError error{};
        game = WindowedGame::Open(run, {}, setup, out, err, error);
        ASSERT_NE(game, nullptr) << err.str();
    }
    void TearDown() override {
        game.reset();
        engine::Application::ResetPathsForTests();
    }

    bool StepFor(double seconds) {
        const double until = game->Elapsed() + seconds;
        while (game->Elapsed() < until) {
            if (!game->Step()) return false;
        }
        return true;
    }
    // A left button press or release at a window pixel (y from the top).
    void PushClick(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        e.button.windowID = game->Backend().WindowId();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Click(int x, int y) {
        PushClick(true, x, y);
        ASSERT_TRUE(game->Step());
        PushClick(false, x, y);
        ASSERT_TRUE(game->Step());
    }
    static GameState State() {
        GameController* c = GameController::Instance();
        return c != nullptr ? c->state : GameState::Playing;
    }

    // The game's interface root: a canvas scaled from 1280 × 720, an event system and a panel
    // manager with its panel and popup roots.
    GuiPanelManager* AddInterface() {
        engine::World& world = game->GetWorld();
        engine::GameObject* root = world.CreateGameObject("Gui");
        root->AddComponent<engine::Canvas>();
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280.0f, 720.0f};
        scaler->matchWidthOrHeight = 0.5f;
        world.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Transform* panels = Stretched(world, "Panels", root->transform());
        engine::Transform* popups = Stretched(world, "Popups", root->transform());
        auto* manager = root->AddComponent<GuiPanelManager>();
        manager->panelRoot = panels;
        manager->popupRoot = popups;
        return manager;
    }

    static inline engine::VirtualDisplay* display = nullptr;
    testutil::TempDir saves;
    GameRunOptions run;
    std::ostringstream out, err;
    std::unique_ptr<WindowedGame> game;
};

TEST_F(WindowedInterfaceTest, APopupOverTheGameShowsItsTextsAndItsButtonTakesTheClickFromTheBall) {
    ASSERT_TRUE(StepFor(1.0));
    ASSERT_EQ(State(), GameState::Initialized) << "the game scene waits for the first tap";
    GuiPanelManager* manager = AddInterface();
    ASSERT_TRUE(game->Step());
    manager->OpenPopup(kPopup);
    ASSERT_TRUE(StepFor(1.0));
    GuiPanel* popup = manager->GetLoadedPopupWithId(kPopup)->panel.Get();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject()->ActiveSelf());
    ASSERT_FALSE(popup->runningAnimation);

    // A text of the current language (simplified Chinese) above the template's name.
    engine::GameObject* line = game->GetWorld().CreateGameObject("Loading");
    line->transform()->SetParent(popup->transform(), false);
    engine::RectTransform* rt = engine::RectTransform::Of(line);
    rt->SetSizeDelta({600, 90});
    rt->SetAnchoredPosition({0, 150});
    auto* text = line->AddComponent<engine::Text>();
    text->text = StringExtensions::Localize("Loading.Loading");
    ASSERT_EQ(text->text, "加载中...");
    text->fontSize = 56;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = {1, 1, 0, 1};
    text->raycastTarget = false;
    ASSERT_TRUE(game->Step());
    ASSERT_TRUE(game->Step());
    const std::string shot = saves.Path() + "/popup.png";
    ASSERT_TRUE(engine::Screenshot::Capture(shot));
    const int drawCalls = game->Backend().Stats().uiDrawCalls;
    RecordProperty("uiDrawCalls", drawCalls);
    std::cout << "interface draw calls in the popup's frame: " << drawCalls << "\n";
    if (const char* copy = std::getenv("TILEHOP_UI_SHOT")) engine::Screenshot::Capture(copy);

    const testpng::Image img = LoadPng(shot);
    ASSERT_TRUE(img.ok()) << img.error;
    ASSERT_EQ(img.width, kWidth);
    ASSERT_EQ(img.height, kHeight);
    // Scale 0.375: the name (48 units) on the middle line, the Chinese line 56 units above.
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(Count(img, cx - 120, cx + 120, cy - 14, cy + 14, White), 40) << "the Latin name";
    EXPECT_EQ(Count(img, cx - 120, cx + 120, cy - 14, cy + 14, Yellow), 0);
    EXPECT_GT(Count(img, cx - 100, cx + 100, cy + 40, cy + 72, Yellow), 40) << "the Chinese line";
    EXPECT_LT(Count(img, 0, kWidth, 0, kHeight, White), kWidth * kHeight / 20) << "the rest is the dimmed game";
    // A few batches for the HUD under the popup, the popup's background, the button and the
    // texts, not one per element.
    EXPECT_GT(drawCalls, 0);
    EXPECT_LE(drawCalls, 12);

    // The close button (0, -200 units) sits at 75 pixels below the middle.
    engine::GameObject* close = popup->transform()->Find("CloseButton")->gameObject();
    auto* button = close->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(close->GetComponent<Varel::GuiManager::GuiButton>(), nullptr);
    int clicks = 0;
    button->onClick.Add([&] { ++clicks; });
    Click(cx, kHeight - (cy - 75));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(State(), GameState::Initialized) << "the press belonged to the button: the run did not start";
    // Its own function closes the popup; then a press on the game starts the run.
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
    Click(40, 40);
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

}  // namespace tilehop

#endif
