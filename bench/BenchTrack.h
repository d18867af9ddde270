#pragma once
// The tile types of the generated bench tracks: Start and End at the two ends, and between
// them spikes, moving tiles, growing tiles and checkpoints at fixed intervals (the first that
// divides the index wins, in that order), every other tile Basic.
#include <cstdint>

#include "gameplay/level/TileType.h"

namespace tilehop {

namespace benchutil {

struct TrackMix {
    int32_t spikeEvery = 17;
    int32_t movingEvery = 23;
    int32_t growingEvery = 31;
    int32_t checkpointEvery = 97;
};

TileType BenchTileType(int32_t index, int32_t tiles, const TrackMix& mix = {});

}  // namespace benchutil

}  // namespace tilehop
