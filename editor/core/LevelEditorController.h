#pragma once
// The level editor's document controller: owns the open level (LevelEditorData), shows it in
// two views made from one level template, a 2D grid ("Level 2D", the actual layer only, with
// the 2D tile templates of Prefab2DDatabase) and a 3D preview ("Level 3D", every layer on its
// spline), and is the one place through which tiles, layers, theme and splines are edited.
// After each edit that is a step of its own it takes an undo point: a snapshot of the level in
// the level-file store's Memory directory (LevelEditorMemory).
//
// Start-up: Awake registers the controller and adds its own handlers (views built on
// onLevelEditorOpenedEvent; layer reset and first undo point on onLevelLoadedEvent); Start
// raises onLevelEditorOpenedEvent. Every event starts with one listener that does nothing;
// listeners run in the order they were added.
//
// Routines (LoadLevel, RefreshLevel, Refresh3DLevel, LoadBackupLevel) are started on the
// controller (StartCoroutine) and read the name, layer and level when they reach the step
// that needs them. The file operations are in LevelEditorControllerFiles.cpp, test play and the
// return from it in LevelEditorTestPlay.cpp.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/boot/ILevelDataReceiver.h"
#include "core/model/LevelEditorTestData.h"
#include "core/model/Position.h"
#include "core/model/ThemeId.h"
#include "core/save/FileManager.h"
#include "editor/core/LevelEditorData.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/TileData.h"

namespace tilehop {

class Tile;

class LevelEditorController : public engine::Component, public ILevelDataReceiver {
    ENGINE_COMPONENT(LevelEditorController)

  public:
    enum class EditorType : int32_t { All = 0, Editor2D = 1, Editor3D = 2 };
    using Directory = FileManager::DirectoryType;
    using FileType = FileManager::FileType;

    // The name of the clipboard file (the text of its file type's name).
    static constexpr const char* kClipboardName = "LevelClipboardSave";

    // ---- events
    engine::Event<> onLevelEditorOpenedEvent;
    engine::Event<> onLevelEditorClosedEvent;
    engine::Event<Level*> onLevelLoadedEvent;     // the 3D view
    engine::Event<Level*> onLevelRefreshedEvent;  // the 3D view
    engine::Event<const std::string&> onLevelSavedEvent;
    engine::Event<int32_t> onChangedLayerEvent;
    engine::Event<ThemeId> onChangedThemeEvent;
    engine::Event<const LevelEditorData&> onChangedLevelEditorData;

    // ---- template fields
    engine::TemplateRef levelPrefab;                // the Level template of both views
    engine::Handle<engine::Transform> level2DRoot;  // parent of "Level 2D" (placed at its origin)
    engine::Handle<engine::Transform> level3DRoot;  // parent of "Level 3D" (world placement kept)

    LevelEditorController();

    // The registered controller, else the first one in the loaded scenes (then registered).
    static LevelEditorController* Instance();

    // ---- properties
    const LevelEditorData& Data() const { return data; }
    int32_t ActualLayer() const { return data.actualLayer; }
    const std::optional<std::string>& LevelName() const { return data.levelName; }
    ThemeId ThemeID() const;
    std::optional<std::string> EnvironmentName() const;
    void SetEnvironmentName(std::optional<std::string> name);
    bool IsBeautify() const { return data.beautify; }
    // Stores the flag and starts RefreshLevel(Editor2D).
    void SetBeautify(bool value);
    Level* Level2D() const { return data.level2D.Get(); }
    Level* Level3D() const { return data.level3D.Get(); }
    LevelData* CurrentLevelData() const { return data.levelData.get(); }

    // ---- measurements (over the 2D view, that is the actual layer)
    int32_t GetLevelLength(int32_t layer) const { return data.GetLevelMaxIndex(layer); }
    int32_t GetLevelMinHeight() const { return data.GetLevelMinHeight(); }
    int32_t GetLevelMaxHeight(int32_t index) const { return data.GetLevelMaxHeight(index); }
    int32_t GetLevelMaxLayer() const { return data.GetLevelMaxLayer(); }
    int32_t GetPickUpNumber() const { return data.GetPickUpNumber(); }

    // ---- look-ups
    Tile* GetTileWithPosition(const Position& position) const;
    TileDataPtr GetTileDataWithPosition(const Position& position) const;
    // Where a tile of that cell stands in the 3D preview (origin without a 3D view).
    Level::WorldCoords GetWorldCoordsForPosition(const Position& position) const;

    // ---- tile edits (a new tile always goes to the actual layer)
    // One tile from a copy of the ghost tile at its own index and height; no undo point.
    void CreateTile(const TileData& ghostTileData);
    // A copy of the ghost tile at every selected cell, then one undo point (also for an empty
    // selection).
    void CreateTiles(const std::vector<TileDataPtr>& selectedTileDataList, const TileData& ghostTileData);
    // Every tile of the list, then one undo point (paste).
    void CreateTiles(const std::vector<TileDataPtr>& tileDataList);
    // Removes the tiles at the selected cells (with deleteColumn also the cells beneath, at
    // layer 0), then one undo point.
    void DeleteTiles(const std::vector<TileDataPtr>& selectedTileDataList, bool deleteColumn);
    void DeleteTileAtPosition(const Position& position);  // no undo point
    // Inserts (or, negative, removes) columns of the actual layer from that index; undo point.
    void Insert(int32_t fromIndex, int32_t insertValue);
    void DeleteAllTileWithLayer(int32_t layerIndex);
    void DeleteMaxLayer() { DeleteAllTileWithLayer(GetLevelMaxLayer()); }
    // The layer's spline template, replacing an entry or adding one; no undo point.
    void SetSplineToLevel(int32_t layer, const std::string& splineName);

    // ---- layers, theme, refresh (none takes an undo point)
    void NextLayer();
    void PreviousLayer();
    void SetTheme(ThemeId theme);
    engine::Routine Refresh3DLevel();
    engine::Routine RefreshLevel(EditorType type);
    void RefreshData();
    void Beautify() {}  // the 2D view's counterpart of the 3D view's beautify: nothing

    // ---- documents
    // Writes the open level's file first when it has a name and tiles (never overwriting),
    // then opens an empty level under the name (none: unnamed). False, with nothing changed,
    // for a name the store refuses.
    bool CreateLevel(std::optional<std::string> levelName);
    engine::Routine LoadLevel(std::string levelName);
    engine::Routine LoadLevel(EditorType editorType, Directory directoryType, FileType fileType, bool clearBeforeLoad);
    void ClearEditorView(EditorType editorType);
    // One write of the open level; the Memory directory takes snapshots (never fails).
    bool SaveLevel(Directory directoryType, FileType fileType, bool overrideFile);
    bool CreateUndoPoint();

    // ---- undo and redo
    bool ExitsUndoBackup() const;
    bool ExitsRedoBackup() const;
    // Start the load of the snapshot; false (nothing done) when there is none.
    bool Undo();
    bool Redo();

    // ---- files (LevelEditorControllerFiles.cpp)
    bool SaveLevel(bool overrideFile);
    bool SaveAsLevel(const std::string& newLevelName);
    bool RenameLevel(const std::string& newLevelName);
    // Removes a file of that directory and type that the store lists; a backup of the open
    // level is written first.
    bool RemoveLevel(const std::string& levelName, Directory directoryType, FileType fileType);
    bool CreateLevelBackup();
    engine::Routine LoadBackupLevel(std::string backupName);
    bool SaveLevelDataToClipboard(LevelData& clipboardLevelData);
    std::shared_ptr<LevelData> LoadLevelDataInClipboard();
    // Copy: the tiles of those cells as the level holds them now, into the clipboard file.
    bool CopyToClipboard(const std::vector<Position>& selection);
    // Paste: the clipboard's tiles moved so that their lowest index and height land on `at`,
    // created on the actual layer with one undo point. False when there is no clipboard.
    bool PasteFromClipboard(const Position& at);

    // ---- test play (LevelEditorTestPlay.cpp)
    // The game scene (through the loading scene) with a new record of the open level and its
    // theme, from the level's start. The level must be named (the game builds it by name from
    // its saved file); an unnamed level is not tested (logged).
    void TestLevel();
    // The same from the given cell (the game keeps its index and layer and takes the height
    // from the level); `endless` is carried along.
    void TestLevelToSelectedPosition(const Position& startPosition, bool endless);
    // The scene loader's message: a test-play record in the table starts LoadLevelData.
    void OnLevelDataSet(engine::AnyTable& data) override;
    // The return from a test play: waits (re-checking every second) until both views are
    // built, then loads the record's level by name and sets the record's theme.
    engine::Routine LoadLevelData(LevelEditorTestData editorTestData);
    // True from the message with a record until its level is open in both views.
    bool IsLoadingLevelData() const { return loadingLevelData; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void BuildViews();
    Level* MakeView(const char* name, bool is2D);
    void OnLevelLoaded();
    void HandToViews(const std::shared_ptr<LevelData>& levelData);
    std::shared_ptr<LevelData> ReadLevel(Directory directoryType, FileType fileType) const;
    void RaiseChangedData();
    void ShowWarning(const std::string& message);
    // Backs the open level up, then saves it under a typed new name; on failure the open level keeps
    // its old name. The old name is handed back for the caller (none when it had none).
    bool SaveUnderNewName(const std::string& newLevelName, std::optional<std::string>& oldName);

    void StartTest(LevelEditorTestData record);

    LevelEditorData data;
    bool loadingLevelData = false;
    engine::EventToken openedToken;
    engine::EventToken loadedToken;

    static inline engine::Handle<LevelEditorController> instance;
};

}  // namespace tilehop
