/*
 * Runs the level editor's open document: one LevelData shared by a 2D and a 3D view, with edits,
 * saves, loads and undo passing through it. Awake subscribes the handlers and Start raises the
 * opened event, whose handler builds both views. Edits change the shared data, and the batch edits
 * close with one undo point. Rebuilding runs in coroutines: a view is cleared, a frame passes, and
 * the view is built again from the shared data. Loading a whole level first replaces that data in
 * both views, then starts both builds.
 */
#include "editor/core/LevelEditorController.h"

#include <utility>

#include "core/config/ConfigDatabase.h"
#include "core/save/LevelEditorMemory.h"
#include "core/util/BetterSetParent.h"
#include "core/util/Logger.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/Prefab2DDatabase.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "gameplay/level/Tile.h"
#include "gameplay/level/Tile2DPrefabProvider.h"
#include "gameplay/level/Tile3DPrefabProvider.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

LevelEditorController::LevelEditorController() {
    onLevelEditorOpenedEvent.Add([] {});
    onLevelEditorClosedEvent.Add([] {});
    onLevelLoadedEvent.Add([](Level*) {});
    onLevelRefreshedEvent.Add([](Level*) {});
    onLevelSavedEvent.Add([](const std::string&) {});
    onChangedLayerEvent.Add([](int32_t) {});
    onChangedThemeEvent.Add([](ThemeId) {});
    onChangedLevelEditorData.Add([](const LevelEditorData&) {});
}

void LevelEditorController::Reflect(engine::FieldVisitor& v) {
    v.Field("levelPrefab", levelPrefab);
    v.Field("level2DRoot", level2DRoot);
    v.Field("level3DRoot", level3DRoot);
}

LevelEditorController* LevelEditorController::Instance() {
    // The stored reference answers first; a search of the current world runs only when it yields
    // nothing. The result is stored even when null, so the next call searches again.
    if (LevelEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorController* found = engine::World::Current().FindObjectOfType<LevelEditorController>();
    instance = found;
    return found;
}

void LevelEditorController::Awake() {
    instance = this;
    // The snapshots belong to this editor scene: a history left from an earlier one is gone.
    LevelEditorMemory::Instance().Clear();
    data.levelPrefabsInitialized = false;
    // Both tokens are kept because these handlers capture this, and OnDestroy removes them by
    // token. The environment handler below captures nothing and looks its manager up on every
    // call, so it holds no pointer to this object.
    loadedToken = onLevelLoadedEvent.Add([this](Level*) { OnLevelLoaded(); });
    openedToken = onLevelEditorOpenedEvent.Add([this] { BuildViews(); });
    // The environment manager of the editor scene sits below the editor and cannot follow its
    // events itself: on every loaded level the theme background it made goes (its ground stays).
    onLevelLoadedEvent.Add([](Level*) {
        EnvironmentManager* environment = EnvironmentManager::Instance();
        Background* background = environment != nullptr ? environment->GetBackground() : nullptr;
        if (background != nullptr) background->gameObject()->world().Destroy(background->gameObject());
    });
}

// Runs BuildViews through the handler that Awake registered, so both views exist once this call
// returns.
void LevelEditorController::Start() { onLevelEditorOpenedEvent.Invoke(); }

void LevelEditorController::OnDestroy() {
    onLevelEditorClosedEvent.Invoke();
    onLevelLoadedEvent.Remove(loadedToken);
    onLevelEditorOpenedEvent.Remove(openedToken);
    LevelEditorMemory::Instance().Clear();
}

// ---- views

Level* LevelEditorController::MakeView(const char* name, bool is2D) {
    engine::ComponentRegistry::Ensure<Level>();
    engine::World& world = gameObject()->world();
    Level* view = nullptr;
    if (engine::GameObject* templ = levelPrefab.Get()) {
        engine::GameObject* go = world.Instantiate(*templ, engine::Vector3::Zero(), engine::Quaternion::Identity());
        view = go != nullptr ? go->GetComponent<Level>() : nullptr;
        // A template without a Level is destroyed again, so no stray copy stays beside the plain
        // object made below.
        if (view == nullptr && go != nullptr) world.Destroy(go);
    }
    if (view == nullptr) {
        Logger::LogError("LevelEditorController: no usable level template \"" + levelPrefab.Path() + "\"");
        view = world.CreateGameObject(name)->AddComponent<Level>();
    }
    view->gameObject()->SetName(name);
    engine::Transform* t = view->transform();
    if (is2D) {
        BetterSetParent::SetParentAndZero(t, level2DRoot.Get());
    } else {
        t->SetParent(level3DRoot.Get(), true);
    }
    t->SetLocalScale(engine::Vector3::One());
    return view;
}

void LevelEditorController::BuildViews() {
    auto levelData = std::make_shared<LevelData>();
    // One document goes to both views and to data, so an edit made through data.levelData concerns
    // both at once.
    data.levelData = levelData;
    const ThemeId theme = levelData->themeId;

    Level* view2D = MakeView("Level 2D", true);
    const Prefab2DDatabase* db2D = Prefab2DDatabase::Instance();
    const Prefab2DDatabase defaults2D;
    // Without a database in the scene the sizes come from a default-constructed one; the 3D view
    // falls back in the same way to a default LevelConfig.
    const Prefab2DDatabase& sizes2D = db2D != nullptr ? *db2D : defaults2D;
    if (db2D == nullptr) Logger::LogError("LevelEditorController: no 2D template database in the scene");
    view2D->Initialize(theme, std::make_shared<Tile2DPrefabProvider>(), sizes2D.tileWidth, sizes2D.tileHeight,
                       sizes2D.smallHeight, true);
    view2D->SetLevelData(levelData);
    data.level2D = view2D;

    Level* view3D = MakeView("Level 3D", false);
    const ConfigDatabase* config = ConfigDatabase::Instance();
    const ConfigDatabase::LevelConfig sizes3D = config != nullptr ? config->levelConfig : ConfigDatabase::LevelConfig{};
    view3D->Initialize(theme, std::make_shared<Tile3DPrefabProvider>(theme), sizes3D.tileWidth, sizes3D.tileHeight,
                       sizes3D.smallHeight, true);
    view3D->SetLevelData(levelData);
    data.level3D = view3D;

    data.levelPrefabsInitialized = true;
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        environment->Initialize(true, ThemeId::Laboratory, 0, std::nullopt);
}

// Data and views have to switch together: a view left on the old document would miss the edits,
// which go to data.levelData.
void LevelEditorController::HandToViews(const std::shared_ptr<LevelData>& levelData) {
    data.levelData = levelData;
    if (Level* view = Level2D()) view->SetLevelData(levelData);
    if (Level* view = Level3D()) view->SetLevelData(levelData);
}

// Removes the views' objects only; the document stays, which lets RefreshLevel clear a view and
// rebuild it from the same data.
void LevelEditorController::ClearEditorView(EditorType editorType) {
    if (editorType == EditorType::All) {
        ClearEditorView(EditorType::Editor2D);
        ClearEditorView(EditorType::Editor3D);
        return;
    }
    Level* view = editorType == EditorType::Editor2D ? Level2D() : Level3D();
    if (view != nullptr) view->DestroyGameObjects();
}

// Runs on each onLevelLoadedEvent and records the freshly loaded level, so the undo history holds
// a starting state before the first edit.
void LevelEditorController::OnLevelLoaded() {
    data.Init();
    CreateUndoPoint();
}

void LevelEditorController::RaiseChangedData() {
    // Listeners get a copy, so a handler that changes data while the event runs does not alter
    // what later handlers receive. The copied levelData still points to the same document.
    const LevelEditorData copy = data;
    onChangedLevelEditorData.Invoke(copy);
}

void LevelEditorController::ShowWarning(const std::string& message) { Logger::Log(message); }

// ---- properties and look-ups

ThemeId LevelEditorController::ThemeID() const {
    return data.levelData ? data.levelData->themeId : ThemeId::Laboratory;
}

std::optional<std::string> LevelEditorController::EnvironmentName() const {
    return data.levelData ? data.levelData->environmentName : std::nullopt;
}

void LevelEditorController::SetEnvironmentName(std::optional<std::string> name) {
    if (data.levelData) data.levelData->environmentName = std::move(name);
}

void LevelEditorController::SetBeautify(bool value) {
    data.beautify = value;
    StartCoroutine(RefreshLevel(EditorType::Editor2D));
}

Tile* LevelEditorController::GetTileWithPosition(const Position& position) const {
    const Level* view = Level2D();
    return view != nullptr ? view->GetTile(position) : nullptr;
}

TileDataPtr LevelEditorController::GetTileDataWithPosition(const Position& position) const {
    return data.levelData ? data.levelData->GetTile(position) : nullptr;
}

Level::WorldCoords LevelEditorController::GetWorldCoordsForPosition(const Position& position) const {
    Level* view = Level3D();
    return view != nullptr ? view->GetWorldCoordsForPosition(position) : Level::WorldCoords{};
}

// ---- tiles

void LevelEditorController::CreateTile(const TileData& ghostTileData) {
    if (!data.levelData) return;
    // The document gets its own clone, so the caller's ghost stays unchanged. The clone's layer is
    // replaced by the current one: a ghost at index 5, height 0, layer 2 lands on layer 1 when
    // actualLayer is 1. The undo point is left to the batch callers, which make one for all tiles.
    TileDataPtr copy = ghostTileData.CreateClone();
    copy->position = Position(copy->position.index, copy->position.height, data.actualLayer);
    data.levelData->CreateTile(copy);
}

void LevelEditorController::CreateTiles(const std::vector<TileDataPtr>& selectedTileDataList,
                                        const TileData& ghostTileData) {
    // One working ghost is moved from position to position, which works because CreateTile clones
    // it again for each tile. The layer of a selected position is overridden there.
    TileDataPtr ghost = ghostTileData.CreateClone();
    for (const TileDataPtr& selected : selectedTileDataList) {
        if (!selected) continue;
        ghost->position = selected->position;
        CreateTile(*ghost);
    }
    if (Level* view = Level3D()) view->Beautify();
    CreateUndoPoint();
}

void LevelEditorController::CreateTiles(const std::vector<TileDataPtr>& tileDataList) {
    for (const TileDataPtr& tile : tileDataList) {
        if (tile) CreateTile(*tile);
    }
    if (Level* view = Level3D()) view->Beautify();
    CreateUndoPoint();
}

void LevelEditorController::DeleteTileAtPosition(const Position& position) {
    if (data.levelData) data.levelData->RemoveTileAtPosition(position);
}

void LevelEditorController::DeleteTiles(const std::vector<TileDataPtr>& selectedTileDataList, bool deleteColumn) {
    for (const TileDataPtr& selected : selectedTileDataList) {
        if (!selected) continue;
        const Position p = selected->position;
        DeleteTileAtPosition(p);
        if (deleteColumn) {
            for (int32_t h = p.height - 1; h >= 0; --h) DeleteTileAtPosition(Position(p.index, h, 0));
        }
    }
    if (Level* view = Level3D()) view->Beautify();
    CreateUndoPoint();
}

void LevelEditorController::Insert(int32_t fromIndex, int32_t insertValue) {
    if (data.levelData) data.levelData->Insert(fromIndex, data.actualLayer, insertValue);
    CreateUndoPoint();
}

void LevelEditorController::DeleteAllTileWithLayer(int32_t layerIndex) {
    // Positions are gathered first, because deleting tiles while walking the view's container
    // could invalidate the walk.
    std::vector<Position> positions;
    if (const Level* view = Level3D()) {
        for (const auto& [position, tile] : view->Tiles()) {
            if (position.layer == layerIndex) positions.push_back(position);
        }
    }
    for (const Position& p : positions) DeleteTileAtPosition(p);
    CreateUndoPoint();
}

void LevelEditorController::SetSplineToLevel(int32_t layer, const std::string& splineName) {
    if (data.levelData) data.levelData->splinesForLayer.Set(layer, SplineData(splineName));
}

// ---- layers, theme, refresh

namespace {

// The layer change: the 2D view rebuilt on the new layer, then the event.
engine::Routine ChangeLayer(LevelEditorController& controller) {
    co_await controller.RefreshLevel(LevelEditorController::EditorType::Editor2D);
    // The layer is read after the wait, not before: after two quick NextLayer calls from layer 0,
    // both events can report 2.
    controller.onChangedLayerEvent.Invoke(controller.ActualLayer());
}

}  // namespace

void LevelEditorController::NextLayer() {
    ++data.actualLayer;
    StartCoroutine(ChangeLayer(*this));
}

void LevelEditorController::PreviousLayer() {
    // Layer 0 is the floor: called there, the number stays 0, but the view is still rebuilt and
    // the event still raised.
    if (data.actualLayer > 0) --data.actualLayer;
    StartCoroutine(ChangeLayer(*this));
}

void LevelEditorController::SetTheme(ThemeId theme) {
    // The theme goes into the document before the refresh starts, so the snapshot taken there
    // carries it. The theme event does not wait for the 3D rebuild; onLevelRefreshedEvent follows
    // that.
    if (data.levelData) data.levelData->themeId = theme;
    StartCoroutine(Refresh3DLevel());
    onChangedThemeEvent.Invoke(theme);
}

engine::Routine LevelEditorController::RefreshLevel(EditorType type) {
    // SaveLevel fails without a document, and the rebuild is then skipped while the data event
    // still goes out. For a single view LoadLevel does not read the snapshot back: it rebuilds
    // from the shared document.
    if (SaveLevel(Directory::Memory, FileType::LevelMemoryRefreshSave, false))
        co_await LoadLevel(type, Directory::Memory, FileType::LevelMemoryRefreshSave, true);
    RaiseChangedData();
}

engine::Routine LevelEditorController::Refresh3DLevel() {
    co_await RefreshLevel(EditorType::Editor3D);
    onLevelRefreshedEvent.Invoke(Level3D());
}

void LevelEditorController::RefreshData() { RaiseChangedData(); }

// ---- documents

bool LevelEditorController::CreateLevel(std::optional<std::string> levelName) {
    if (levelName) {
        // The name is checked before anything is touched, so a refusal leaves the open level as it
        // was. No name at all is accepted: the new level is then unnamed, and SaveLevel writes no
        // file for it until it has one.
        if (std::string refusal = FileManager::TypedNameRefusal(*levelName); !refusal.empty()) {
            Logger::LogError("Level name \"" + *levelName + "\" refused: " + refusal);
            return false;
        }
    }
    // The open level's file, when it has a name and tiles; an existing file is kept.
    const Level* view3D = Level3D();
    if (view3D != nullptr && view3D->TileCount() > 0 && data.levelName)
        SaveLevel(Directory::ResourcesDirectory, FileType::LevelSave, false);
    ClearEditorView(EditorType::Editor2D);
    ClearEditorView(EditorType::Editor3D);
    HandToViews(std::make_shared<LevelData>());
    data.levelName = std::move(levelName);
    onLevelLoadedEvent.Invoke(Level3D());
    return true;
}

std::shared_ptr<LevelData> LevelEditorController::ReadLevel(Directory directoryType, FileType fileType) const {
    std::shared_ptr<LevelData> read;
    // A memory read works for an unnamed level too, while a file read needs the name. Either way a
    // failed read ends in the fallback below, so callers never get null.
    if (directoryType == Directory::Memory) {
        if (std::optional<std::string> text = FileManager::GetLevelSaveInMemory(data.levelName, fileType))
            read = SerializedLevelDataManager::Deserialize(*text);
    } else if (data.levelName) {
        read = SerializedLevelDataManager::LoadLevelData(*data.levelName, directoryType, fileType);
    }
    if (!read) {
        // A missing or unreadable level opens as an empty one rather than as no level.
        Logger::LogError("LevelEditorController: level \"" + data.levelName.value_or("") +
                         "\" could not be read; an empty level is shown");
        read = std::make_shared<LevelData>();
    }
    return read;
}

engine::Routine LevelEditorController::LoadLevel(EditorType editorType, Directory directoryType, FileType fileType,
                                                 bool clearBeforeLoad) {
    if (clearBeforeLoad) ClearEditorView(editorType);
    co_await engine::NextFrame();
    switch (editorType) {
        case EditorType::All: {
            // The level is read once and handed to both views before their builds start, because
            // the single-view branches build from the document they already hold. Only the 3D
            // build is waited for, so the 2D build may still be running when this routine ends.
            HandToViews(ReadLevel(directoryType, fileType));
            StartCoroutine(LoadLevel(EditorType::Editor2D, directoryType, fileType, true));
            engine::RoutineHandle build3D =
                StartCoroutine(LoadLevel(EditorType::Editor3D, directoryType, fileType, true));
            if (build3D) co_await engine::WaitForRoutine(build3D);
            break;
        }
        case EditorType::Editor2D:
            if (Level* view = Level2D()) {
                engine::RoutineHandle build = view->StartCoroutine(view->BuildLevel(data.actualLayer, false));
                if (build) co_await engine::WaitForRoutine(build);
            }
            Beautify();
            break;
        case EditorType::Editor3D:
            if (Level* view = Level3D()) {
                engine::RoutineHandle build = view->StartCoroutine(view->BuildLevel(-1, true));
                if (build) co_await engine::WaitForRoutine(build);
                // The view is fetched again, as frames may have passed during the wait and the
                // earlier pointer may no longer be valid.
                if (Level* built = Level3D()) built->Beautify();
            }
            break;
    }
}

engine::Routine LevelEditorController::LoadLevel(std::string levelName) {
    // The name goes into data first, because ReadLevel looks the file up by data.levelName. The
    // event follows the 3D build, and its handler then takes the first undo snapshot.
    data.Init(std::move(levelName));
    co_await LoadLevel(EditorType::All, Directory::ResourcesDirectory, FileType::LevelSave, true);
    onLevelLoadedEvent.Invoke(Level3D());
}

bool LevelEditorController::SaveLevel(Directory directoryType, FileType fileType, bool overrideFile) {
    if (!data.levelData) return false;
    // Memory snapshots are handled before the name check because an unnamed level can have them
    // too. The overrideFile flag matters to files only.
    if (directoryType == Directory::Memory) {
        if (data.levelData->tiles) data.levelData->tiles->CleanUp();
        return FileManager::SaveToMemory(data.levelName,
                                         SerializedLevelDataManager::SerializeFormatted(*data.levelData), fileType);
    }
    if (!data.levelName) {
        Logger::LogError("LevelEditorController: the level has no name yet; nothing written");
        return false;
    }
    return SerializedLevelDataManager::SaveLevelData(*data.levelName, *data.levelData, directoryType, fileType,
                                                     overrideFile);
}

bool LevelEditorController::CreateUndoPoint() {
    // The data event goes out before the snapshot is taken, so a change that a listener makes to
    // the document is part of it.
    RaiseChangedData();
    return SaveLevel(Directory::Memory, FileType::LevelMemoryUndoSave, false);
}

// ---- undo and redo

bool LevelEditorController::ExitsUndoBackup() const {
    return FileManager::ExistsLavelSaveInMemory(data.levelName, FileType::LevelMemoryUndoSave);
}

bool LevelEditorController::ExitsRedoBackup() const {
    return FileManager::ExistsLavelSaveInMemory(data.levelName, FileType::LevelMemoryRedoSave);
}

bool LevelEditorController::Undo() {
    if (!ExitsUndoBackup()) return false;
    // The true returned below means that the restore was started, not that it is finished: the
    // level is replaced in a later frame. This path does not raise onLevelLoadedEvent, so
    // restoring records no undo point of its own.
    StartCoroutine(LoadLevel(EditorType::All, Directory::Memory, FileType::LevelMemoryUndoSave, true));
    return true;
}

bool LevelEditorController::Redo() {
    if (!ExitsRedoBackup()) return false;
    StartCoroutine(LoadLevel(EditorType::All, Directory::Memory, FileType::LevelMemoryRedoSave, true));
    return true;
}

}  // namespace tilehop
