#pragma once
// One run of the game scene driven headless: loads the game scene with a payload through the
// scene loader, lets a player tap, reports the run's events to a stream (when given) and
// stops when the run has ended or the time is up.
//
// Event lines (clock time of the beat clock in seconds first):
//   "<t> initialized", "<t> ball appeared", "<t> game started", "<t> beat <n>",
//   "<t> action <Step|JumpForward|JumpUp> beat <i> from (index,height,layer)",
//   "<t> pickup <Coin|Point> (cell)", "<t> checkpoint <value> (cell)", "<t> ball killed",
//   "<t> ball finished", "<t> game ended success|failure"
// Result line: RESULT state=<GameState> progress=<0..1, 3 decimals> beats=<n> coins=<n> panel="<id>"
// Track lines (PrintTrack): at the end of the first initialisation, "track " followed by each
// line of DailyTrack::Describe of the built level, then "track end tiles=<n> coins=<n>".
#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/GameRunOptions.h"
#include "engine/core/AnyTable.h"
#include "gameplay/run/GameState.h"

namespace engine {
class HeadlessRunner;
}
namespace tilehop {

class AutoPlayer;

struct RunResult {
    GameState state = GameState::Uninitialized;
    bool initialized = false;  // the run's initialisation ended at least once
    float progress = 0.0f;
    int32_t beats = 0;
    int32_t coins = 0;
    std::string panel;           // the panel (or popup) the end of the run opened
    float endClockTime = -1.0f;  // beat clock time when the run ended; -1 when it did not
    bool Finished() const { return state == GameState::FinishedSuccess; }
    std::string ResultLine() const;
};

class RunSession {
  public:
    // log may be null (no event lines).
    RunSession(engine::HeadlessRunner& runner, std::ostream* log);
    ~RunSession();

    // Makes the scene loader load the game scene with the payload; the first frames switch.
    void Load(std::shared_ptr<engine::AnyTable> payload);
    // Runs frames until the run has ended (the frame in which it ended included) or
    // maxSeconds of game time have passed since the call.
    RunResult RunUntilEnd(AutoPlayer& player, double maxSeconds);
    // The tutorial through its sections: confirms each tutorial popup with its okay button as
    // a player would, lets the player play every section, and ends when the completion message
    // has opened (the result then; the message is confirmed, which stores the tutorial as
    // completed) or a section failed, or after maxSeconds of game time.
    RunResult RunTutorial(AutoPlayer& player, double maxSeconds);
    // The run's state now.
    RunResult Snapshot() const;
    // The result of the run in the game scene now (no end clock time), whatever drives it.
    static RunResult SceneResult();
    // Prints the track lines to `out` once the run's first initialisation has ended.
    void PrintTrack(std::ostream& out) { trackOut = &out; }

    // The payload of the options' run (stage, tutorial, test level, daily or endless); none
    // (error filled) when the stage or level does not exist. Needs the world (it reads the
    // registry, the save and the templates of the segment database and the configuration).
    static std::shared_ptr<engine::AnyTable> PayloadFor(const GameRunOptions& options, std::string& error);
    // --character, --hat and --hand: the character becomes the tried (used, not owned) one and
    // its save entry wears the chosen accessories, in memory. Called by PayloadFor.
    static void ApplyCharacterChoice(const GameRunOptions& options);

  private:
    void AttachLog();

    engine::HeadlessRunner& runner;
    std::ostream* log;
    std::ostream* trackOut = nullptr;
    bool trackPrinted = false;
    const void* attachedTo = nullptr;
    int32_t printedBeats = 0;
    float endClockTime = -1.0f;
};

}  // namespace tilehop
