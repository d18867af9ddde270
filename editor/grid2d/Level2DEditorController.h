#pragma once
// The editing logic of the editor's 2D grid: one layer of the open level, columns along the
// track (index) and rows upward (height). It turns the pointer into a cell, keeps the
// selection (single cell, free toggling, rectangle) and applies the document controller's
// grid edits to the selected cells: create, delete, insert columns, copy, cut and paste
// through the clipboard file.
//
// The last selected cell (`lastSelectedTileData()`) is the editor's anchor: the camera rig
// and the background follow its world position (`AnchorWorldPoint()`), the control panel
// prints it and a test play can start from it.
//
// Cells: the pointer at (x, y) in the 2D root's space is cell (round(x / w), round((y + h) / h))
// with w × h the cell size of the 2D template database, both rounded half to even; row
// `height` is centred at y = h × (height − 1). A cell with a negative index or height is never
// selected: `onInvalidSelection` is raised instead.
//
// Start-up: Start calls Init() (selection (0, 1) of the actual layer, Empty ghost tile), waits
// two frames (the main GUI listens after one, so on a click it has set the focused view before
// this handler runs), then listens to the document controller's opened and loaded events
// (Init), to the input manager's actions and to data changes (the selection event is raised
// again so panels refresh after every edit).
#include <cstdint>
#include <list>
#include <optional>
#include <vector>

#include "core/model/Position.h"
#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/TileData.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace tilehop {

class Tile;
class LevelEditorController;
class LevelEditorInputManager;

class Level2DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level2DEditorController)

  public:
    struct Level2DEditorData {
        // One copy per selected cell, in selection order; membership is by position. A copy is
        // taken when its cell is selected and is not refreshed by later edits.
        std::list<TileDataPtr> selectedTileList;
        // The cells the latest rectangle selection added.
        std::list<Position> quadraticLastSelectedPositions;
        TileDataPtr ghostTile = TileData::Make(Position(0, 0, 0), TileType::Empty);
        Position lastSelectedPosition{0, 1, 0};
        float defaultColumnWidth = 1.0f;
        float defaultColumnHeight = 1.0f;
    };

    // A cell with a negative index or height was to be selected.
    engine::Event<const Position&> onInvalidSelection;
    // After every selection change: the 2D scene tile at the anchor (null for an empty cell).
    engine::Event<Tile*> onChangeSelectionEvent;

    // ---- template fields
    // The 2D view's root (the frame of the cells) and camera; unset, the objects of these
    // names in the scene.
    static constexpr const char* kLevelRootName = "Level 2D Root";
    static constexpr const char* kCameraName = "Grid 2D Camera";
    engine::Handle<engine::Transform> levelRoot;
    engine::Handle<engine::Camera> camera;

    Level2DEditorController();

    // The registered controller, else the first one in the loaded scenes (then registered).
    static Level2DEditorController* Instance();

    // ---- properties
    const std::list<TileDataPtr>& SelectedTiles() const { return data.selectedTileList; }
    const std::list<Position>& QuadraticLastSelectedPositions() const { return data.quadraticLastSelectedPositions; }
    const TileData& GhostTileType() const { return *data.ghostTile; }
    void SetGhostTileType(const TileData& ghost) { data.ghostTile = ghost.CreateClone(); }
    Position lastSelectedTileData() const { return data.lastSelectedPosition; }
    bool IsSelected(const Position& position) const;
    engine::Transform* LevelRoot() const;
    const engine::Camera* ViewCamera() const;

    // The anchor's world position in the 3D preview (what the editor's camera rig follows);
    // none without a controller or document.
    static std::optional<engine::Vector3> AnchorWorldPoint();

    // ---- cells
    // The cell of a point given in the 2D root's space (see the header comment).
    static Position CellForPoint(const engine::Vector3& local, float cellWidth, float cellHeight, int32_t layer);
    // The cell under the pointer on the actual layer; none without a root or camera.
    std::optional<Position> GetPointerPosition() const;
    // The anchor moved one cell by a LastSelectionMove action; unchanged for other actions.
    Position SelectNextPosition(LevelEditorActionType action) const;

    // ---- selection
    // Handles an activated action (the input manager's listener).
    void OnEditorActionActivated(LevelEditorActionType action);
    void Select(const Position& position, bool firstSelect);
    void QuadraticSelect(const Position& position);
    void SelectTileDataWithPosition(const Position& position, bool firstSelect);
    void SelectTileWithPositions(const std::vector<Position>& positions);
    void DeselectTileWithPositions(const std::vector<Position>& positions);
    void RemoveSelectedTileListWithPosition(const Position& position);
    void AddTileToSelectedTileList(const TileData& record);
    void RemoveTileToSelectedTileList(const TileData& record) { RemoveSelectedTileListWithPosition(record.position); }
    void ClearSelectedTileList() { data.selectedTileList.clear(); }

    // ---- look-ups (the document controller's, on the 2D view)
    Tile* GetTileWithPosition(const Position& position) const;
    Tile* GetTile2DWithPosition(const Position& position) const { return GetTileWithPosition(position); }
    TileDataPtr GetTileDataWithPosition(const Position& position) const;
    // (smallest index, smallest height) and (largest index, largest height) of the selection,
    // taken independently, on the actual layer; (0, 0, 0) for an empty selection.
    Position GetSelectedTilesMinPosition() const;
    Position GetSelectedTilesMaxPosition() const;

    // ---- edits (through the document controller)
    void CreateTileToSelectedPositions();
    void RemoveTileSelectedItems(bool deleteColumn);
    void Insert(int32_t insertValue);
    // The selected cells as the level holds them now, relative to the selection's lowest
    // corner, into the clipboard file (an empty selection writes an empty clipboard).
    void CopySelectedItems();
    void CutSelectedItems();
    // The clipboard's cells added to the anchor, created on the actual layer with one undo
    // point; nothing without a clipboard.
    void PasteCutawayItems();

    // New selection data (Empty ghost, anchor (0, 1), cell size of the 2D template database),
    // then (0, 1) of the actual layer selected.
    void Init();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine Subscribe();
    void RaiseSelectionChanged();
    int32_t ActualLayer() const;
    std::vector<TileDataPtr> SelectionVector() const;

    Level2DEditorData data;
    engine::Handle<LevelEditorController> editor_;
    engine::Handle<LevelEditorInputManager> input_;
    engine::EventToken openedToken_{};
    engine::EventToken loadedToken_{};
    engine::EventToken changedDataToken_{};
    engine::EventToken activatedToken_{};
    engine::EventToken deactivatedToken_{};
    bool subscribed_ = false;
    mutable engine::Handle<engine::Transform> foundRoot_;
    mutable engine::Handle<engine::Camera> foundCamera_;

    static inline engine::Handle<Level2DEditorController> instance;
};

}  // namespace tilehop
