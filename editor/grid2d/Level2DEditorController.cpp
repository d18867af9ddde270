#include "editor/grid2d/Level2DEditorController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "editor/core/LevelEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "gameplay/level/SparseMatrixTileData.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

namespace {

// Rounds half to even (the default floating-point rounding mode) and saturates to int32.
int32_t RoundToCell(double value) {
    const double r = std::nearbyint(value);
    if (!(r > static_cast<double>(std::numeric_limits<int32_t>::min()))) return std::numeric_limits<int32_t>::min();
    if (r >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

bool IsMoveAction(LevelEditorActionType action) {
    return action == LevelEditorActionType::LastSelectionMoveUp ||
           action == LevelEditorActionType::LastSelectionMoveDown ||
           action == LevelEditorActionType::LastSelectionMoveLeft ||
           action == LevelEditorActionType::LastSelectionMoveRight;
}

}  // namespace

Level2DEditorController::Level2DEditorController() {
    onInvalidSelection.Add([](const Position&) {});
    onChangeSelectionEvent.Add([](Tile*) {});
}

void Level2DEditorController::Reflect(engine::FieldVisitor& v) {
    v.Field("levelRoot", levelRoot);
    v.Field("camera", camera);
}

Level2DEditorController* Level2DEditorController::Instance() {
    if (Level2DEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    Level2DEditorController* found = engine::World::Current().FindObjectOfType<Level2DEditorController>();
    instance = found;
    return found;
}

std::optional<engine::Vector3> Level2DEditorController::AnchorWorldPoint() {
    Level2DEditorController* grid = Instance();
    LevelEditorController* editor = LevelEditorController::Instance();
    if (grid == nullptr || editor == nullptr || editor->CurrentLevelData() == nullptr) return std::nullopt;
    return editor->GetWorldCoordsForPosition(grid->lastSelectedTileData()).position;
}

void Level2DEditorController::Awake() { instance = this; }

void Level2DEditorController::Start() {
    Init();
    StartCoroutine(Subscribe());
}

engine::Routine Level2DEditorController::Subscribe() {
    co_await engine::WaitForFrames(2);
    LevelEditorController* editor = LevelEditorController::Instance();
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (editor != nullptr) {
        editor_ = editor;
        openedToken_ = editor->onLevelEditorOpenedEvent.Add([this] { Init(); });
        loadedToken_ = editor->onLevelLoadedEvent.Add([this](Level*) { Init(); });
    }
    engine::Log::Info("2D editor subscription");
    if (input != nullptr) {
        input_ = input;
        activatedToken_ = input->onEditorActionActivated.Add(
            [this](LevelEditorActionType action) { OnEditorActionActivated(action); });
        deactivatedToken_ = input->onEditorActionDeactivated.Add([](LevelEditorActionType) {});
    }
    if (editor != nullptr) {
        changedDataToken_ = editor->onChangedLevelEditorData.Add([this](const LevelEditorData&) {
            onChangeSelectionEvent.Invoke(GetTileWithPosition(data.lastSelectedPosition));
        });
    }
    subscribed_ = true;
}

void Level2DEditorController::OnDestroy() {
    if (subscribed_) {
        if (LevelEditorController* editor = editor_.Get()) {
            editor->onLevelEditorOpenedEvent.Remove(openedToken_);
            editor->onLevelLoadedEvent.Remove(loadedToken_);
            editor->onChangedLevelEditorData.Remove(changedDataToken_);
        }
        if (LevelEditorInputManager* input = input_.Get()) {
            input->onEditorActionActivated.Remove(activatedToken_);
            input->onEditorActionDeactivated.Remove(deactivatedToken_);
        }
        subscribed_ = false;
    }
    if (instance.Get() == this) instance = nullptr;
}

void Level2DEditorController::Init() {
    data = Level2DEditorData{};
    if (const Prefab2DDatabase* database = Prefab2DDatabase::Instance()) {
        data.defaultColumnWidth = database->tileWidth;
        data.defaultColumnHeight = database->tileHeight;
    }
    Select(Position(0, 1, ActualLayer()), true);
}

int32_t Level2DEditorController::ActualLayer() const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->ActualLayer() : 0;
}

// ---- cells

Position Level2DEditorController::CellForPoint(const engine::Vector3& local, float cellWidth, float cellHeight,
                                               int32_t layer) {
    const double w = cellWidth != 0.0f ? static_cast<double>(cellWidth) : 1.0;
    const double h = cellHeight != 0.0f ? static_cast<double>(cellHeight) : 1.0;
    const int32_t index = RoundToCell(static_cast<double>(local.x) / w);
    const int32_t height = RoundToCell((static_cast<double>(local.y) + h) / h);
    return Position(index, height, layer);
}

engine::Transform* Level2DEditorController::LevelRoot() const {
    if (engine::Transform* own = levelRoot.Get()) return own;
    if (engine::Transform* found = foundRoot_.Get()) return found;
    engine::GameObject* go = gameObject()->world().Find(kLevelRootName);
    foundRoot_ = go != nullptr ? go->transform() : nullptr;
    return foundRoot_.Get();
}

const engine::Camera* Level2DEditorController::ViewCamera() const {
    if (const engine::Camera* own = camera.Get()) return own;
    if (const engine::Camera* found = foundCamera_.Get()) return found;
    engine::GameObject* go = gameObject()->world().Find(kCameraName);
    foundCamera_ = go != nullptr ? go->GetComponent<engine::Camera>() : nullptr;
    return foundCamera_.Get();
}

std::optional<Position> Level2DEditorController::GetPointerPosition() const {
    const engine::Transform* root = LevelRoot();
    const engine::Camera* view = ViewCamera();
    if (root == nullptr || view == nullptr) return std::nullopt;
    const engine::Vector3 world = LevelEditorInputManager::GetPointerPositionInScreen(*root, *view);
    return CellForPoint(root->InverseTransformPoint(world), data.defaultColumnWidth, data.defaultColumnHeight,
                        ActualLayer());
}

Position Level2DEditorController::SelectNextPosition(LevelEditorActionType action) const {
    Position p = data.lastSelectedPosition;
    switch (action) {
        case LevelEditorActionType::LastSelectionMoveUp: ++p.height; break;
        case LevelEditorActionType::LastSelectionMoveDown: --p.height; break;
        case LevelEditorActionType::LastSelectionMoveLeft: --p.index; break;
        case LevelEditorActionType::LastSelectionMoveRight: ++p.index; break;
        default: break;
    }
    return p;
}

// ---- selection

void Level2DEditorController::OnEditorActionActivated(LevelEditorActionType action) {
    const LevelEditorInputManager* input = input_.Get();
    if (input == nullptr) input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    // The click that focused the 2D view does not also select.
    if (input->GetSelectedModule() != SelectedModule::Editor2D ||
        input->LastSelectedModule() != input->GetSelectedModule())
        return;
    std::optional<Position> target;
    if (IsMoveAction(action)) {
        target = SelectNextPosition(action);
    } else {
        target = GetPointerPosition();
    }
    if (!target) return;
    if (input->ActiveAction(LevelEditorActionType::FreeSelectStart)) {
        Select(*target, false);
    } else if (input->ActiveAction(LevelEditorActionType::QuadraticSelectStart)) {
        QuadraticSelect(*target);
    } else if (action == LevelEditorActionType::Select || IsMoveAction(action)) {
        Select(*target, true);
    }
}

bool Level2DEditorController::IsSelected(const Position& position) const {
    return std::any_of(data.selectedTileList.begin(), data.selectedTileList.end(),
                       [&](const TileDataPtr& t) { return t->position == position; });
}

void Level2DEditorController::RaiseSelectionChanged() {
    onChangeSelectionEvent.Invoke(GetTileWithPosition(data.lastSelectedPosition));
}

void Level2DEditorController::Select(const Position& position, bool firstSelect) {
    if (position.index < 0 || position.height < 0) {
        onInvalidSelection.Invoke(position);
        return;
    }
    data.quadraticLastSelectedPositions.clear();
    data.lastSelectedPosition = position;
    SelectTileDataWithPosition(position, firstSelect);
    RaiseSelectionChanged();
}

void Level2DEditorController::QuadraticSelect(const Position& position) {
    const Position& anchor = data.lastSelectedPosition;
    const int32_t minIndex = std::min(anchor.index, position.index);
    const int32_t maxIndex = std::max(anchor.index, position.index);
    const int32_t minHeight = std::min(anchor.height, position.height);
    const int32_t maxHeight = std::max(anchor.height, position.height);
    for (const Position& p : data.quadraticLastSelectedPositions) RemoveSelectedTileListWithPosition(p);
    std::vector<Position> collected;
    for (int64_t index = minIndex; index <= maxIndex; ++index) {
        for (int64_t height = minHeight; height <= maxHeight; ++height) {
            const Position cell(static_cast<int32_t>(index), static_cast<int32_t>(height), position.layer);
            if (!IsSelected(cell)) collected.push_back(cell);
        }
    }
    SelectTileWithPositions(collected);
    data.quadraticLastSelectedPositions.assign(collected.begin(), collected.end());
    RaiseSelectionChanged();
}

void Level2DEditorController::SelectTileDataWithPosition(const Position& position, bool firstSelect) {
    if (position.index < 0 || position.height < 0) {
        onInvalidSelection.Invoke(position);
        return;
    }
    TileDataPtr record = GetTileDataWithPosition(position);
    if (!record) record = TileData::Make(position, TileType::Empty);
    if (firstSelect) ClearSelectedTileList();
    if (IsSelected(position)) {
        RemoveSelectedTileListWithPosition(position);
    } else {
        data.selectedTileList.push_back(record->CreateClone());
    }
}

void Level2DEditorController::SelectTileWithPositions(const std::vector<Position>& positions) {
    for (const Position& p : positions) SelectTileDataWithPosition(p, false);
}

void Level2DEditorController::DeselectTileWithPositions(const std::vector<Position>& positions) {
    for (const Position& p : positions) RemoveSelectedTileListWithPosition(p);
}

void Level2DEditorController::RemoveSelectedTileListWithPosition(const Position& position) {
    data.selectedTileList.remove_if([&](const TileDataPtr& t) { return t->position == position; });
}

void Level2DEditorController::AddTileToSelectedTileList(const TileData& record) {
    if (!IsSelected(record.position)) data.selectedTileList.push_back(record.CreateClone());
}

// ---- look-ups

Tile* Level2DEditorController::GetTileWithPosition(const Position& position) const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->GetTileWithPosition(position) : nullptr;
}

TileDataPtr Level2DEditorController::GetTileDataWithPosition(const Position& position) const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->GetTileDataWithPosition(position) : nullptr;
}

Position Level2DEditorController::GetSelectedTilesMinPosition() const {
    if (data.selectedTileList.empty()) return Position(0, 0, 0);
    Position p(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(), ActualLayer());
    for (const TileDataPtr& t : data.selectedTileList) {
        p.index = std::min(p.index, t->position.index);
        p.height = std::min(p.height, t->position.height);
    }
    return p;
}

Position Level2DEditorController::GetSelectedTilesMaxPosition() const {
    if (data.selectedTileList.empty()) return Position(0, 0, 0);
    Position p(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(), ActualLayer());
    for (const TileDataPtr& t : data.selectedTileList) {
        p.index = std::max(p.index, t->position.index);
        p.height = std::max(p.height, t->position.height);
    }
    return p;
}

// ---- edits

std::vector<TileDataPtr> Level2DEditorController::SelectionVector() const {
    return std::vector<TileDataPtr>(data.selectedTileList.begin(), data.selectedTileList.end());
}

void Level2DEditorController::CreateTileToSelectedPositions() {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->CreateTiles(SelectionVector(), *data.ghostTile);
}

void Level2DEditorController::RemoveTileSelectedItems(bool deleteColumn) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->DeleteTiles(SelectionVector(), deleteColumn);
}

void Level2DEditorController::Insert(int32_t insertValue) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->Insert(data.lastSelectedPosition.index, insertValue);
}

void Level2DEditorController::CopySelectedItems() {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    const Position corner = GetSelectedTilesMinPosition();
    LevelData clipboard;
    clipboard.tiles = std::make_shared<SparseMatrixTileData>();
    for (const TileDataPtr& selected : data.selectedTileList) {
        // The cell as the level holds it now: the selection's copy is from the moment it was
        // selected, and tiles made on the selection since would otherwise be lost.
        TileDataPtr current = GetTileDataWithPosition(selected->position);
        TileDataPtr copy = (current ? *current : *selected).CreateClone();
        copy->position =
            Position(selected->position.index - corner.index, selected->position.height - corner.height, 0);
        clipboard.CreateTile(copy);
    }
    editor->SaveLevelDataToClipboard(clipboard);
}

void Level2DEditorController::CutSelectedItems() {
    CopySelectedItems();
    RemoveTileSelectedItems(false);
}

void Level2DEditorController::PasteCutawayItems() {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    std::shared_ptr<LevelData> clipboard = editor->LoadLevelDataInClipboard();
    if (!clipboard || !clipboard->tiles) return;
    const Position& anchor = data.lastSelectedPosition;
    const int32_t layer = ActualLayer();
    std::vector<TileDataPtr> moved;
    moved.reserve(clipboard->tiles->data.Size());
    for (const auto& [key, tile] : clipboard->tiles->data) {
        if (!tile) continue;
        TileDataPtr copy = tile->CreateClone();
        copy->position = Position(anchor.index + tile->position.index, anchor.height + tile->position.height, layer);
        moved.push_back(std::move(copy));
    }
    editor->CreateTiles(moved);
}

}  // namespace tilehop
