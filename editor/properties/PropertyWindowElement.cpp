/*
 * Keeps the shared selection state of the property editors and their link to the grid's selection
 * event. While an editor is active, each selection change stores the tile in selectTile and, if
 * the level has a record at its position, that record in select, which subclasses then read and
 * edit.
 */
#include "editor/properties/PropertyWindowElement.h"

#include "editor/core/LevelEditorController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

void PropertyWindowElement::Reflect(engine::FieldVisitor& v) {
    v.Field("activeForTypes", activeForTypes);
    v.Field("nameText", nameText);
}

void PropertyWindowElement::Awake() {
    if (engine::Text* text = nameText.Get()) text->SetText(gameObject()->Name());
}

void PropertyWindowElement::OnDestroy() { OnDeactivate(); }

void PropertyWindowElement::OnActivate() {
    Level2DEditorController* grid = Level2DEditorController::Instance();
    // A token already held means the handler is registered, so a second call doesn't subscribe
    // twice.
    if (grid == nullptr || selectionToken) return;
    selectionToken = grid->onChangeSelectionEvent.Add([this](Tile* tile) { OnSelectionChange(tile); });
}

void PropertyWindowElement::OnDeactivate() {
    if (!selectionToken) return;
    if (Level2DEditorController* grid = Level2DEditorController::Instance())
        grid->onChangeSelectionEvent.Remove(selectionToken);
    // Cleared even when the grid is gone, so that a later OnActivate can subscribe again.
    selectionToken = {};
}

// Runs the selection step again for the current tile, so that overrides reread their values.
void PropertyWindowElement::OnDataChange(const LevelEditorData& /*editorData*/) { OnSelectionChange(selectTile.Get()); }

void PropertyWindowElement::OnSelectionChange(Tile* tile) {
    selectTile = tile;
    if (tile == nullptr || !tile->data) return;
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    // The record comes from the level by position, and a failed lookup leaves the previous one in
    // select.
    if (TileDataPtr record = editor->GetTileDataWithPosition(tile->data->position)) select = std::move(record);
    tile->UpdateEditorIndicator();
}

}  // namespace tilehop
