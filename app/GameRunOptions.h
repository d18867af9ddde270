#pragma once
// Command-line options of the game binary.
//
//   --headless            run without a window (also when there is no display)
//   --assets DIR          resource root (default: the built-in one)
//   --save-dir DIR        folder of the save files (default: the user's data folder); not
//                         empty, and a folder the game can create and write in (checked
//                         when the game starts, exit code 2 when it cannot)
//   --stage PACK:LEVEL    play an adventure stage, both counted from 0 (default 0:1)
//   --tutorial            play the tutorial (pack 0, level 0)
//   --level NAME          test-play the level file NAME
//   --editor              open the level editor instead of a run; with --level NAME the
//                         level file NAME is opened in it (headless: it is opened, measured
//                         and the program ends)
//   --daily easy|medium|hard  play the daily challenge of that difficulty
//   --date YYYY-MM-DD     the day of the daily challenge (default: today, local time)
//   --endless SEGMENT     play an endless track made of the segment level SEGMENT
//   --print-track         print the built track once the run is initialised
//   --player oracle|idle  who taps (default oracle)
//   --tap-offset SECONDS  the oracle's taps relative to the beat (default 0)
//   --fps N               headless frame rate (default 60)
//   --max-seconds N       give up after N seconds of game time (default 600); an endless
//                         run that is still alive then has done its job
//   --ads simulated|instant|off  the ad provider of this run (default: the preference
//                         "AdProvider", else simulated in a window and instant headless)
//   --character ID        play this run with the character (its name, e.g. Panda) as the tried
//                         character: used without becoming owned or the saved selection
//   --hat ID, --hand ID   the accessories the run's character wears (names, e.g. Wizard,
//                         Boxing; None for nothing); in memory only, like --character
#include <cstdint>
#include <optional>
#include <string>

#include "core/model/CharacterId.h"
#include "core/model/DailyChallengeDifficulty.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"

namespace tilehop {

struct GameRunOptions {
    enum class RunKind { Stage, Tutorial, TestLevel, Daily, Endless };
    struct Date {
        int year = 0;
        int month = 0;
        int day = 0;
    };
    enum class Player { Oracle, Idle };

    bool headless = false;
    bool help = false;
    std::string assetsDir;
    std::string saveDir;
    RunKind kind = RunKind::Stage;
    // Whether an option named the run (--stage, --tutorial, --level, --daily, --endless); in a
    // window the game otherwise starts with the start-up scenes and the main menu.
    bool runChosen = false;
    int32_t pack = 0;
    int32_t level = 1;
    std::string levelName;
    DailyChallengeDifficulty difficulty = DailyChallengeDifficulty::Easy;
    std::optional<Date> date;  // none: today
    std::string segmentName;   // --endless
    bool printTrack = false;
    bool editor = false;  // --editor: the level editor, with levelName open when given
    Player player = Player::Oracle;
    double tapOffset = 0.0;
    double fps = 60.0;
    double maxSeconds = 600.0;
    std::string adProvider;                // "" : the setting or the default
    std::optional<CharacterId> character;  // none: the saved selection
    std::optional<HatId> hat;              // none: what the save says
    std::optional<HandId> hand;

    // Parses argv; on a bad option returns none and fills error.
    static std::optional<GameRunOptions> Parse(int argc, const char* const* argv, std::string& error);
    static const char* Usage();
};

}  // namespace tilehop
