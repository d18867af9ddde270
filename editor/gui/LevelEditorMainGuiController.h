#pragma once
// The editor's command layer between its buttons and actions and the editing parts. It moves
// the input focus to the module whose camera the pointer is over when Select is pressed
// (the control panel when none is), runs the file commands through the file popups, hands the
// edit commands to the 2D grid editor and the document controller, runs the test commands
// (saving first, asking before it overwrites), opens the spline and environment lists, shows
// warnings in the control panel and toggles the buttons' tooltips.
//
// Start-up (a routine): the focus goes to no module; one frame later the first level is opened
// (by the scene's opener when it has one, else as a new unnamed level), the module cameras are
// found and the handlers are added, after that first level's load event, and the commands are
// added to their actions' definitions (so keys and action buttons run them). Three frames later
// the control panel's file buttons are switched off; they come back one second after each
// later load or save.
//
// The scene's buttons call the commands by name (engine::IActionReceiver): "CreateNewLevel",
// "OpenLevel", "SaveLevel", "SaveLevelAs", "RenameLevel", "RecoverFromBackup", "Undo", "Redo",
// "Copy", "Cut", "Paste", "CreateTile", "DeleteTile", "Move(N)" (N signed), "PreviousLayer",
// "NextLayer", "TestFromStart", "TestFromSelection", "TestFromSelectionAsEndless",
// "EditKeys", "ShowTooltip", "OpenCurve", "OpenEnvironment", "ClearCurve".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/save/FileManager.h"
#include "editor/input/EditorInputTypes.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

class Level;
class LevelEditorButton;
class LevelEditorGUI;

class LevelEditorMainGuiController : public engine::Component, public engine::IActionReceiver {
    ENGINE_COMPONENT(LevelEditorMainGuiController)
  public:
    static constexpr const char* kOpenFilePopup = "LevelEditor/OpenFilePopup";
    static constexpr const char* kRecoverPopup = "LevelEditor/RecoverPopup";
    static constexpr const char* kOverwriteQuestion =
        "Do you really want to overwrite the existing level with this one?";

    // A module and the camera that shows it, in the order FindCams found them.
    using ModuleCam = std::pair<SelectedModule, engine::Handle<engine::Camera>>;

    Prefab2DDatabase::TileDataEntry selected;  // the palette's choice
    engine::Handle<engine::GameObject> root;
    std::vector<ModuleCam> moduleCams;
    std::vector<engine::Handle<LevelEditorButton>> editorBtns;
    float view3Dwidth = 16.0f;
    float view3Dheight = 9.0f;
    bool showing = false;
    int32_t pos = 0;
    engine::Handle<LevelEditorGUI> panel;
    bool testFromStart = false;
    bool testFromSelection = false;
    bool testAsEndless = false;
    bool initialized = false;

    // The registered one, else the one found in the scene (then registered).
    static LevelEditorMainGuiController* Instance();

    // The camera of a module; null when none was found.
    engine::Camera* CameraOf(SelectedModule module) const;

    void ShowWarning(const std::string& err);
    void FindCams();
    void OnEditorActionActivated(LevelEditorActionType action);
    void ShowTooltip();
    void EditKeys();
    void SelectPlatform(int32_t /*index*/) {}
    void SaveCurve() {}
    void ClearCurve();
    void OnLevel3DEditorInitialized() { FindCams(); }

    // ---- file commands and their popup callbacks
    void CreateNewLevel();
    void CreatePopupCallback(std::optional<std::string> name);
    void OpenLevel();
    void LoadPopupCallback(const std::string& name);
    void DeletePopupCallback(const std::string& name);
    void SaveLevel();
    void SaveLevelAs();
    void SaveAsCallback(const std::string& name);
    void RenameLevel();
    void RenameCallback(const std::string& newName);
    void RecoverFromBackup();
    void RecoverPopupOk(const std::string& name);
    void RecoverPopupDelete(const std::string& name);

    // ---- edit commands
    void Undo();
    void Redo();
    void Copy();
    void Cut();
    void Paste();
    void CreateTile();
    void DeleteTile();
    void Move(int32_t x);
    void InsertColumn();  // Move(1)
    void RemoveColumn();  // Move(-1)
    void PreviousLayer();
    void NextLayer();

    // ---- splines and environments
    void OpenCurve();
    void LoadCurvyPopupCallback(const std::string& name);
    void OpenEnvironment();
    void LoadEnvironmentPopupCallback(const std::string& name);
    void DeleteEnvironmentPopupCallback(const std::string& name);

    // ---- test play
    void TestFromStart();
    void TestFromSelection();
    void TestFromSelectionAsEndless();
    void OnOverrideNeccessary(const FileManager::ErrorData& err);
    void OverrideIt();

    void OnLevelLoadedEvent(Level* level);
    void OnLevelSavedEvent(const std::string& name);

    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine StartRoutine();
    // Adds the commands to the definitions of their actions (keys and action buttons); Undo and
    // Redo are the key commands' (EditorKeyCommands).
    void AddActionCommands();
    engine::Routine EnableFileButtonsLater();
    void SetFileButtonsInteractable(bool on);
    // Saves without overwriting while the overwrite question is armed; true when it saved.
    bool SaveAskingBeforeOverwrite();
    // The test commands' steps: name check, pending test, save, test.
    void SaveAndTest(bool fromStart, bool asEndless);
    void StartPendingTest();
    std::vector<std::string> LevelNamesAndEmpty() const;
    void OpenNamePopup(void (LevelEditorMainGuiController::*callback)(const std::string&), bool withDefault);

    static inline engine::Handle<LevelEditorMainGuiController> instance;
};

}  // namespace tilehop
