/*
 * Picks a tile's type from its index alone, so equal arguments give an equal track.
 */
#include "bench/BenchTrack.h"

namespace tilehop {

namespace benchutil {

TileType BenchTileType(int32_t index, int32_t tiles, const TrackMix& mix) {
    if (index == 0) return TileType::Start;
    if (index == tiles - 1) return TileType::End;
    // With the default intervals, 391 = 17 * 23 becomes Spike. Intervals must not be 0.
    if (index % mix.spikeEvery == 0) return TileType::Spike;
    if (index % mix.movingEvery == 0) return TileType::HorizontalMoving;
    if (index % mix.growingEvery == 0) return TileType::VerticalGrowing;
    if (index % mix.checkpointEvery == 0) return TileType::Checkpoint;
    return TileType::Basic;
}

}  // namespace benchutil

}  // namespace tilehop
