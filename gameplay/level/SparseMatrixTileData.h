#pragma once
// The sparse grid of a level: tiles stored under a 32-bit cell key computed from their cell.
// Cells that are not stored read as new Empty tiles. Storage keeps insertion order, so walking the
// grid (and writing it to a file) is deterministic.
#include <array>
#include <cstdint>
#include <memory>

#include "core/model/Position.h"
#include "engine/core/InsertionOrderedMap.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class SparseMatrixTileData {
  public:
    using Map = engine::InsertionOrderedMap<int32_t, TileDataPtr>;
    using Bounds = std::array<int32_t, 3>;
    static constexpr Bounds kInitialLength = {0, 0, 0};
    static constexpr Bounds kInitialStart = {INT32_MAX, INT32_MAX, INT32_MAX};

    // Stored cells: cell key -> tile.
    Map data;
    // Per dimension (index, height, layer) the largest stored coordinate + 1 and the smallest one.
    Bounds length = kInitialLength;
    Bounds start = kInitialStart;

    SparseMatrixTileData() = default;
    // Copies every stored tile (TileData copy constructor) under the same key; the bounds stay
    // initial until recalculated.
    SparseMatrixTileData(const SparseMatrixTileData& other);
    SparseMatrixTileData& operator=(const SparseMatrixTileData& other);
    virtual ~SparseMatrixTileData() = default;

    // index * 21557449 + height * 4643 + layer + 960034997, wrapping in 32 bits.
    static int32_t CellKey(int32_t index, int32_t height, int32_t layer);
    static int32_t CellKey(const Position& p) { return CellKey(p.index, p.height, p.layer); }

    // The stored tile, else a new Empty tile of that cell (which is not stored).
    TileDataPtr Get(int32_t index, int32_t height, int32_t layer) const;
    TileDataPtr Get(const Position& p) const { return Get(p.index, p.height, p.layer); }
    // The stored tile or null; never allocates.
    TileData* Find(int32_t index, int32_t height, int32_t layer) const;
    TileData* Find(const Position& p) const { return Find(p.index, p.height, p.layer); }
    // Whether the cell reads empty (a missing cell does); never allocates.
    bool IsEmptyAt(int32_t index, int32_t height, int32_t layer) const;

    // Stores value under the cell's key. An Empty tile that reads empty is not stored: the cell is
    // removed instead. value must be present.
    void Set(int32_t index, int32_t height, int32_t layer, TileDataPtr value);
    void Set(const Position& p, TileDataPtr value) { Set(p.index, p.height, p.layer, std::move(value)); }
    // Set for a batch of changes: an erase leaves the bounds as they are and returns true; the
    // caller then calls RecalculateBoundsOnDelete once after the batch.
    bool SetDeferringBounds(int32_t index, int32_t height, int32_t layer, TileDataPtr value);
    bool SetDeferringBounds(const Position& p, TileDataPtr value) {
        return SetDeferringBounds(p.index, p.height, p.layer, std::move(value));
    }

    void RemoveAt(int32_t index, int32_t height, int32_t layer);
    // Removes every stored tile of type Empty, whatever its override.
    void CleanUp();
    // Removes cells more than one cell outside the index and height range of the non-Empty tiles,
    // or outside their layer range.
    void Trim();

    // Product of the three lengths.
    int32_t Length() const;
    int32_t GetLength(int dimension) const;
    void RecalculateBoundsOnDelete();

    size_t Count() const { return data.Size(); }

    // Every stored tile once, in storage order.
    class Iterator {
      public:
        using Inner = Map::Entry const*;
        explicit Iterator(Inner p) : it(p) {}
        const TileDataPtr& operator*() const { return it->second; }
        Iterator& operator++() {
            ++it;
            return *this;
        }
        bool operator==(const Iterator& o) const { return it == o.it; }

      private:
        Inner it;
    };
    struct Range {
        Iterator first, last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    Range GetEnumerator() const;
    Iterator begin() const { return GetEnumerator().begin(); }
    Iterator end() const { return GetEnumerator().end(); }

    // The lowest non-Empty cell (heights 0 to 99999) of the lowest / highest stored index on
    // layer 0; (0, 0, 0) when there is none. One pass over the stored cells.
    Position GetLeftMost() const;
    Position GetRightMost() const;

  protected:
    virtual TileDataPtr ReturnDefault(int32_t index, int32_t height, int32_t layer) const;

  private:
    void RecalculateBoundsWhenInsert(int32_t index, int32_t height, int32_t layer);
    Position LowestSolidOf(int32_t index) const;
};

}  // namespace tilehop
