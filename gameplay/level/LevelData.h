#pragma once
// One level: its sparse tile grid, theme, environment name, lowest height and the spline template
// of each layer; at run time also its start and end cells, its moving tiles and the grown cells of
// its growing tiles. On every beat it steps the moving tiles near the ball.
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/model/Position.h"
#include "core/model/ThemeId.h"
#include "engine/core/InsertionOrderedMap.h"
#include "gameplay/level/LevelEvent.h"
#include "gameplay/level/PickupType.h"
#include "gameplay/level/SparseMatrixTileData.h"
#include "gameplay/level/SplineData.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class LevelData {
  public:
    // Raised for each moving tile stepped on a beat.
    LevelEvent<const Position&> onMovingTileMoved;
    // Raised by CreateTile with the stored tile.
    LevelEvent<const TileDataPtr&> onTileCreated;
    // Raised by RemoveTileAtPosition, also when nothing was stored there.
    LevelEvent<const Position&> onTileRemoved;

    // Saved fields.
    std::shared_ptr<SparseMatrixTileData> tiles;  // none until the first CreateTile / RemoveTileAtPosition
    std::optional<std::string> environmentName;   // none or empty: no environment
    int32_t minHeight = 0;
    ThemeId themeId = ThemeId::Laboratory;
    engine::InsertionOrderedMap<int32_t, SplineData> splinesForLayer;

    // Run-time fields, derived by Prepare.
    Position startPosition;
    Position endPosition;
    std::vector<Position> movingTiles;                          // in the order found, each cell once
    std::map<Position, int32_t> growingTilesAdjustedPositions;  // grown top cell -> shift back to the tile

    // Reads the level file of that name from the resources (a level the editor saved in the
    // player's folder before a packaged one); none when missing or unreadable.
    static std::shared_ptr<LevelData> CreateFromSave(const std::string& saveName);

    const Position& StartPosition() const { return startPosition; }
    const Position& EndPosition() const { return endPosition; }

    // The stored cell, else a new Empty tile of that cell (also without a grid).
    TileDataPtr GetTile(const Position& p) const { return GetTile(p.index, p.height, p.layer); }
    TileDataPtr GetTile(int32_t index, int32_t height, int32_t layer) const;
    // Like GetTile, but a grown top cell of a growing tile gives the growing tile itself.
    TileDataPtr GetTileGrowingAdjusted(const Position& p) const;
    TileDataPtr GetTileGrowingAdjusted(int32_t index, int32_t height, int32_t layer) const;
    // Whether the cell reads empty; never allocates.
    bool IsEmptyAt(const Position& p) const;
    bool IsEndTile(const Position& p) const { return p == endPosition; }

    // The height on which something standing at that cell ends up (at most 29; -1 when it falls).
    int32_t GetTargetHeightForTile(const Position& p) const {
        return CalculateTargetHeight(p.index, p.height, p.layer);
    }
    int32_t GetTargetHeightForTile(int32_t index, int32_t height, int32_t layer) const {
        return CalculateTargetHeight(index, height, layer);
    }

    // Every stored tile with that pickup type, in storage order.
    std::list<TileDataPtr> ListPickups(PickupType type) const;

    void AddSpline(int32_t layer, SplineData spline) { splinesForLayer.Set(layer, std::move(spline)); }

    // Stores the tile under its own position and raises onTileCreated; nothing for a null tile.
    void CreateTile(const TileDataPtr& tile);
    void RemoveTileAtPosition(const Position& p);
    // Shifts the cells of a layer from fromIndex on by insertValue (an insert when positive; when
    // negative the column at fromIndex stays and the shifted columns replace what they land on).
    void Insert(int32_t fromIndex, int32_t selectedLayer, int32_t insertValue);

    // Derives the run-time fields and marks the cells of growing tiles as grown.
    void Prepare();
    // Every stored tile back to its loaded state.
    void Revert();

    // Steps the moving tiles within 7 cells behind and 15 cells ahead of the ball's index.
    void Beat(int32_t beatIndex, int32_t ballIndex);

    // Height of this level's right-most cell minus that of other's left-most cell.
    int32_t CalculateShiftOnY(const LevelData& other) const;

    LevelData() = default;
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    static constexpr int32_t kMaxHeight = 29;
    static constexpr int32_t kBeatWindowBehind = 7;
    static constexpr int32_t kBeatWindowAhead = 15;

  private:
    // Tiles touched during one beat, by object identity, in the order added.
    // Kept between beats, so a beat allocates nothing once the capacity suffices.
    struct AffectedTiles {
        std::vector<TileDataPtr> order;
        std::vector<const TileData*> slots;  // open-addressed set of the tiles in `order`
        size_t count = 0;
        bool Add(const TileDataPtr& t);
        void Clear();

      private:
        void Grow();
    };
    static constexpr size_t kMaxPooledEmptyTiles = 4096;

    // GetTile for a beat: a missing cell gives a pooled Empty tile nothing else holds, made
    // afresh for that cell, which is indistinguishable from a new one.
    TileDataPtr BeatTile(const Position& p);

    void DoMovingTileSelfState(const Position& p, int32_t beatIndex, AffectedTiles& affected);
    void DoMovingTileNeighbourState(const Position& p, int32_t beatIndex, AffectedTiles& affected);
    int32_t CalculateTargetHeight(int32_t index, int32_t height, int32_t layer) const;
    void EnsureTiles();

    AffectedTiles beatScratch;
    std::vector<Position> beatWindowScratch;
    std::vector<TileDataPtr> emptyTilePool;
    size_t emptyTileCursor = 0;  // pooled tiles before it were looked at in this beat
};

}  // namespace tilehop
