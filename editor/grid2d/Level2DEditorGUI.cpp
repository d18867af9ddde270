/*
 * Keeps the selection markers and the tile indicators in step with the grid controller and the
 * level document. Start subscribes to both controllers and takes the cell size from the 2D
 * database; from then on the events drive the work. A selection event only raises
 * needSelectionRefresh, which the next Update turns into a full Redraw, while an invalid selection
 * and a document change are handled at once. OnDestroy ends the subscriptions with the stored
 * tokens.
 */
#include "editor/grid2d/Level2DEditorGUI.h"

#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Transform.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

void Level2DEditorGUI::Reflect(engine::FieldVisitor& v) {
    v.Field("prefabForSelection", prefabForSelection);
    v.Field("parent", parent);
}

void Level2DEditorGUI::Start() {
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) {
        grid_ = grid;
        // The listeners added here capture a raw `this`, so OnDestroy has to remove each by its
        // token, or a later event would call into a destroyed component.
        selectionToken_ = grid->onChangeSelectionEvent.Add([this](Tile*) { needSelectionRefresh = true; });
        invalidToken_ = grid->onInvalidSelection.Add([this](const Position&) { ShowInvalidSelectionWarning(); });
        if (parent.Get() == nullptr) parent = grid->LevelRoot();
    }
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor_ = editor;
        changedDataToken_ =
            editor->onChangedLevelEditorData.Add([this](const LevelEditorData&) { RefreshIndicators(); });
    }
    // Without a database the default cell size of 1 × 1 stays.
    if (const Prefab2DDatabase* database = Prefab2DDatabase::Instance()) {
        tileWidth = database->tileWidth;
        tileHeight = database->tileHeight;
    }
    // The grid's first selection may have come before this component listened.
    needSelectionRefresh = true;
}

void Level2DEditorGUI::OnDestroy() {
    if (Level2DEditorController* grid = grid_.Get()) {
        grid->onChangeSelectionEvent.Remove(selectionToken_);
        grid->onInvalidSelection.Remove(invalidToken_);
    }
    if (LevelEditorController* editor = editor_.Get()) editor->onChangedLevelEditorData.Remove(changedDataToken_);
}

void Level2DEditorGUI::Update() {
    if (!needSelectionRefresh) return;
    // Cleared before the redraw, so a change raised while drawing is kept for the next frame.
    needSelectionRefresh = false;
    Redraw();
}

void Level2DEditorGUI::Redraw() {
    ++redrawCount;
    engine::ObjectPool* pool = engine::ObjectPool::Shared();
    // Old markers go back to the pool before the checks below, so a missing grid or template does
    // not leave them on screen.
    for (ActiveSelectionObject& marker : currentlyActive) {
        if (engine::GameObject* go = marker.activeObject.Get(); go != nullptr && pool != nullptr) pool->Despawn(go);
    }
    currentlyActive.clear();
    const Level2DEditorController* grid = grid_.Get();
    const engine::GameObject* templ = prefabForSelection.Get();
    if (grid == nullptr || templ == nullptr || pool == nullptr) return;
    for (const TileDataPtr& record : grid->SelectedTiles()) {
        // Index counts from 0 and height from 1: with cells 2 wide and 1 high, index 3 and height
        // 2 give x = 6 and y = 1.
        const engine::Vector3 at(tileWidth * static_cast<float>(record->position.index),
                                 tileHeight * static_cast<float>(record->position.height - 1), 0.0f);
        engine::GameObject* marker = pool->Spawn(*templ, at, engine::Quaternion::Identity(), parent.Get());
        if (marker == nullptr) continue;
        marker->SetActive(true);
        currentlyActive.push_back({marker});
    }
}

void Level2DEditorGUI::ShowInvalidSelectionWarning() {
    // The main GUI puts it on the control panel's warning line; without one it goes to the log.
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance()) {
        gui->ShowWarning(std::string(kInvalidSelectionWarning));
        return;
    }
    Logger::LogWarning(kInvalidSelectionWarning);
}

void Level2DEditorGUI::RefreshIndicators() {
    const Level2DEditorController* grid = grid_.Get();
    if (grid == nullptr) return;
    for (const TileDataPtr& record : grid->SelectedTiles()) {
        // A selected cell without a tile yields null and is skipped.
        if (Tile* tile = grid->GetTileWithPosition(record->position)) tile->UpdateEditorIndicator();
    }
}

}  // namespace tilehop
