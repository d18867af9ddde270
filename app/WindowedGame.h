#pragma once
// The game in a desktop window: the world with the game's scenes on the SDL window backend,
// playing the run the options name with a person's input (click, touch or Space: jump;
// Escape: back), or the oracle's taps in demo mode.
//
// - Without a chosen run (no --stage, --tutorial, --level, --daily or --endless, and not in
//   demo mode) the game starts as a player expects: the splash scene, the agreement scene,
//   the initialisation scene and the main menu; Play starts a run, Escape or the end of the
//   run leads back to the menu, and only closing the window ends the program.
// - With a chosen run the first frames load the game scene with the run's payload, as the
//   headless run does; the game's camera rig follows the ball and the game sets the frame
//   rate the window keeps.
// - When a run ends its RESULT line (as headless) is printed. One second later a tap plays
//   the level again from the start (in demo mode it starts again by itself after two seconds).
// - Escape is the game's back button: it leaves the game scene for the menu. With a chosen run
//   leaving the game scene ends the program.
// - Closing the window ends the frame loop at once; a run cut off that way is not ended, so
//   nothing about it is saved (only the end of a run writes the save).
//
// - The meta-game's services are there: the interface hosts (the pause's banner ad, analytics),
//   the stamina, and F12 for a screenshot in the user's data folder; ads are the simulated
//   provider's overlays unless --ads or the preference "AdProvider" says otherwise.
//
// Real time by default; Setup::fixedStep > 0 steps every frame by that delta without waiting
// (tests, capture: the same frames as a headless run at that rate).
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "app/GameRunOptions.h"
#include "app/RunSession.h"
#include "app/WindowedOptions.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlBackend.h"
#endif

namespace engine {
class SdlBackend;
class World;
}  // namespace engine

namespace tilehop {

class WindowedGame {
  public:
    enum class OpenError { None, NoWindow, NoRun, NoSaveFolder };
    struct Setup {
#if TILEHOP_HAS_WINDOW
        engine::WindowOptions window;
#endif
        double fixedStep = 0.0;  // seconds per frame; 0: real time
    };

    // Opens the window and loads the run. nullptr with error NoWindow (logged to err) when no
    // window can be made (the caller plays headless instead), NoRun when the options' run does
    // not exist, NoSaveFolder when the save folder cannot be used. When the game cannot save
    // (no valid cipher settings) it says so on err and shows a notice in the window.
    static std::unique_ptr<WindowedGame> Open(const GameRunOptions& run, const WindowedOptions& options,
                                              const Setup& setup, std::ostream& out, std::ostream& err,
                                              OpenError& error);
    // The game binary's windowed play: the exit code (0 once the window is closed or the game
    // left, 2 when the save folder cannot be used, 3 when the run does not exist), or -1 when
    // there is no window (nothing was played).
    static int Play(const GameRunOptions& run, const WindowedOptions& options, std::ostream& out, std::ostream& err);

    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // One frame; false once the window was closed or the game scene was left.
    bool Step();
    // Frames until Step gives false; returns the number of frames run.
    int64_t Run();

    engine::SdlBackend& Backend();
    engine::World& GetWorld();
    // Seconds played since the window opened (the sum of the frames' deltas).
    double Elapsed() const { return elapsed; }
    // The run's state now, and the result of the last run that ended.
    static RunResult Snapshot();
    const RunResult& LastResult() const { return lastResult; }
    int32_t RunsEnded() const { return runsEnded; }
    int32_t RunsLoaded() const { return runsLoaded; }
    bool ScreenshotTaken() const { return screenshotTaken; }
    // Whether the game started with the start-up scenes and the menu (no chosen run, or the
    // world map, which is a panel of the menu).
    bool StartsInMenu() const { return startsInMenu; }
    // The notice drawn on every frame ("" when there is none).
    const std::string& Notice() const { return notice; }

  private:
    struct Impl;
    WindowedGame();
    void LoadRun();
    void AfterFrame();

    std::unique_ptr<Impl> impl;
    GameRunOptions run;
    WindowedOptions options;
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;
    double elapsed = 0.0;
    bool startsInMenu = false;
    // The panel the menu is to open on, handed to the initialisation scene once it is there.
    std::string menuFirstPanel;
    bool seenGame = false;
    bool leftGame = false;
    bool quitPushed = false;
    bool screenshotTaken = false;
    bool ended = false;
    double endedAt = 0.0;
    RunResult lastResult;
    std::string notice;
    int32_t runsEnded = 0;
    int32_t runsLoaded = 0;
};

}  // namespace tilehop
