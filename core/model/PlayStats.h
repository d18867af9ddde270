#pragma once
// What happened in one attempt of a run: how far the ball got, the pickups taken, the last
// checkpoint reached and the number of beats played; the save manager marks the records the
// run beat.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/model/Position.h"

namespace tilehop {

struct PlayStats {
    float progress = 0.0f;                  // 0 to 1; 1 after a success
    std::vector<Position> pointsCollected;  // cells of the point pickups, in order
    std::vector<Position> coinsCollected;   // cells of the coins, in order
    std::optional<Position> lastCheckpointPosition;
    int32_t lastCheckpointValue = -1;
    bool dailyCoinsDoubled = false;
    int32_t numOfBeats = 0;
    bool wasRecord = false;      // the run beat the stage's best percent
    bool wasRecordTime = false;  // the run beat the stage's fewest beats

    PlayStats() = default;
    // A copy of the attempt; the record flags start false.
    PlayStats(const PlayStats& other)
        : progress(other.progress),
          pointsCollected(other.pointsCollected),
          coinsCollected(other.coinsCollected),
          lastCheckpointPosition(other.lastCheckpointPosition),
          lastCheckpointValue(other.lastCheckpointValue),
          dailyCoinsDoubled(other.dailyCoinsDoubled),
          numOfBeats(other.numOfBeats) {}
    PlayStats& operator=(const PlayStats&) = default;
    PlayStats(PlayStats&&) = default;
    PlayStats& operator=(PlayStats&&) = default;

    int32_t NumberOfPointsCollected() const { return static_cast<int32_t>(pointsCollected.size()); }
    int32_t NumberOfCoinsCollected() const { return static_cast<int32_t>(coinsCollected.size()); }
};

}  // namespace tilehop
