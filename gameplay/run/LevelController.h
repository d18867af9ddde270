#pragma once
// Owns the run's level view: builds it from a LevelData (or takes over the view kept from the
// previous attempt), and on every beat steps the level's moving tiles, grows the growing tiles
// the ball approaches and marks the tiles the ball stands on. Pickups and checkpoints of the
// run are passed on to the view.
//
// The game controller registers it as a beat listener and hands itself in as the run host
// (SetRunHost, an ILevelRunHost kept by a weak handle):
//   - the host's BallCell is the ball's current cell. Without a host the level's start cell is
//     used, so the start tile is handled before a ball exists.
//   - a first (not restarted) build attaches OnPickUp, OnCheckpoint, OnBallKilled,
//     OnGameInitialized and (new builds only) OnGameEnded to the host's events, once.
//   - every view built or taken over is shown in the host's LevelViewHost.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/config/ConfigDatabase.h"
#include "core/model/Position.h"
#include "core/model/ThemeId.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/beat/IBeatListener.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/ILevelRunHost.h"

namespace tilehop {

class Tile;

class LevelController : public engine::Component, public IBeatListener {
    ENGINE_COMPONENT(LevelController)

  public:
    static constexpr const char* kDefaultLevelPrefab = "Prefabs/Level/Level";

    // ---- template fields
    engine::TemplateRef levelPrefab{kDefaultLevelPrefab};

    // ---- run fields
    engine::Handle<Level> level;
    engine::Event<Tile*> onJumpedOnTile;
    ConfigDatabase::LevelConfig levelConfig;

    // The run that controls the controller (see the top of this file); null: none.
    void SetRunHost(engine::InterfaceHandle<ILevelRunHost> host) { runHost = host; }
    ILevelRunHost* RunHost() const { return runHost.Get(); }

    // Builds a new view of the level (a routine the caller awaits). A view built before by
    // this controller is destroyed first. A missing level template is logged and the view is
    // made on a plain object.
    engine::Routine BuildLevel(std::shared_ptr<LevelData> levelData, ThemeId theme, bool isRestarted);
    // Takes over a kept view at once and reverts it to its state before the first beat.
    void BuildLevel(Level* persistentLevel, bool isRestarted);

    // ---- IBeatListener
    void Play(float) override {}
    void Stop() override {}
    void Beat(int beatIndex, float beatTime) override;
    void EnteringBeat(int, float) override {}
    void LeavingBeat(int, float) override {}

    // ---- handlers of the game controller's events
    void OnPickUp(const TileData& tile);  // the view removes the pickup one frame later
    void OnCheckpoint(const TileData& tile);
    void OnGameInitialized();  // handles the cells near the start once, as beat 0
    void OnBallKilled() {}
    void OnGameEnded(bool) {}
    // Handler of the level model's onMovingTileMoved.
    void OnMovingTileMoved(const Position& position);

    // Lights the tile, bounces it and raises onJumpedOnTile.
    void JumpedOnTile(Tile* tile);

    // The ball's current cell (the run host's; without a host the level's start cell).
    Position BallPosition() const;
    // Whether the growing tile has grown in this attempt.
    bool HasDoneAction(const Tile* tile) const;

    void Reflect(engine::FieldVisitor& v) override { v.Field("levelPrefab", levelPrefab); }

  private:
    Level* InstantiateLevel();
    void ResetForAttempt();
    engine::Routine PickUpNextFrame(Position position);
    // The view shows the host's run.
    void ShowInRun(Level& view);
    // Follows the host's run events once; a take-over of a kept view attaches no OnGameEnded.
    void AttachRunEvents(bool keptView);

    engine::InterfaceHandle<ILevelRunHost> runHost;
    bool runEventsAttached = false;

    // The growing tiles grown in this attempt, in the order they grew (lookup only); its
    // capacity is reserved for every growing tile, so a growth allocates nothing.
    std::vector<const Tile*> tilesThatDoneTheirAction;
};

}  // namespace tilehop
