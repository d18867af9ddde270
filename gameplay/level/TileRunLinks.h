#pragma once
// What a tile needs to know of the run it is shown in to decide whether its pickup shows:
// the kind of run, the stage of an adventure run and the checkpoint snapshot a run restarted
// from. The game controller fills the entries; any entry may stay empty, with the meaning
// given below.
#include <cstdint>
#include <functional>
#include <utility>

struct PlayStats;

enum class TileRunKind { Other, Stage, Daily };

struct TileRunLinks {
    // Empty: a run of another kind (tutorial, endless, test play).
    std::function<TileRunKind()> runKind;
    // (pack, level) of the adventure stage being played. Empty: (0, 0).
    std::function<std::pair<int32_t, int32_t>()> stage;
    // The snapshot of the checkpoint the run restarted from, or null. Empty: none.
    std::function<const PlayStats*()> checkpointData;
};
