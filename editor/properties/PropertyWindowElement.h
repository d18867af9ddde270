#pragma once
// Base of the property panel's editors: each serves some tile kinds (`activeForTypes`) and
// edits one field of the last selected cell's record in place. `select` is the level's own
// record of that cell (edits change the level; no undo point, no document event), kept when
// the selection moves to a cell without a tile. Every edit is dropped while nothing was ever
// selected.
#include <vector>

#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorData.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/Tile.h"
#include "gameplay/level/TileData.h"
#include "gameplay/level/TileType.h"

namespace engine {
class Text;
}

namespace tilehop {

class PropertyWindowElement : public engine::Component {
  public:
    std::vector<TileType> activeForTypes;
    engine::Handle<engine::Text> nameText;
    TileDataPtr select;
    engine::Handle<Tile> selectTile;

    TileData* SelectedTile() const { return select.get(); }

    // Listens to the 2D editor's selection changes while the element is shown.
    virtual void OnActivate();
    virtual void OnDeactivate();
    virtual void OnSelectionChange(Tile* tile);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    virtual void OnDataChange(const LevelEditorData& editorData);
    // The creation step: shows the object's name in nameText. Subclasses call it first.
    void Awake() override;
    void OnDestroy() override;

    // Writes into the record of every selected cell that has a tile, then refreshes that
    // tile's indicator.
    template <class Write>
    void WriteToSelection(Write write) {
        const LevelEditorController* editor = LevelEditorController::Instance();
        const Level2DEditorController* grid = Level2DEditorController::Instance();
        if (editor == nullptr || grid == nullptr) return;
        for (const TileDataPtr& record : grid->SelectedTiles()) {
            if (!record) continue;
            Tile* tile = editor->GetTileWithPosition(record->position);
            if (tile == nullptr || !tile->data) continue;  // an empty cell
            write(*tile->data);
            tile->UpdateEditorIndicator();
        }
    }

  private:
    engine::EventToken selectionToken;
};

}  // namespace tilehop
