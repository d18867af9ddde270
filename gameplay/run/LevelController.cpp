/*
 * Connects a run to the level view it is played on. One BuildLevel makes a new view over several
 * frames, the other takes over a kept view at once; both end in ResetForAttempt, which must come
 * after the view has its data and tiles. From then on Beat drives the level: it steps the data,
 * grows tiles near the ball and marks the tile under it. Moves of the data's moving tiles come
 * back through OnMovingTileMoved and are passed to the view. The view is held by a handle and
 * looked up again on each use, because it can be destroyed between calls.
 */
#include "gameplay/run/LevelController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/util/Logger.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Tile.h"
#include "gameplay/level/Tile3DPrefabProvider.h"

namespace tilehop {

namespace {

// Without a config database the default-constructed sizes are used.
ConfigDatabase::LevelConfig CurrentLevelConfig() {
    ConfigDatabase* config = ConfigDatabase::Instance();
    return config != nullptr ? config->levelConfig : ConfigDatabase::LevelConfig{};
}

void AdoptView(Level& view, engine::Transform* parent) {
    engine::Transform* t = view.transform();
    t->SetParent(parent, true);
    // Set after the parenting, so the view ends at local scale one whatever SetParent made of it.
    t->SetLocalScale(engine::Vector3::One());
}

}  // namespace

// Falls back to a plain object both when the template is missing and when its instance has no
// Level; in the second case the useless instance is destroyed first, so it does not stay in the
// scene.
Level* LevelController::InstantiateLevel() {
    // The level template names the Level component only by its type name.
    engine::ComponentRegistry::Ensure<Level>();
    engine::World& world = gameObject()->world();
    engine::GameObject* templ = levelPrefab.Get();
    if (templ != nullptr) {
        engine::GameObject* go = world.Instantiate(*templ, engine::Vector3::Zero(), engine::Quaternion::Identity());
        if (Level* view = go != nullptr ? go->GetComponent<Level>() : nullptr) return view;
        Logger::LogError("LevelController: the level template \"" + levelPrefab.Path() + "\" has no Level");
        if (go != nullptr) world.Destroy(go);
    } else {
        Logger::LogError("LevelController: level template missing: \"" + levelPrefab.Path() + "\"");
    }
    // Without a usable template the tiles go straight under the view's own object.
    engine::GameObject* go = world.CreateGameObject("Level");
    return go->AddComponent<Level>();
}

// Starts an attempt with no tile grown. The list is cleared even when there is no view or data, so
// no entries of an earlier attempt remain.
void LevelController::ResetForAttempt() {
    tilesThatDoneTheirAction.clear();
    Level* view = level.Get();
    LevelData* data = view != nullptr ? view->Data() : nullptr;
    if (data == nullptr) return;
    tilesThatDoneTheirAction.reserve(view->GrowingTiles().size());
    // Kept level data may still carry the handler of an earlier attempt. Dropping all handlers
    // before adding this one makes each move reach the view once.
    data->onMovingTileMoved.Reset();
    data->onMovingTileMoved.Add([this](const Position& p) { OnMovingTileMoved(p); });
}

engine::Routine LevelController::BuildLevel(std::shared_ptr<LevelData> levelData, ThemeId theme, bool isRestarted) {
    levelConfig = CurrentLevelConfig();
    if (Level* previous = level.Get()) {
        // A view this controller built before (an endless restart builds again): it must not
        // stay in the scene beside the new one.
        previous->StopAllCoroutines();
        previous->SetLevelData(nullptr);
        gameObject()->world().Destroy(previous->gameObject());
    }
    Level* view = InstantiateLevel();
    // Stored before the first wait, so that the handle can tell after the build whether the view
    // still exists.
    level = view;
    ShowInRun(*view);
    view->Initialize(theme, std::make_shared<Tile3DPrefabProvider>(theme), levelConfig.tileWidth,
                     levelConfig.tileHeight, levelConfig.smallHeight, false);
    view->SetLevelData(std::move(levelData));
    AdoptView(*view, transform());

    engine::RoutineHandle build = view->StartCoroutine(view->BuildLevel(-1, true));
    if (build) co_await engine::WaitForRoutine(build);
    // The routine was suspended while the view was built, so the local pointer may be stale and is
    // replaced from the handle.
    view = level.Get();
    if (view == nullptr) {
        Logger::LogError("LevelController: the level view was destroyed while it was built");
        co_return;
    }
    view->Prepare();
    view->Beautify();
    view->MakeStatic();
    ResetForAttempt();
    if (!isRestarted) AttachRunEvents(false);
}

// Runs to its end without waiting, so the view is ready when the call returns. A null view is
// stored too, which leaves the controller without a level; the later handlers then do nothing.
void LevelController::BuildLevel(Level* persistentLevel, bool isRestarted) {
    levelConfig = CurrentLevelConfig();
    level = persistentLevel;
    if (persistentLevel == nullptr) {
        Logger::LogError("LevelController: no kept level to take over");
        return;
    }
    ShowInRun(*persistentLevel);
    persistentLevel->gameObject()->SetActive(true);
    AdoptView(*persistentLevel, transform());
    persistentLevel->Revert();
    // The merged tiles' batch ended with the previous scene: they join this scene's.
    persistentLevel->MakeStatic();
    ResetForAttempt();
    if (!isRestarted) AttachRunEvents(true);
}

void LevelController::ShowInRun(Level& view) {
    ILevelRunHost* host = runHost.Get();
    // Without a host the view gets an empty handle, which also replaces a host it was given in an
    // earlier run.
    view.SetRunHost(host != nullptr ? host->LevelViewHost() : engine::InterfaceHandle<ILevelViewHost>());
}

void LevelController::AttachRunEvents(bool keptView) {
    ILevelRunHost* host = runHost.Get();
    // The flag is set only once a host is present, so a build without a host does not use up the
    // one attachment.
    if (host == nullptr || runEventsAttached) return;
    runEventsAttached = true;
    engine::Handle<LevelController> self(this);
    host->OnPickupEvent().Add([self](const TileData& tile) {
        if (LevelController* c = self.Get()) c->OnPickUp(tile);
    });
    host->OnCheckpointEvent().Add([self](const TileData& tile) {
        if (LevelController* c = self.Get()) c->OnCheckpoint(tile);
    });
    host->OnBallKilledEvent().Add([self] {
        if (LevelController* c = self.Get()) c->OnBallKilled();
    });
    host->OnInitializedEvent().Add([self] {
        if (LevelController* c = self.Get()) c->OnGameInitialized();
    });
    if (!keptView) {
        host->OnGameEndedEvent().Add([self](bool success) {
            if (LevelController* c = self.Get()) c->OnGameEnded(success);
        });
    }
}

Position LevelController::BallPosition() const {
    if (const ILevelRunHost* host = runHost.Get()) return host->BallCell();
    const Level* view = level.Get();
    const LevelData* data = view != nullptr ? view->Data() : nullptr;
    return data != nullptr ? data->startPosition : Position();
}

void LevelController::Beat(int beatIndex, float /*beatTime*/) {
    Level* view = level.Get();
    if (view == nullptr) return;
    LevelData* data = view->Data();
    // Copied before the data is stepped, so the whole beat works with one ball cell even if a
    // listener moves the ball.
    const Position p = BallPosition();
    if (data != nullptr) data->Beat(beatIndex, p.index);

    // A growing tile grows once per attempt, when the ball is on it or up to two cells before.
    for (const engine::Handle<Tile>& handle : view->GrowingTiles()) {
        Tile* tile = handle.Get();
        if (tile == nullptr || !tile->data) continue;
        const int64_t i = tile->data->position.index;
        // For a growing tile at index 10 the ball triggers it at 8, 9 or 10, but not at 7 or 11.
        if (!(i - 2 <= p.index && p.index <= i) || HasDoneAction(tile)) continue;
        const int32_t g = tile->data->growingTileData.growHeight;
        // The flag tells whether the column below reaches at least as deep as the growth: with
        // growHeight 3, a column height of -3 gives true and -2 gives false. Widening to 64 bits
        // keeps the negation from overflowing at the smallest 32-bit value.
        tile->Grow(levelConfig.tileHeight * static_cast<float>(g),
                   static_cast<int64_t>(tile->beautifyColoumnHeight) <= -static_cast<int64_t>(g));
        tilesThatDoneTheirAction.push_back(tile);
    }

    JumpedOnTile(view->GetTile(p));
    // The grown top cell of a growing tile stands for the tile itself.
    Position adjusted = p;
    if (data != nullptr) {
        auto it = data->growingTilesAdjustedPositions.find(p);
        if (it != data->growingTilesAdjustedPositions.end()) {
            // A ball cell at height 1 with an entry of 2 looks up height 3. The unsigned addition
            // wraps on overflow, where a signed one would be undefined.
            adjusted.height = static_cast<int32_t>(static_cast<uint32_t>(p.height) + static_cast<uint32_t>(it->second));
        }
    }
    JumpedOnTile(view->GetTile(adjusted));
}

// Compares addresses only and never reads through the stored pointers.
bool LevelController::HasDoneAction(const Tile* tile) const {
    return std::find(tilesThatDoneTheirAction.begin(), tilesThatDoneTheirAction.end(), tile) !=
           tilesThatDoneTheirAction.end();
}

void LevelController::JumpedOnTile(Tile* tile) {
    // A lookup that finds no tile ends here, so Beat can pass its results on unchecked.
    if (tile == nullptr) return;
    tile->Colorize(true);
    tile->Boing();
    onJumpedOnTile.Invoke(tile);
}

void LevelController::OnGameInitialized() { Beat(0, 0.0f); }

void LevelController::OnMovingTileMoved(const Position& position) {
    Level* view = level.Get();
    if (view == nullptr) return;
    const LevelData* data = view->Data();
    const TileData* tile = data != nullptr && data->tiles ? data->tiles->Find(position) : nullptr;
    // The offset is measured from the tile's original side, not from its last move: Right to Left
    // gives -1, Left to Right gives 1, and a tile back on its original side gives 0. A tile that
    // is not found also gives 0.
    int32_t offset = 0;
    if (tile != nullptr) {
        const MovingTileData& m = tile->movingTileData;
        if (m.originalState == MovingTileState::Right && m.state == MovingTileState::Left) offset = -1;
        if (m.originalState == MovingTileState::Left && m.state == MovingTileState::Right) offset = 1;
    }
    view->MoveTile(position, offset);
}

void LevelController::OnPickUp(const TileData& tile) {
    // With the object inactive no routine is started and the pickup is removed at once.
    if (!gameObject()->ActiveInHierarchy()) {
        if (Level* view = level.Get()) view->PickUp(tile.position);
        return;
    }
    StartCoroutine(PickUpNextFrame(tile.position));
}

// The position is taken by value because the routine resumes a frame later, when the event's tile
// reference may no longer be valid.
engine::Routine LevelController::PickUpNextFrame(Position position) {
    co_await engine::NextFrame();
    if (Level* view = level.Get()) view->PickUp(position);
}

void LevelController::OnCheckpoint(const TileData& tile) {
    if (Level* view = level.Get()) view->ActivateCheckpoint(tile);
}

}  // namespace tilehop
