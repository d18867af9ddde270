#pragma once
// What a level view and its tiles read of the run that shows them: whether it is a daily
// challenge (the view places the cells past the joined segments of a daily track), and, to
// decide whether a tile's pickup shows, the kind of run, the stage of an adventure run and the
// checkpoint snapshot the run restarted from.
//
// The game controller implements it; the level controller hands it to every view it builds or
// takes over (Level::SetRunHost), and tiles read it through their view (ILevelView::GetRunHost).
// A view without a host (the editor, tests) reads: not a daily challenge, a run of another kind.
#include <cstdint>
#include <utility>

namespace tilehop {

struct PlayStats;

enum class TileRunKind { Other, Stage, Daily };

class ILevelViewHost {
  public:
    virtual ~ILevelViewHost() = default;

    virtual bool IsDailyChallengeRun() const = 0;
    // Stage or Daily; Other for every other run (tutorial, endless, test play).
    virtual TileRunKind TileRunKindOfRun() const = 0;
    // (pack, level) of the adventure stage being played; (0, 0) when none.
    virtual std::pair<int32_t, int32_t> StageOfRun() const = 0;
    // The snapshot of the checkpoint the run restarted from, or null.
    virtual const PlayStats* CheckpointOfRun() const = 0;
};

}  // namespace tilehop
