#pragma once
// What the run statistics need of the run they record: which kind of run it is (the payload
// records; none when the run is not of that kind), the ball's current cell, the level's end
// cell and the events they listen to. The game controller implements it; tests use a small
// stand-in.
#include <cstdint>

#include "core/model/Position.h"
#include "engine/core/Event.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class DailyChallengeData;
class StageData;
class Tile;
class TutorialData;

class IPlayStatsHost {
  public:
    virtual ~IPlayStatsHost() = default;

    virtual const StageData* StageRun() const = 0;
    virtual const DailyChallengeData* DailyRun() const = 0;
    virtual const TutorialData* TutorialRun() const = 0;
    // The ball's current cell (the level's start cell while there is no ball).
    virtual Position BallCell() const = 0;
    // The index of the level's end cell; 0 when the level has none.
    virtual int32_t ExitCellIndex() const = 0;

    virtual engine::Event<>& OnGameStartedEvent() = 0;
    virtual engine::Event<const TileData&>& OnPickupEvent() = 0;
    virtual engine::Event<bool>& OnGameEndedEvent() = 0;
    // The level controller's event; null when the scene has no level controller.
    virtual engine::Event<Tile*>* OnJumpedOnTileEvent() = 0;
};

}  // namespace tilehop
