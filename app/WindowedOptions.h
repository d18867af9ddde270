#pragma once
// Command-line options of the game binary that only matter in a window. They are taken out of
// the argument list before the run options are read (GameRunOptions::Parse refuses options it
// does not know):
//
//   --screenshot PATH      save a PNG of the window at --screenshot-at
//   --screenshot-at SECS   seconds of play after the window opened (default 3)
//   --quit-after SECS      close the window after that many seconds (as the window's close
//                          button does; for scripted checks)
//   --world-map            open the menu on its world map panel: a platform's Play starts
//                          its level, and the results screen goes on (next, restart, menu)
//   --dev-scene NAME       open a developer scene that no menu reaches ("Accessories Test",
//                          "Costume UI"); the window stays on it until it is closed
//   --windowed             keep a normal window; without it the game goes borderless full
//                          screen (a --screenshot run always keeps its window)
//
// In a window a person taps unless `--player oracle` is given (demo mode); `--player idle`
// is the same as leaving the option out. The `--player` option stays in the list.
#include <string>
#include <vector>

namespace tilehop {

struct WindowedOptions {
    std::string screenshotPath;
    double screenshotAt = 3.0;
    double quitAfter = -1.0;  // < 0: never
    bool demo = false;        // the oracle plays
    bool worldMap = false;    // open the menu on the world map
    std::string devScene;     // a developer scene to open instead of the game; empty: none
    bool windowed = false;    // keep a normal window instead of borderless full screen

    // Borderless full screen: not --windowed, and no screenshot run (it keeps its size).
    bool FullScreen() const { return !windowed && screenshotPath.empty(); }

    // Removes this struct's options from args (args[0], the program, is kept) and fills
    // options; false (error filled) on a missing or bad value.
    static bool Extract(std::vector<std::string>& args, WindowedOptions& options, std::string& error);
    static const char* Usage();
};

}  // namespace tilehop
