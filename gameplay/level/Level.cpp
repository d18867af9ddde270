/*
 * Keeps the placed tiles in a map from cell to weak handle and carries setup, restart and run
 * events to them. Once SetLevelData has subscribed to the level data, its events add and remove
 * cells during a run. A tile object can be gone while its cell is still mapped, so code that
 * touches a tile resolves the handle first and skips null. growingTiles holds some of the same
 * handles, so whatever empties the map must empty that list as well.
 */
#include "gameplay/level/Level.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/level/IBatchableMesh.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

void Level::Reflect(engine::FieldVisitor& v) {
    v.Field("staticTileRoot", staticTileRoot);
    v.Field("dynamicTileRoot", dynamicTileRoot);
    v.Field("staticTileTypes", staticTileTypes);
}

// ---- runtime segments

void Level::RuntimeSegment::OnEnvLoadSuccess(const std::vector<engine::Handle<engine::GameObject>>& items) {
    env.insert(env.end(), items.begin(), items.end());
}

// The list is emptied at the end, so a second call finds nothing left to hide or destroy.
void Level::RuntimeSegment::SwitchOffEnvironmentItems() {
    std::vector<IBatchableMesh*> meshes;
    for (const auto& item : env) {
        engine::GameObject* e = item.Get();
        if (e == nullptr) continue;
        // A merged item is drawn by its chunk, not by its own object: hide its part there.
        meshes.clear();
        e->GetComponentsInChildren(meshes, true);
        for (IBatchableMesh* mesh : meshes) mesh->SetVisible(false);
        e->SetActive(false);
        // Nothing shows it again: destroyed, it also leaves its batch, which would otherwise
        // keep its vertices for the rest of the run.
        e->world().Destroy(e);
    }
    env.clear();
}

// Keys count up from 0, so lastSegment is both the next free key and the number of segments: after
// three calls the keys are 0, 1 and 2 and lastSegment is 3.
void Level::AddNewSegmentSpline(RuntimeSegmentPtr segment) {
    segmentToSpline[lastSegment] = std::move(segment);
    ++lastSegment;
}

Level::RuntimeSegment* Level::FindLastSegment() const {
    // With no segment added this looks up key 0, which is then absent, so the result is null.
    auto it = segmentToSpline.find(lastSegment > 0 ? lastSegment - 1 : 0);
    return it != segmentToSpline.end() ? it->second.get() : nullptr;
}

Level::RuntimeSegmentPtr Level::GetLastSegment() const {
    auto it = segmentToSpline.find(lastSegment > 0 ? lastSegment - 1 : 0);
    if (it == segmentToSpline.end() || !it->second) {
        Logger::LogError("GetLastSegment: the level has no runtime segment");
        return nullptr;
    }
    return it->second;
}

Level::RuntimeSegment* Level::GetSegmentForPosition(const Position& position) const {
    for (const auto& [key, segment] : segmentToSpline) {
        // Only the index is compared, and both ends are included. Segments are walked in the order
        // they were added, so with ranges 0 to 10 and 10 to 20, index 10 belongs to the first.
        if (segment && segment->start.index <= position.index && position.index <= segment->end.index) {
            return segment.get();
        }
    }
    return nullptr;
}

// ---- setup

engine::ObjectPool* Level::EnsurePool() {
    // A pool that is still alive is reused, so repeated Initialize calls do not add a second pool
    // object.
    if (engine::ObjectPool* pool = tilePool.Get()) return pool;
    engine::GameObject* go = gameObject()->world().CreateGameObject(kTilePoolName);
    go->transform()->SetParentAndZero(transform());
    tilePool = go->AddComponent<engine::ObjectPool>();
    return tilePool.Get();
}

void Level::Initialize(ThemeId themeId_, std::shared_ptr<ITilePrefabProvider> tilePrefabProvider_, float tileWidth_,
                       float tileHeight_, float smallHeight_, bool isInEditor_) {
    // Must come before the map is cleared: the map is how the placed objects are found, and
    // without it they would stay active in the scene and never reach the pool.
    ReturnTilesToPool();
    themeId = themeId_;
    tilePrefabProvider = std::move(tilePrefabProvider_);
    tileWidth = tileWidth_;
    tileHeight = tileHeight_;
    smallHeight = smallHeight_;
    isInEditor = isInEditor_;
    tiles.clear();
    splinesForLayer.clear();
    EnsurePool();
}

void Level::DetachLevelData() {
    if (!levelData) return;
    // This resets the whole event, so other listeners on these two events are dropped along with
    // the level's own.
    levelData->onTileCreated.Reset();
    levelData->onTileRemoved.Reset();
}

void Level::SetLevelData(std::shared_ptr<LevelData> levelData_) {
    DetachLevelData();
    levelData = std::move(levelData_);
    if (!levelData) return;
    // The listeners hold a raw this, so they may stay attached only while this level lives.
    // Detaching first also means that setting the same data twice does not create each tile twice.
    levelData->onTileCreated.Add([this](const TileDataPtr& tile) { OnTileCreated(tile); });
    levelData->onTileRemoved.Add([this](const Position& p) { OnTileRemoved(p); });
}

// ---- lifecycle steps

void Level::ColorizeEndTiles() {
    for (const auto& [cell, handle] : tiles) {
        Tile* tile = handle.Get();
        if (tile != nullptr && tile->data && tile->data->type == TileType::End) tile->Colorize(true);
    }
}

void Level::Prepare() {
    Logger::Log("Prepare level gameObjects");
    if (levelData) levelData->Prepare();
    // Rebuilt from nothing, so preparing again lists no tile twice.
    growingTiles.clear();
    for (const auto& [cell, handle] : tiles) {
        Tile* tile = handle.Get();
        if (tile != nullptr && tile->data && tile->data->type == TileType::VerticalGrowing)
            growingTiles.push_back(handle);
    }
    ColorizeEndTiles();
}

engine::Transform* Level::StaticRoot() {
    engine::Transform* root = staticTileRoot.Get();
    return root != nullptr ? root : transform();
}

engine::Transform* Level::GetDynamicTileRoot() {
    engine::Transform* root = dynamicTileRoot.Get();
    return root != nullptr ? root : transform();
}

void Level::MakeStatic() {
    // Reads the handle directly instead of calling StaticRoot, whose fallback is the level's own
    // transform: batching from there would also take in moving tiles that hang below the level.
    // Without a static root nothing is batched.
    engine::Transform* root = staticTileRoot.Get();
    // Every batchable mesh of the static tiles that is active joins its batch (with camera
    // culling), as the visuals' BatchingUtility::Combine does.
    engine::GameObject* rootObject = root != nullptr ? root->gameObject() : nullptr;
    if (rootObject == nullptr) return;
    std::vector<IBatchableMesh*> batchables;
    rootObject->GetComponentsInChildren(batchables, false);
    for (IBatchableMesh* b : batchables) b->StartBatching(true);
}

void Level::Revert() {
    // Routines stop first, so a BuildLevel still running on this component places no more tiles.
    // The data is reverted before the tiles, which receive this level and can therefore read the
    // restored state.
    StopAllCoroutines();
    if (levelData) levelData->Revert();
    for (const auto& [cell, handle] : tiles) {
        if (Tile* tile = handle.Get()) tile->Revert(this);
    }
    // Runs after the loop so that the end tiles finish lit whatever their own revert did to their
    // colour.
    ColorizeEndTiles();
}

// Reaches only tiles that are placed; those already returned to the pool are no longer in the map
// and are left alone.
void Level::DestroyGameObjects() {
    engine::World& world = gameObject()->world();
    for (const auto& [cell, handle] : tiles) {
        if (Tile* tile = handle.Get()) world.Destroy(tile->gameObject());
    }
    for (const auto& [layer, handle] : splinesForLayer) {
        if (GameSpline* spline = handle.Get()) world.Destroy(spline->gameObject());
    }
    tiles.clear();
    splinesForLayer.clear();
    growingTiles.clear();
}

void Level::ReturnTilesToPool() {
    engine::ObjectPool* pool = tilePool.Get();
    for (const auto& [cell, handle] : tiles) {
        Tile* tile = handle.Get();
        if (tile == nullptr) continue;
        // Deactivated here and not left to the pool, so the tile disappears even when there is no
        // pool to take it.
        tile->gameObject()->SetActive(false);
        if (pool != nullptr) pool->Despawn(tile->gameObject());
    }
    tiles.clear();
    growingTiles.clear();
}

void Level::RemoveTileAtPosition(const Position& position) {
    auto it = tiles.find(position);
    if (it == tiles.end()) return;
    Tile* tile = it->second.Get();
    if (tile != nullptr) {
        // A pooled object may come back for another cell; the growing list must not keep it.
        std::erase_if(growingTiles, [tile](const engine::Handle<Tile>& h) { return h.Get() == tile; });
        tile->gameObject()->SetActive(false);
        if (engine::ObjectPool* pool = tilePool.Get()) pool->Despawn(tile->gameObject());
    }
    // The cell is dropped even if its object was already gone, so the map keeps no entry for a
    // removed cell.
    tiles.erase(it);
}

// ---- queries

Tile* Level::GetTile(const Position& position) const {
    auto it = tiles.find(position);
    return it != tiles.end() ? it->second.Get() : nullptr;
}

int32_t Level::GetLevelMinHeight() const {
    int32_t result = INT32_MAX;
    // Heights come from the map keys, so a cell counts even when its tile object is gone.
    for (const auto& [cell, handle] : tiles) result = std::min(result, cell.height);
    return result;
}

int32_t Level::GetLevelMinHeight(int32_t index) const {
    int32_t result = INT32_MAX;
    for (const auto& [cell, handle] : tiles) {
        if (cell.index == index) result = std::min(result, cell.height);
    }
    return result;
}

int32_t Level::GetLevelMaxIndex() const {
    if (tiles.empty()) return 0;
    // Starting from the smallest value keeps negative indices right: cells at -5 and -3 give -3,
    // where starting from 0 would give 0.
    int32_t result = INT32_MIN;
    for (const auto& [cell, handle] : tiles) result = std::max(result, cell.index);
    return result;
}

GameSpline* Level::GetSpline(int32_t layer) const {
    auto it = splinesForLayer.find(layer);
    return it != splinesForLayer.end() ? it->second.Get() : nullptr;
}

// ---- run events

void Level::PickUp(const Position& position) {
    if (Tile* tile = GetTile(position)) tile->DoPickup();
}

void Level::ActivateCheckpoint(const TileData& tileData) {
    if (Tile* tile = GetTile(tileData.position)) tile->ActivateCheckpoint();
}

void Level::MoveTile(const Position& from, int32_t offset) {
    Tile* tile = GetTile(from);
    if (tile == nullptr) {
        Logger::LogWarning("From tile is null: " + from.ToString());
        return;
    }
    // The map is not re-keyed here: a tile at index 12 moved by 3 is still filed under index 12,
    // so later lookups must use its original cell.
    tile->MoveTo(offset);
}

void Level::FallDown() {
    for (const auto& [cell, handle] : tiles) {
        Tile* tile = handle.Get();
        // Tiles that Beautify hid inside a column are inactive and are skipped; the column's top
        // tile stands for them.
        if (tile != nullptr && tile->gameObject()->ActiveInHierarchy()) tile->FallDown(0.2f);
    }
}

}  // namespace tilehop
