/*
 * Splits the window options off the command line so that the run options never see them. Extract
 * walks the arguments once, fills the options struct and gathers whatever it does not know into a
 * second list, which becomes the caller's list when the walk succeeds. Times and scene names are
 * checked on the way, and the first bad value ends the walk with an error text. main prints that
 * text together with Usage.
 */
#include "app/WindowedOptions.h"

#include <cmath>
#include <cstdlib>

#include "core/boot/GameScenes.h"

namespace tilehop {

namespace {

bool ReadSeconds(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so "3s" leaves end on the "s" and is
    // refused, while "1e999" comes back infinite and "nan" fails isfinite. Refusing negatives
    // keeps quitAfter's -1 default free to mean never.
    if (end == nullptr || *end != '\0' || !std::isfinite(value) || value < 0.0) return false;
    out = value;
    return true;
}

bool IsDeveloperScene(const std::string& name) {
    for (const char* scene : GameScenes::kDeveloperScenes) {
        if (name == scene) return true;
    }
    return false;
}

std::string DeveloperSceneList() {
    std::string list;
    for (const char* scene : GameScenes::kDeveloperScenes) {
        if (!list.empty()) list += ", ";
        list += std::string("\"") + scene + "\"";
    }
    return list;
}

}  // namespace

bool WindowedOptions::Extract(std::vector<std::string>& args, WindowedOptions& options, std::string& error) {
    std::vector<std::string> kept;
    kept.reserve(args.size());
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Index 0 is the program path and is kept even if it is spelled like an option.
        if (i > 0 && arg == "--world-map") {
            options.worldMap = true;
            continue;
        }
        if (i > 0 && arg == "--windowed") {
            options.windowed = true;
            continue;
        }
        const bool ours = i > 0 && (arg == "--screenshot" || arg == "--screenshot-at" || arg == "--quit-after" ||
                                    arg == "--dev-scene");
        if (!ours) {
            // --player is only peeked at here: it and its value both go on to kept, because the
            // run options read them too.
            if (i > 0 && arg == "--player" && i + 1 < args.size()) options.demo = args[i + 1] == "oracle";
            kept.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // The increment steps over the value, so the loop does not read it again as an option.
        const std::string& value = args[++i];
        if (arg == "--screenshot") {
            if (value.empty()) {
                error = "--screenshot needs a file name";
                return false;
            }
            options.screenshotPath = value;
        } else if (arg == "--dev-scene") {
            if (!IsDeveloperScene(value)) {
                error = "--dev-scene needs one of " + DeveloperSceneList() + ", not \"" + value + "\"";
                return false;
            }
            options.devScene = value;
        } else if (!ReadSeconds(value, arg == "--screenshot-at" ? options.screenshotAt : options.quitAfter)) {
            error = arg + " needs a number of seconds, not \"" + value + "\"";
            return false;
        }
    }
    // The caller's list is replaced only on success; after an error it is unchanged, though
    // options may be partly filled.
    args = std::move(kept);
    return true;
}

const char* WindowedOptions::Usage() {
    return "In a window (a display is present and --headless is not given):\n"
           "  click, touch or Space: jump (and start the run); Escape: back (leaves the game)\n"
           "  after a run has ended, a tap plays the level again\n"
           "  --player oracle        demo mode: the game plays itself\n"
           "  --screenshot PATH      save a PNG of the window at --screenshot-at\n"
           "  --screenshot-at SECS   seconds after the window opened (default 3)\n"
           "  --quit-after SECS      close the window after that many seconds\n"
           "  --world-map            open the menu on the world map (click a platform, then Play)\n"
           "  --dev-scene NAME       open a developer scene: \"Accessories Test\" or \"Costume UI\"\n"
           "  --windowed             keep a normal window (by default the game fills the screen)\n";
}

}  // namespace tilehop
