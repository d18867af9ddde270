// STAND-IN: replaced by the owner's class at merge
#pragma once
// The 2D grid editor's selection as the control panel and the property window read it.
#include <vector>

#include "core/model/Position.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class Tile;

class Level2DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level2DEditorController)
  public:
    engine::Event<Tile*> onChangeSelectionEvent;
    engine::Event<Position> onInvalidSelection;

    // The selected cells' records (an empty cell has a record of type Empty) and the anchor.
    std::vector<TileDataPtr> selectedTiles;
    Position lastSelected;

    static Level2DEditorController* Instance();

    const std::vector<TileDataPtr>& SelectedTiles() const { return selectedTiles; }
    Position lastSelectedTileData() const { return lastSelected; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<Level2DEditorController> instance;
};

}  // namespace tilehop
