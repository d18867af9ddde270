// STAND-IN: replaced by the owner's class at merge
#pragma once
// The 2D grid editor: the selection, the ghost tile and the edits on the selected cells.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class Level2DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level2DEditorController)
  public:
    static Level2DEditorController* Instance();

    const std::vector<TileDataPtr>& SelectedTiles() const { return selectedTiles; }
    const TileData& GhostTileType() const { return *ghostTile; }
    void SetGhostTileType(const TileData& tile) { ghostTile = std::make_shared<TileData>(tile); }
    Position lastSelectedTileData() const { return lastSelectedPosition; }

    void CreateTileToSelectedPositions();
    void RemoveTileSelectedItems(bool deleteColumn);
    void Insert(int32_t insertValue);
    void CopySelectedItems();
    void CutSelectedItems();
    void PasteCutawayItems();

    std::vector<TileDataPtr> selectedTiles;
    TileDataPtr ghostTile = std::make_shared<TileData>();
    Position lastSelectedPosition{0, 1, 0};

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<Level2DEditorController> instance;
};

}  // namespace tilehop
