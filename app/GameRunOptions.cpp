/*
 * Turns the command line into one GameRunOptions value and refuses combinations that make no sense
 * together. Small helpers check the text of numbers, dates and file names; Parse walks argv once,
 * stores what they accept and counts the options that name a run. Rules that involve several
 * options are tested after the walk, so the order of the arguments does not matter to them. The
 * first problem found ends the parse with its message in error and no options returned.
 */
#include "app/GameRunOptions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "engine/io/Resources.h"
#include "gameplay/generation/DailyTrack.h"
#include "platform/time/DateTime.h"

namespace tilehop {

namespace {

// Accepts the text only if strtod uses all of it and the result is finite: "0.05" passes, while
// "0.05s", "inf", "nan" and "1e999", which overflows to infinity, are refused.
bool ParseNumber(std::string_view text, double& out) {
    if (text.empty()) return false;
    std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(out);
}

// from_chars takes no leading spaces and no plus sign, and reports a number too large for 32 bits
// through ec. The end test refuses trailing text, so "12a" fails although 12 was read. A minus
// sign is accepted, so callers check the range themselves.
bool ParseInt(std::string_view text, int32_t& out) {
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// A name that becomes a file name inside a resource folder: no folders, nothing that climbs.
bool IsPlainFileName(std::string_view v) {
    return !v.empty() && v.find('/') == std::string_view::npos && v.find('\\') == std::string_view::npos &&
           engine::Resources::IsSafeResourcePath(v) && v != "." && v != "..";
}

// YYYY-MM-DD of a real calendar day.
std::optional<GameRunOptions::Date> ParseDate(std::string_view v) {
    // The fixed length and the dashes at 4 and 7 make the substr calls below valid and force
    // leading zeros: "2024-3-5" is refused.
    if (v.size() != 10 || v[4] != '-' || v[7] != '-') return std::nullopt;
    GameRunOptions::Date d;
    if (!ParseInt(v.substr(0, 4), d.year) || !ParseInt(v.substr(5, 2), d.month) || !ParseInt(v.substr(8, 2), d.day)) {
        return std::nullopt;
    }
    // ParseInt lets a minus sign through, so "-001" arrives here as year -1 and the lower bound
    // stops it.
    if (d.year < 1 || !platform::DateTime::IsValidDate(d.year, d.month, d.day)) return std::nullopt;
    return d;
}

}  // namespace

const char* GameRunOptions::Usage() {
    return "usage: tilehop [--headless] [--assets DIR] [--save-dir DIR]\n"
           "               [--stage PACK:LEVEL | --tutorial | --level NAME |\n"
           "                --daily easy|medium|hard [--date YYYY-MM-DD] | --endless SEGMENT] [--print-track]\n"
           "               [--player oracle|idle] [--tap-offset SECONDS] [--fps N] [--max-seconds N]\n"
           "               [--ads simulated|instant|off] [--character ID] [--hat ID] [--hand ID]\n"
           "       tilehop --editor [--level NAME] [--headless] [--assets DIR] [--save-dir DIR]\n";
}

// Arguments fall into three groups: flags without a value, unknown names, and options that take
// the next argument as their value. A new option with a value has to be added both to the list of
// known names and to the chain that stores it; in the list alone it would swallow its value and
// change nothing.
std::optional<GameRunOptions> GameRunOptions::Parse(int argc, const char* const* argv, std::string& error) {
    GameRunOptions o;
    // Counts options rather than different kinds, so "--stage 0:1 --stage 0:2" gives 2 and is
    // refused as well.
    int runKinds = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--tutorial") {
            o.kind = RunKind::Tutorial;
            ++runKinds;
        } else if (arg == "--print-track") {
            o.printTrack = true;
        } else if (arg == "--editor") {
            // Unknown names are refused before a value is fetched, so a mistyped last argument is
            // reported as unknown and not as lacking a value.
            o.editor = true;
        } else if (arg != "--assets" && arg != "--save-dir" && arg != "--stage" && arg != "--level" &&
                   arg != "--player" && arg != "--tap-offset" && arg != "--fps" && arg != "--max-seconds" &&
                   arg != "--daily" && arg != "--date" && arg != "--endless" && arg != "--ads" &&
                   arg != "--character" && arg != "--hat" && arg != "--hand") {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        } else {
            auto v = value();
            if (!v) return std::nullopt;
            double number = 0.0;
            if (arg == "--assets") {
                o.assetsDir = std::string(*v);
            } else if (arg == "--save-dir") {
                // An empty name would quietly mean the player's own save folder.
                if (v->empty()) {
                    error = "--save-dir needs a folder name";
                    return std::nullopt;
                }
                o.saveDir = std::string(*v);
            } else if (arg == "--stage") {
                const size_t colon = v->find(':');
                int32_t pack = 0;
                int32_t level = 0;
                // "2:7" gives pack 2 and level 7. With a second colon, as in "2:7:1", the rest
                // "7:1" is not a whole number and fails. The colon is tested first, because the
                // substr calls rely on it.
                if (colon == std::string_view::npos || !ParseInt(v->substr(0, colon), pack) ||
                    !ParseInt(v->substr(colon + 1), level) || pack < 0 || level < 0) {
                    error = "--stage needs PACK:LEVEL, two numbers from 0";
                    return std::nullopt;
                }
                o.kind = RunKind::Stage;
                o.pack = pack;
                o.level = level;
                ++runKinds;
            } else if (arg == "--level") {
                // The name becomes a file name inside the level folder: no paths.
                if (!IsPlainFileName(*v)) {
                    error = "--level needs a level file name without folders";
                    return std::nullopt;
                }
                o.kind = RunKind::TestLevel;
                o.levelName = std::string(*v);
                ++runKinds;
            } else if (arg == "--daily") {
                const std::optional<DailyChallengeDifficulty> difficulty = DailyTrack::ParseDifficulty(std::string(*v));
                if (!difficulty) {
                    error = "--daily is easy, medium or hard";
                    return std::nullopt;
                }
                o.kind = RunKind::Daily;
                o.difficulty = *difficulty;
                ++runKinds;
            } else if (arg == "--date") {
                // Stored whether or not --daily has been seen yet; the pairing is checked after
                // the loop.
                o.date = ParseDate(*v);
                if (!o.date) {
                    error = "--date needs a calendar day as YYYY-MM-DD";
                    return std::nullopt;
                }
            } else if (arg == "--endless") {
                // The segment is a level file of the level folder: no paths.
                if (!IsPlainFileName(*v)) {
                    error = "--endless needs a segment level name without folders";
                    return std::nullopt;
                }
                o.kind = RunKind::Endless;
                o.segmentName = std::string(*v);
                ++runKinds;
            } else if (arg == "--player") {
                if (*v == "oracle") {
                    o.player = Player::Oracle;
                } else if (*v == "idle") {
                    o.player = Player::Idle;
                } else {
                    error = "--player is oracle or idle";
                    return std::nullopt;
                }
            } else if (arg == "--ads") {
                if (*v != "simulated" && *v != "instant" && *v != "off") {
                    error = "--ads is simulated, instant or off";
                    return std::nullopt;
                }
                o.adProvider = std::string(*v);
            } else if (arg == "--character") {
                // The typed null pointer just tells FromName which id type is wanted.
                o.character = FromName(*v, static_cast<const CharacterId*>(nullptr));
                // None is a valid choice for a hat or a hand accessory, but a run needs a
                // character.
                if (!o.character || *o.character == CharacterId::None) {
                    error = "--character needs a character's name (e.g. Blob, Panda)";
                    return std::nullopt;
                }
            } else if (arg == "--hat") {
                o.hat = FromName(*v, static_cast<const HatId*>(nullptr));
                if (!o.hat) {
                    error = "--hat needs a hat's name (e.g. Wizard) or None";
                    return std::nullopt;
                }
            } else if (arg == "--hand") {
                o.hand = FromName(*v, static_cast<const HandId*>(nullptr));
                if (!o.hand) {
                    error = "--hand needs a hand accessory's name (e.g. Boxing) or None";
                    return std::nullopt;
                }
            } else if (arg == "--tap-offset") {
                // The limit itself is excluded: 0.999 and -0.999 pass, 1.0 and -1.0 do not.
                if (!ParseNumber(*v, number) || std::fabs(number) >= 1.0) {
                    error = "--tap-offset needs a number of seconds below 1 either way";
                    return std::nullopt;
                }
                o.tapOffset = number;
            } else if (arg == "--fps" || arg == "--max-seconds") {
                // The frame rate is also capped at 10000, which keeps the headless step of 1 / fps
                // at 0.0001 seconds or more. --max-seconds has no such cap.
                if (!ParseNumber(*v, number) || number <= 0.0 || (arg == "--fps" && number > 10000.0)) {
                    error = std::string(arg) + " needs a positive number";
                    return std::nullopt;
                }
                if (arg == "--fps") {
                    o.fps = number;
                } else {
                    o.maxSeconds = number;
                }
            }
        }
    }
    if (runKinds > 1) {
        error = "--stage, --tutorial, --level, --daily and --endless exclude each other";
        return std::nullopt;
    }
    // Without a run option kind still holds its default, Stage, so runKinds is what tells a plain
    // --editor from "--editor --stage 0:1".
    if (o.editor && o.kind != RunKind::TestLevel && runKinds > 0) {
        error = "--editor opens a level file (--level NAME), not a run";
        return std::nullopt;
    }
    // The default kind, pack and level equal an explicit "--stage 0:1"; this flag is what
    // separates the two.
    o.runChosen = runKinds > 0;
    if (o.date && o.kind != RunKind::Daily) {
        error = "--date goes with --daily";
        return std::nullopt;
    }
    return o;
}

}  // namespace tilehop
