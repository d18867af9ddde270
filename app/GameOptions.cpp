/*
 * Turns argv into a GameOptions value, reading from left to right, so a repeated option keeps its
 * last value. Parsing stops at the first bad argument with the reason in error, and the
 * half-filled options are dropped. --help merely sets a flag, so the arguments after it are still
 * checked.
 */
#include "app/GameOptions.h"

#include <cstdlib>
#include <string_view>

namespace {

bool ParseNumber(std::string_view text, double& out) {
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // strtod stops at the first character it cannot use: "60x" leaves end at the 'x' and fails.
    // Empty text would leave end on the terminator and pass, hence the separate test.
    return !s.empty() && end && *end == '\0';
}

}  // namespace

const char* GameOptions::Usage() {
    return "usage: tilehop [--headless] [--assets DIR] [--save-dir DIR] [--frames N] [--fps N]\n";
}

std::optional<GameOptions> GameOptions::Parse(int argc, char** argv, std::string& error) {
    GameOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view name) -> const char* {
            if (i + 1 >= argc) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Advancing i consumes the value, so the loop does not read it as an option.
            return argv[++i];
        };
        double number = 0;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--assets") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            o.assetsDir = v;
        } else if (arg == "--save-dir") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            o.saveDir = v;
        } else if (arg == "--frames" || arg == "--fps") {
            const char* v = value(arg);
            if (!v) return std::nullopt;
            if (!ParseNumber(v, number) || number <= 0) {
                error = std::string(arg) + " needs a positive number";
                return std::nullopt;
            }
            if (arg == "--frames") o.frames = static_cast<int>(number);
            else o.fps = number;
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    return o;
}
