// The game binary. Without a display (or with --headless) it plays the chosen run headless
// and prints what happens.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>

#include "gameplay/run/autoplay/GameRunOptions.h"
#include "gameplay/run/autoplay/HeadlessGame.h"

int main(int argc, char** argv) {
    std::string error;
    auto options = GameRunOptions::Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "tilehop: %s\n%s", error.c_str(), GameRunOptions::Usage());
        return 2;
    }
    if (options->help) {
        std::fputs(GameRunOptions::Usage(), stdout);
        return 0;
    }
    const char* display = std::getenv("DISPLAY");
    const bool headless = options->headless || display == nullptr || *display == '\0';
    if (!headless) std::puts("tilehop: no window backend in this build yet; running headless");
    return HeadlessGame::Run(*options, std::cout, std::cerr);
}
