// The game binary. Where there is a display (DISPLAY or WAYLAND_DISPLAY) and --headless is not
// given it opens a window and a person plays (or the oracle, with --player oracle); without a
// display, with --headless or when the window cannot be opened it plays the chosen run
// headless and prints what happens.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameRunOptions.h"
#include "app/HeadlessGame.h"
#include "app/WindowedGame.h"
#include "app/WindowedOptions.h"

namespace tilehop {

namespace {

bool HasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

}  // namespace

}  // namespace tilehop

int main(int argc, char** argv) {
    using namespace tilehop;
    std::vector<std::string> args(argv, argv + argc);
    std::string error;
    WindowedOptions window;
    if (!WindowedOptions::Extract(args, window, error)) {
        std::fprintf(stderr, "tilehop: %s\n%s%s", error.c_str(), GameRunOptions::Usage(), WindowedOptions::Usage());
        return 2;
    }
    std::vector<const char*> rest;
    rest.reserve(args.size());
    for (const std::string& arg : args) rest.push_back(arg.c_str());

    auto options = GameRunOptions::Parse(static_cast<int>(rest.size()), rest.data(), error);
    if (!options) {
        std::fprintf(stderr, "tilehop: %s\n%s%s", error.c_str(), GameRunOptions::Usage(), WindowedOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(GameRunOptions::Usage(), stdout);
        std::fputs(WindowedOptions::Usage(), stdout);
        return 0;
    }
    if (!options->headless && HasDisplay()) {
        const int code = WindowedGame::Play(*options, window, std::cout, std::cerr);
        if (code >= 0) return code;
    }
    return HeadlessGame::Run(*options, std::cout, std::cerr);
}
