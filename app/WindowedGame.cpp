#include "app/WindowedGame.h"
#include "app/EditorRun.h"

#include <string>
#include <utility>

#include "app/HeadlessGame.h"
#include "core/boot/DisplayModeService.h"
#include "core/boot/GameScenes.h"
#include "core/boot/ImmersiveModeEnabler.h"
#include "core/boot/InitScreen.h"
#include "core/boot/SceneLoader.h"
#include "engine/anim/Animator.h"
#include "engine/headless/InputScript.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/scene/World.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"
#include "gameplay/stats/PlayStatsController.h"
#include "meta/rewards/PhysicalStrength.h"
#include "meta/services/MetaGuiHost.h"
#include "meta/services/ScreenshotCreator.h"

#if TILEHOP_HAS_WINDOW
#include <SDL.h>

#include "engine/sdl/Screenshot.h"
#include "engine/sdl/TextRenderer.h"
#include "engine/sdl/WindowRunner.h"
#include "platform/display/SdlDisplayMode.h"
#endif

namespace tilehop {

namespace {

constexpr int kIngameScene = 3;
constexpr const char* kWorldMapPanel = "WorldMapPanel";
// After the end of a run, taps are not taken for a restart for this long (a late tap of the
// run must not start the next one), and demo mode starts again after the longer delay.
constexpr double kRestartDelay = 1.0;
constexpr double kDemoRestartDelay = 2.0;

}  // namespace

RunResult WindowedGame::Snapshot() { return RunSession::SceneResult(); }

#if TILEHOP_HAS_WINDOW

namespace {

// The notice in the window when the game cannot save (the whole reason goes to stderr).
constexpr const char* kNoSavingNotice = "Saving is off: nothing of this session is saved";
constexpr int kNoticePixels = 16;
const engine::Color kNoticeColor{1.0f, 0.85f, 0.1f, 1.0f};

// The window's input with the demo player's scripted taps added on top.
class ScriptedWindowInput final : public engine::Backend {
  public:
    explicit ScriptedWindowInput(engine::SdlBackend& window_) : window(window_) {}
    engine::InputScript script;

    void PumpEvents(engine::InputState& input) override {
        window.PumpEvents(input);
        script.Apply(input);
    }
    void Render(engine::World& world) override { window.Render(world); }
    void Present() override { window.Present(); }
    bool ShouldQuit() const override { return window.ShouldQuit(); }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const override {
        return window.ReadPixels(rgba, width, height);
    }

  private:
    engine::SdlBackend& window;
};

// The meta-game's services a window has: the interface hosts (banner, analytics, revive
// price), the stamina and the developer's screenshot key (F12), kept across scene loads.
void AddMetaServices(engine::World& world) {
    engine::GameObject* services = world.CreateGameObject("Meta Services");
    world.DontDestroyOnLoad(services);
    services->AddComponent<MetaGuiHost>();
    services->AddComponent<ScreenshotCreator>();
    PhysicalStrength::Instance();
}

// The window's display mode, kept across scene loads: borderless full screen, or the null
// mode for a window kept as it was opened. Its own enabler applies it at once, so runs that
// skip the initialisation scene fill the screen too (that scene's enabler asks again and goes).
void AddDisplayMode(engine::World& world, bool fullScreen) {
    engine::GameObject* holder = world.CreateGameObject("Display Mode");
    world.DontDestroyOnLoad(holder);
    DisplayModeService* service = holder->AddComponent<DisplayModeService>();
    if (fullScreen) service->SetMode(std::make_unique<platform::SdlDisplayMode>());
    holder->AddComponent<ImmersiveModeEnabler>();
}

}  // namespace

struct WindowedGame::Impl {
    // Destroyed in reverse: the input and the runner, then the world, then the window (the
    // world's meshes may still be on the window's GL context while it goes).
    std::unique_ptr<engine::SdlBackend> window;
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::WindowRunner> runner;
    std::unique_ptr<ScriptedWindowInput> input;
    std::unique_ptr<AutoPlayer> player;  // demo mode only
};

WindowedGame::WindowedGame() : impl(std::make_unique<Impl>()) {}

WindowedGame::~WindowedGame() {
    // The application quits: the sound pools are released while the window's audio output
    // still plays; the output closes with the window, last.
    if (impl->world) impl->world->SendApplicationQuit();
    if (impl->world) impl->world->SetBackend(nullptr);
    impl->runner.reset();
    impl->input.reset();
    impl->world.reset();
    impl->window.reset();
}

std::unique_ptr<WindowedGame> WindowedGame::Open(const GameRunOptions& run, const WindowedOptions& options,
                                                 const Setup& setup, std::ostream& out, std::ostream& err,
                                                 OpenError& error) {
    error = OpenError::None;
    if (!HeadlessGame::ApplyFolders(run, err)) {
        error = OpenError::NoSaveFolder;
        return nullptr;
    }

    std::unique_ptr<WindowedGame> game(new WindowedGame());
    game->run = run;
    game->options = options;
    game->out = &out;
    game->err = &err;
    Impl& impl = *game->impl;
    impl.window = engine::SdlBackend::Create(setup.window);
    if (!impl.window) {
        err << "tilehop: the window could not be opened; playing headless\n";
        error = OpenError::NoWindow;
        return nullptr;
    }
    impl.world = std::make_unique<engine::World>();
    HeadlessGame::RegisterGame(*impl.world);
    HeadlessGame::ConnectSubsystems();
    HeadlessGame::ChooseAdProvider(run, true);
    AddMetaServices(*impl.world);
    AddDisplayMode(*impl.world, options.FullScreen());
    // A game keeps no animator call logs: they would grow with every trigger of the run.
    engine::Animator::SetCallLogs(false);
    impl.runner = setup.fixedStep > 0.0
                      ? std::make_unique<engine::WindowRunner>(*impl.world, *impl.window, setup.fixedStep)
                      : std::make_unique<engine::WindowRunner>(*impl.world, *impl.window);
    impl.input = std::make_unique<ScriptedWindowInput>(*impl.window);
    impl.world->SetBackend(impl.input.get());
    if (options.demo) impl.player = std::make_unique<OraclePlayer>(run.tapOffset);
    if (const std::string problem = HeadlessGame::SaveProblem(); !problem.empty()) {
        err << "tilehop: " << problem << "\n";
        game->notice = kNoSavingNotice;
    }

    // The world map is a panel of the menu: the game starts from the initialisation scene,
    // whose menu opens on the map; runs come and go as from the menu.
    if (run.editor) {
        // No run is followed: the editor scene has none.
        game->startsInMenu = true;
        EditorRun::Load(run);
        return game;
    }
    game->startsInMenu = (!run.runChosen && !options.demo) || options.worldMap;
    if (!options.devScene.empty()) {
        // A developer scene plays no run: the window stays on it as it stays in the menu.
        game->startsInMenu = true;
        impl.world->LoadScene(options.devScene);
        return game;
    }
    if (options.worldMap) {
        impl.world->LoadScene(GameScenes::kInitName);
        game->menuFirstPanel = kWorldMapPanel;
        return game;
    }
    if (game->startsInMenu) {
        impl.world->LoadScene(GameScenes::kSplash);
        return game;
    }
    std::string reason;
    if (!RunSession::PayloadFor(run, reason)) {
        err << "tilehop: " << reason << "\n";
        error = OpenError::NoRun;
        return nullptr;
    }
    game->LoadRun();
    return game;
}

void WindowedGame::LoadRun() {
    std::string reason;
    std::shared_ptr<engine::AnyTable> payload = RunSession::PayloadFor(run, reason);
    if (!payload) {
        *err << "tilehop: " << reason << "\n";
        return;
    }
    impl->input->script.Clear();
    ended = false;
    ++runsLoaded;
    SceneLoader::LoadLevel(kIngameScene, false, std::move(payload));
}

engine::SdlBackend& WindowedGame::Backend() { return *impl->window; }
engine::World& WindowedGame::GetWorld() { return *impl->world; }

bool WindowedGame::Step() {
    if (leftGame) return false;
    if (!notice.empty()) {
        // Drawn on top of this frame, in the top left corner.
        const engine::Vector2 corner{8.0f, static_cast<float>(impl->window->Height()) - 6.0f};
        impl->window->Text().DrawText(notice, corner, kNoticePixels, kNoticeColor, {0.0f, 1.0f});
    }
    if (options.quitAfter >= 0.0 && elapsed >= options.quitAfter && !quitPushed) {
        // The same way out as the window's close button.
        quitPushed = true;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    if (!impl->runner->Step()) return false;
    elapsed += impl->runner->LastDelta();
    AfterFrame();
    return !leftGame;
}

void WindowedGame::AfterFrame() {
    if (impl->player) impl->player->AfterFrame(impl->input->script);
    if (!screenshotTaken && !options.screenshotPath.empty() && elapsed >= options.screenshotAt) {
        screenshotTaken = engine::Screenshot::Capture(options.screenshotPath);
        if (screenshotTaken) *out << "tilehop: screenshot " << options.screenshotPath << "\n";
    }

    if (!menuFirstPanel.empty()) {
        // The scene loaded in the first frame; its main-menu load waits longer than that.
        if (InitScreen* init = impl->world->FindObjectOfType<InitScreen>()) {
            init->firstPanelOfMenu = menuFirstPanel;
        } else {
            *err << "tilehop: the initialisation scene is missing; the menu opens on its main panel\n";
        }
        menuFirstPanel.clear();
    }

    GameController* game = GameController::Instance();
    if (game == nullptr && startsInMenu) {
        // Between runs: the menu; a run started from there is followed below.
        seenGame = false;
        return;
    }
    if (game != nullptr && startsInMenu && !seenGame) {
        ended = false;
        ++runsLoaded;
    }
    if (game == nullptr) {
        // With a chosen run, leaving the game scene (Escape) ends the play on the way out,
        // before the menu's scene is loaded.
        if (seenGame) leftGame = true;
        return;
    }
    seenGame = true;
    const bool over = game->state == GameState::FinishedSuccess || game->state == GameState::FinishedFailed;
    // From the menu the next run is the results screen's (next or restart); a restart reloads
    // the game scene within a frame.
    if (startsInMenu && ended && !over) {
        ended = false;
        ++runsLoaded;
    }
    if (!ended) {
        if (!over) return;
        ended = true;
        endedAt = elapsed;
        ++runsEnded;
        lastResult = Snapshot();
        *out << lastResult.ResultLine() << "\n" << std::flush;
        return;
    }
    // From the menu the results screen goes on (next, restart, menu); no tap replays.
    if (SceneLoader::Pending() != nullptr || startsInMenu) return;
    const double since = elapsed - endedAt;
    const bool again = impl->player
                           ? since >= kDemoRestartDelay
                           : since >= kRestartDelay && engine::Input::GetButtonDown(GameInputController::JumpButton);
    if (again) LoadRun();
}

int64_t WindowedGame::Run() {
    int64_t frames = 0;
    while (Step()) ++frames;
    return frames;
}

int WindowedGame::Play(const GameRunOptions& run, const WindowedOptions& options, std::ostream& out,
                       std::ostream& err) {
    OpenError error = OpenError::None;
    Setup setup;
    std::unique_ptr<WindowedGame> game = Open(run, options, setup, out, err, error);
    if (error == OpenError::NoWindow) return -1;
    if (error == OpenError::NoSaveFolder) return 2;
    if (!game) return 3;
    out << "tilehop: playing in a window ("
        << (options.demo           ? "demo"
            : game->StartsInMenu() ? "click Play in the menu; click or Space to jump; Escape goes back"
                                   : "tap, click or Space to jump; Escape leaves")
        << ")\n"
        << std::flush;
    game->Run();
    return 0;
}

#else  // no window backend in this build

struct WindowedGame::Impl {};
WindowedGame::WindowedGame() : impl(std::make_unique<Impl>()) {}
WindowedGame::~WindowedGame() = default;

std::unique_ptr<WindowedGame> WindowedGame::Open(const GameRunOptions&, const WindowedOptions&, const Setup&,
                                                 std::ostream&, std::ostream& err, OpenError& error) {
    err << "tilehop: this build has no window backend; playing headless\n";
    error = OpenError::NoWindow;
    return nullptr;
}

int WindowedGame::Play(const GameRunOptions&, const WindowedOptions&, std::ostream&, std::ostream& err) {
    err << "tilehop: this build has no window backend; playing headless\n";
    return -1;
}

void WindowedGame::LoadRun() {}
void WindowedGame::AfterFrame() {}
bool WindowedGame::Step() { return false; }
int64_t WindowedGame::Run() { return 0; }

#endif

}  // namespace tilehop
