#pragma once
// What the level controller needs of the run that controls it: the ball's current cell, the
// run's events it follows (pickups, checkpoints, the ball's death, the end of initialisation
// and of the run) and the run its level views are shown in. The game controller implements it
// and hands itself to LevelController::SetRunHost; tests use a small stand-in.
#include "core/model/Position.h"
#include "engine/core/Event.h"
#include "engine/core/InterfaceHandle.h"
#include "gameplay/level/ILevelViewHost.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class ILevelRunHost {
  public:
    virtual ~ILevelRunHost() = default;

    // The ball's current cell (the ball controller's ball).
    virtual Position BallCell() const = 0;

    // The run's events the level controller listens to (attached once, by its first build).
    virtual engine::Event<const TileData&>& OnPickupEvent() = 0;
    virtual engine::Event<const TileData&>& OnCheckpointEvent() = 0;
    virtual engine::Event<>& OnBallKilledEvent() = 0;
    virtual engine::Event<>& OnInitializedEvent() = 0;
    virtual engine::Event<bool>& OnGameEndedEvent() = 0;

    // The run handed to the level views the controller builds or takes over; none: no run.
    virtual engine::InterfaceHandle<ILevelViewHost> LevelViewHost() = 0;
};

}  // namespace tilehop
