#pragma once
// Command-line options of the game binary.
#include <optional>
#include <string>

struct GameOptions {
    bool headless = false;
    bool help = false;
    std::string assetsDir;   // empty: the built-in resource root
    std::string saveDir;     // empty: the user's data folder
    int frames = 120;        // headless: frames to run before exiting
    double fps = 60.0;       // headless frame rate

    // Parses argv; on a bad option returns none and fills error.
    static std::optional<GameOptions> Parse(int argc, char** argv, std::string& error);
    static const char* Usage();
};
