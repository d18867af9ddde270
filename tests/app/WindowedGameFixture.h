#pragma once
// The game in a window on a private Xvfb display (Mesa's software renderer), shared by the
// window tests of the app: one display per test suite (1280 × 720 unless the suite starts its
// own size), a fresh game per test with its saves in a temporary folder, stepped at a fixed
// step or in real time, stepping helpers, pushed SDL events, PNG reading and scoped
// environment variables. A test is skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/WindowedGame.h"
#include "core/save/FileManager.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/sdl/PngDecode.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/VirtualDisplay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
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

// Pixels in [x0, x1) × [y0, y1) (pixels, y from the bottom) that pass the test.
template <typename F>
int Count(const testpng::Image& img, int x0, int x1, int y0, int y1, F test) {
    int hits = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) hits += test(img.At(x, y)) ? 1 : 0;
    return hits;
}

// Sets environment variables for a test and puts the old values back.
class ScopedEnv {
  public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old != nullptr, old != nullptr ? old : ""});
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedEnv() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->had) {
                ::setenv(it->name.c_str(), it->value.c_str(), 1);
            } else {
                ::unsetenv(it->name.c_str());
            }
        }
    }

  private:
    struct Saved {
        std::string name;
        bool had;
        std::string value;
    };
    std::vector<Saved> saved_;
};

class WindowedGameFixture : public ::testing::Test {
  protected:
    // A suite that needs another display size hides this with its own, calling StartDisplay.
    static void SetUpTestSuite() { StartDisplay(1280, 720); }
    static void StartDisplay(int width, int height) {
        display = engine::VirtualDisplay::Start(width, height).release();
        if (display) display->Use();
    }
    static void TearDownTestSuite() {
        delete display;
        display = nullptr;
    }
    // The game binary under the test's display with these options (and the test's save folder
    // and assets), until it exits by itself: its exit status and what it printed. Mesa's driver
    // unloads with the display connection at exit, which a leak checker in the child reports as
    // lost blocks; leaks of the game itself are checked in-process.
    struct BinaryRun {
        int status = -1;
        std::string text;
    };
    BinaryRun RunGameBinary(const std::string& options) {
        std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 '") + TILEHOP_GAME_BINARY + "' --save-dir '" +
                              saves.Path() + "' --windowed " + options;
        if (!run.assetsDir.empty()) command += " --assets '" + run.assetsDir + "'";
        command += " 2>/dev/null";
        BinaryRun result;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) return result;
        char buffer[4096];
        for (size_t n = 0; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) result.text.append(buffer, n);
        result.status = pclose(pipe);
        return result;
    }
    void SetUp() override {
        if (!display) GTEST_SKIP() << "Xvfb is not available";
        engine::Application::ResetPathsForTests();
        engine::ShaderGlobals::Reset();
        engine::Screen::Reset();
        engine::Input::Reset();
        run.saveDir = saves.Path();
        // The window tests play the default stage unless they start the game from its menu.
        run.runChosen = true;
        if (const char* assets = std::getenv("TILEHOP_ASSETS")) run.assetsDir = assets;
    }
    void TearDown() override {
        game.reset();
        // The game layered its save folder's resources over the packaged ones; that folder goes.
        FileManager::SetResourcesRoot("");
        engine::Application::ResetPathsForTests();
    }

    // Opens the game in a window of width × height pixels stepped at `step` (in real time when
    // it is 0). A test sets `run` up before. The window keeps its size unless `fullScreen` is set.
    void Open(WindowedOptions options = {}, int width = kWidth, int height = kHeight) {
        if (!fullScreen) options.windowed = true;
        WindowedGame::Setup setup;
        setup.fixedStep = step;
        setup.window.width = width;
        setup.window.height = height;
        windowHeight = height;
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
            if (!StepOnce()) return false;
            if (done()) return true;
        }
        return false;
    }

    // Steps for the seconds; false when the window closed first.
    bool StepFor(double seconds) {
        const double until = game->Elapsed() + seconds;
        while (game->Elapsed() < until) {
            if (!StepOnce()) return false;
        }
        return true;
    }

    // One frame; in real time a short pause after it, so that time passes between frames.
    bool StepOnce() {
        if (!game->Step()) return false;
        if (step == 0.0) std::this_thread::sleep_for(std::chrono::milliseconds(8));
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
    // The window pixel (x, y from the top) of an interface object's middle on an overlay canvas,
    // whose world corners are canvas units: pixels over the scale factor.
    std::pair<int, int> PixelOf(engine::GameObject* object) const {
        engine::RectTransform* rect = engine::RectTransform::Of(object);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        const float scale = engine::Canvas::Of(object)->ScaleFactor();
        return {static_cast<int>((corners[0].x + corners[2].x) * 0.5f * scale),
                windowHeight - static_cast<int>((corners[0].y + corners[2].y) * 0.5f * scale)};
    }
    // Clicks the middle of an interface object on an overlay canvas.
    void ClickOn(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_NE(engine::RectTransform::Of(object), nullptr);
        ASSERT_NE(engine::Canvas::Of(object), nullptr);
        const auto [x, y] = PixelOf(object);
        ClickAt(x, y);
    }
    // Clicks the middle of an interface element wherever its canvas draws it (through the
    // canvas's camera when it has one).
    void ClickElement(engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vector2 pixels;
        ASSERT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, (corners[0] + corners[2]) * 0.5f, pixels));
        ClickAt(static_cast<int>(pixels.x), windowHeight - static_cast<int>(pixels.y));
    }
    // Captures the window into the save folder as `file`, with a copy in the folder the
    // environment variable `keepIn` names when it is set; the picture's path, empty when the
    // capture failed.
    std::string Capture(const std::string& file, const char* keepIn) {
        const std::string path = saves.Path() + "/" + file;
        if (!engine::Screenshot::Capture(path)) return {};
        if (const char* keep = std::getenv(keepIn)) {
            std::filesystem::copy_file(path, std::string(keep) + "/" + file,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return path;
    }
    static bool Playing() {
        GameController* c = GameController::Instance();
        return c != nullptr && c->state == GameState::Playing;
    }
    // The run's state; Playing when there is no game controller.
    static GameState State() {
        GameController* c = GameController::Instance();
        return c != nullptr ? c->state : GameState::Playing;
    }

    static inline engine::VirtualDisplay* display = nullptr;
    double step = kStep;         // the fixed step Open gives the game; 0 for real time
    bool fullScreen = false;     // Open lets the game go borderless full screen
    int windowHeight = kHeight;  // the height Open gave the window
    testutil::TempDir saves;
    GameRunOptions run;
    std::ostringstream out, err;
    std::unique_ptr<WindowedGame> game;
};

}  // namespace windowedgame

}  // namespace tilehop

#endif
