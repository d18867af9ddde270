#pragma once
// The game in a window on a private Xvfb display (Mesa's software renderer), shared by the
// window tests of the app: one display per test suite, a fresh game per test with its saves
// in a temporary folder, stepping helpers, pushed SDL events and PNG reading. A test is
// skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/WindowedGame.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/sdl/PngDecode.h"
#include "engine/sdl/VirtualDisplay.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

namespace windowedgame {

constexpr double kStep = 1.0 / 60.0;
constexpr int kWidth = 480, kHeight = 270;

inline std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline testpng::Image LoadPng(const std::string& path) {
    const std::string bytes = ReadFile(path);
    return testpng::Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

class WindowedGameFixture : public ::testing::Test {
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
        run.saveDir = saves.Path();
        if (const char* assets = std::getenv("TILEHOP_ASSETS")) run.assetsDir = assets;
    }
    void TearDown() override {
        game.reset();
        engine::Application::ResetPathsForTests();
    }

    // Opens the game in a window of width × height pixels stepped at kStep.
    void Open(WindowedOptions options = {}, int width = kWidth, int height = kHeight) {
        WindowedGame::Setup setup;
        setup.fixedStep = kStep;
        setup.window.width = width;
        setup.window.height = height;
        setup.window.vsync = false;
        setup.window.resizable = false;
        WindowedGame::OpenError error{};
        game = WindowedGame::Open(run, options, setup, out, err, error);
        ASSERT_NE(game, nullptr) << err.str();
    }

    // Steps until the condition holds after a frame; false when the window closed first or
    // the seconds ran out.
    template <typename F>
    bool StepUntil(F done, double seconds) {
        const double until = game->Elapsed() + seconds;
        while (game->Elapsed() < until) {
            if (!game->Step()) return false;
            if (done()) return true;
        }
        return false;
    }

    // Steps for the seconds; false when the window closed first.
    bool StepFor(double seconds) {
        const double until = game->Elapsed() + seconds;
        while (game->Elapsed() < until) {
            if (!game->Step()) return false;
        }
        return true;
    }

    void Push(SDL_Event e) {
        const uint32_t window = game->Backend().WindowId();
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) e.key.windowID = window;
        if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.windowID = window;
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static SDL_Event Key(bool down, SDL_Scancode code) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        return e;
    }
    // A left button press or release at a window pixel (y from the top), the middle by default.
    static SDL_Event Click(bool down, int x = kWidth / 2, int y = kHeight / 2) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // A press in one frame and its release in the next.
    void ClickAt(int x, int y) {
        Push(Click(true, x, y));
        ASSERT_TRUE(game->Step());
        Push(Click(false, x, y));
        ASSERT_TRUE(game->Step());
    }
    static bool Playing() {
        GameController* c = GameController::Instance();
        return c != nullptr && c->state == GameState::Playing;
    }

    static inline engine::VirtualDisplay* display = nullptr;
    testutil::TempDir saves;
    GameRunOptions run;
    std::ostringstream out, err;
    std::unique_ptr<WindowedGame> game;
};

}  // namespace windowedgame

}  // namespace tilehop

#endif
