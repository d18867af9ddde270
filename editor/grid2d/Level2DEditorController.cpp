// STAND-IN: replaced by the owner's class at merge
#include "editor/grid2d/Level2DEditorController.h"

#include "editor/core/LevelEditorController.h"
#include "engine/scene/World.h"

namespace tilehop {

// Prefers the handle that Awake fills. When that is empty it searches the current world and stores
// the result, so a lookup made before Awake can still succeed. Returns null when no world is
// current or the search finds nothing.
Level2DEditorController* Level2DEditorController::Instance() {
    if (Level2DEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    Level2DEditorController* found = engine::World::Current().FindObjectOfType<Level2DEditorController>();
    instance = found;
    return found;
}

void Level2DEditorController::CreateTileToSelectedPositions() {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->CreateTiles(selectedTiles, *ghostTile);
}

void Level2DEditorController::RemoveTileSelectedItems(bool deleteColumn) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->DeleteTiles(selectedTiles, deleteColumn);
}

// Works from the index of the last selected cell, not from the whole selection, and passes
// `insertValue` on with its sign.
void Level2DEditorController::Insert(int32_t insertValue) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->Insert(lastSelectedPosition.index, insertValue);
}

void Level2DEditorController::CopySelectedItems() {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    std::vector<Position> cells;
    // Only the positions are handed over, not the tile records; an empty selection passes an empty
    // list.
    for (const TileDataPtr& tile : selectedTiles) cells.push_back(tile->position);
    editor->CopyToClipboard(cells);
}

void Level2DEditorController::CutSelectedItems() {
    // The copy comes first, while the selected cells still hold their tiles.
    CopySelectedItems();
    RemoveTileSelectedItems(false);
}

void Level2DEditorController::PasteCutawayItems() {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->PasteFromClipboard(lastSelectedPosition);
}

}  // namespace tilehop
