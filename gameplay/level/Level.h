#pragma once
// The scene view of a LevelData: one spline object per layer, one pooled Tile object per
// non-empty cell placed along its layer's spline, stacked tiles merged into columns
// ("beautify"), the tiles that never move handed to static batching, and the level data's
// tile events followed so that edits and joined segments show at once.
//
// Placement: x and z follow the layer's spline at tileWidth per index (continuing straight
// along the end tangent past its end), y is tileHeight per height step; a layer without a
// spline lies along +x. Joined tracks (daily challenge, endless) register runtime segments,
// each with its own spline, whose cells are placed along that spline. A segment ends at its
// last cell even where its spline runs on: the cells after the last segment of a daily track
// (its End tile) continue straight from that cell.
//
// Tile objects come from the level's own object pool (a child object "Tile Pool", made by
// Initialize), so a level kept across a restart keeps its pool with it. During a run the view
// never destroys a tile object: removed cells go back to the pool.
//
// Typical use: Initialize, SetLevelData, BuildLevel (a routine, started on this component),
// then Prepare, Beautify and MakeStatic; Revert for a restart in place.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/pool/ObjectPool.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/ILevelView.h"
#include "gameplay/level/ILevelViewHost.h"
#include "gameplay/level/ITilePrefabProvider.h"
#include "gameplay/level/ITileSegment.h"
#include "gameplay/level/LevelData.h"
// The enum names of TileType must be seen wherever a TileType field is reflected.
#include "core/model/ThemeId.h"
#include "gameplay/level/TileType.h"

namespace tilehop {

class Tile;

class Level : public engine::Component, public ILevelView {
    ENGINE_COMPONENT(Level)

  public:
    using WorldCoords = LevelWorldCoords;

    // One joined segment of a daily or endless track: its first and last cell, its spline and
    // the environment items placed for it.
    class RuntimeSegment : public ITileSegment {
      public:
        Position start;
        Position end;
        engine::Handle<GameSpline> spline;
        std::vector<engine::Handle<engine::GameObject>> env;  // the environment items' objects

        RuntimeSegment() = default;
        RuntimeSegment(const Position& start_, const Position& end_, engine::Handle<GameSpline> spline_)
            : start(start_), end(end_), spline(spline_) {}

        // The environment's success callback: appends the loaded items.
        void OnEnvLoadSuccess(const std::vector<engine::Handle<engine::GameObject>>& items);
        void SwitchOffEnvironmentItems() override;
    };
    using RuntimeSegmentPtr = std::shared_ptr<RuntimeSegment>;

    static constexpr const char* kTilePoolName = "Tile Pool";

    // ---- template fields
    engine::Handle<engine::Transform> staticTileRoot;   // parent of the tiles of staticTileTypes
    engine::Handle<engine::Transform> dynamicTileRoot;  // parent of every other tile
    std::vector<TileType> staticTileTypes;

    // ---- setup
    // The run the view is shown in, read by the view and its tiles (kept by a weak handle;
    // none: not a daily challenge, no stage, no checkpoint). Set before the view is built.
    void SetRunHost(engine::InterfaceHandle<ILevelViewHost> host) { runHost = host; }
    // Stores the values and starts with empty tile and spline maps (tiles already placed are
    // returned to the pool first).
    void Initialize(ThemeId themeId, std::shared_ptr<ITilePrefabProvider> tilePrefabProvider, float tileWidth,
                    float tileHeight, float smallHeight, bool isInEditor);
    // Follows the new data's tile events instead of the old one's (whose events are reset to a
    // single empty listener). Tiles already placed stay.
    void SetLevelData(std::shared_ptr<LevelData> levelData);

    // Loads the splines of the level's layers (when useSplines) and waits until they are
    // initialised, then places the cells of layerToBuild (every layer when negative). Start it
    // on this component (StartCoroutine) so that Revert can stop it.
    engine::Routine BuildLevel(int32_t layerToBuild, bool useSplines);
    // Prepares the level data, collects the growing tiles and lights the end tiles.
    void Prepare();
    // Merges stacked tiles into columns drawn as their top tile over one tall cylinder.
    void Beautify();
    // Hands the static root to mesh batching; tiles merged in a batch that ended with an
    // earlier scene (a kept level) join the current scene's batch.
    void MakeStatic();
    // Back to the state before the first beat: routines stopped, data and tiles reverted.
    void Revert();
    // Destroys every tile object and spline object (the editor, before another build).
    void DestroyGameObjects();
    // Returns every tile object to the pool and empties the tile map (the splines stay).
    void ReturnTilesToPool();

    // ---- queries
    WorldCoords GetWorldCoordsForPosition(const Position& position) override;
    WorldCoords GetWorldCoordsForPosition(int32_t index, int32_t height, int32_t layer) {
        return GetWorldCoordsForPosition(Position(index, height, layer));
    }
    Tile* GetTile(const Position& position) const;
    Tile* GetTile(int32_t index, int32_t height, int32_t layer) const {
        return GetTile(Position(index, height, layer));
    }
    int32_t TileCount() const { return static_cast<int32_t>(tiles.size()); }
    // Smallest height of the placed tiles (of that index); INT32_MAX when there is none.
    int32_t GetLevelMinHeight() const;
    int32_t GetLevelMinHeight(int32_t index) const;
    // Largest index of the placed tiles; 0 when there is none.
    int32_t GetLevelMaxIndex() const;
    GameSpline* GetSpline(int32_t layer) const;
    GameSpline* Spline() const { return GetSpline(0); }

    // ---- run events passed to the tiles
    void PickUp(const TileData& tileData) { PickUp(tileData.position); }
    void PickUp(const Position& position);
    void ActivateCheckpoint(const TileData& tileData);
    // Slides the tile of `from` to the cell `offset` indices along; logged when there is none.
    void MoveTile(const Position& from, int32_t offset);
    void FallDown();

    // ---- runtime segments
    void AddNewSegmentSpline(RuntimeSegmentPtr segment);
    // The last added segment; null (logged as an error) when there is none.
    RuntimeSegmentPtr GetLastSegment() const;
    int32_t SegmentCount() const { return lastSegment; }

    // ---- read access
    const std::shared_ptr<LevelData>& GetLevelDataPtr() const { return levelData; }
    LevelData* Data() const { return levelData.get(); }
    const std::map<Position, engine::Handle<Tile>>& Tiles() const { return tiles; }
    const std::map<int32_t, engine::Handle<GameSpline>>& SplinesForLayer() const { return splinesForLayer; }
    // The tiles of VerticalGrowing cells, in cell order, collected by Prepare.
    const std::vector<engine::Handle<Tile>>& GrowingTiles() const { return growingTiles; }
    ThemeId Theme() const { return themeId; }
    bool IsInEditor() const { return isInEditor; }
    float TileWidth() const { return tileWidth; }
    float TileHeight() const { return tileHeight; }
    float SmallHeight() const { return smallHeight; }
    ITilePrefabProvider* TilePrefabProvider() const { return tilePrefabProvider.get(); }
    // The level's tile pool (made by Initialize; null before).
    engine::ObjectPool* TilePool() const { return tilePool.Get(); }

    // ---- ILevelView
    engine::Component* LevelComponent() override { return this; }
    engine::Transform* GetDynamicTileRoot() override;
    const LevelData* GetLevelData() const override { return levelData.get(); }
    ITilePrefabProvider* GetTilePrefabProvider() override { return tilePrefabProvider.get(); }
    const ILevelViewHost* GetRunHost() const override { return runHost.Get(); }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void CreateTile(const TileDataPtr& tileData);
    void RemoveTileAtPosition(const Position& position);
    void OnTileCreated(const TileDataPtr& tileData) { CreateTile(tileData); }
    void OnTileRemoved(const Position& position) { RemoveTileAtPosition(position); }
    void DetachLevelData();

    bool IsStaticType(TileType type) const;
    engine::Transform* StaticRoot();
    engine::ObjectPool* EnsurePool();
    void ColorizeEndTiles();
    void BeautifyTile(const Position& cell, Tile& top);

    // Segment lookups without logging.
    RuntimeSegment* FindLastSegment() const;
    RuntimeSegment* GetSegmentForPosition(const Position& position) const;
    // (x, z) along `spline` for the cell `offset` indices from its start, continuing straight
    // past the end; `tangent` receives the tangent used. lastOffset is the offset of the last
    // cell on the spline (a runtime segment's end; -1: the whole spline): when the spline runs
    // on beyond it, cells after it continue straight from it.
    void PlaceAlong(const platform::Spline& spline, int32_t offset, int32_t lastOffset, bool alwaysExtend,
                    engine::Vector3& xz, engine::Vector3& tangent) const;
    bool AllSplinesInitialized() const;

    std::shared_ptr<LevelData> levelData;
    std::vector<engine::Handle<Tile>> growingTiles;
    std::map<int32_t, RuntimeSegmentPtr> segmentToSpline;
    int32_t lastSegment = 0;
    std::map<Position, engine::Handle<Tile>> tiles;
    std::map<int32_t, engine::Handle<GameSpline>> splinesForLayer;
    ThemeId themeId = ThemeId::Laboratory;
    bool isInEditor = false;
    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    float smallHeight = 0.2f;
    std::shared_ptr<ITilePrefabProvider> tilePrefabProvider;
    engine::Handle<engine::ObjectPool> tilePool;
    engine::InterfaceHandle<ILevelViewHost> runHost;
};

}  // namespace tilehop
