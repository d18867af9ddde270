/*
 * Connects the level editor's buttons, shortcuts and popups to the controllers that do the work. A
 * command arrives either from an input action event, wired in AddActionCommands, or by name
 * through OnAction; both end in the same methods. File commands open a popup and go on in a
 * callback once the user answers. Saving and test play share three test flags, which carry the
 * pending test across the overwrite question. StartRoutine sets the order: first level, cameras,
 * subscriptions, then the control panel, without which warnings and file buttons do nothing.
 */
#include "editor/gui/LevelEditorMainGuiController.h"

#include <charconv>

#include "core/gui/GuiPanelManager.h"
#include "core/gui/files/EnterNamePopup.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/gui/files/SurePopup.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorButton.h"
#include "editor/input/EditKeysPopup.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/CameraWindow.h"
#include "editor/panel/LevelEditorGUI.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

using Manager = Varel::GuiManager::GuiPanelManager;
using NameAction = std::function<void(const std::string&)>;
using Dir = FileManager::DirectoryType;
using Type = FileManager::FileType;

// Popups opened here all pass through this check: with no panel manager the messages are dropped,
// an error is logged and the command ends without effect.
void OpenPopup(const char* id, Varel::GuiManager::PanelMessages messages) {
    Manager* manager = Manager::Instance();
    if (manager == nullptr) {
        Logger::LogError(std::string("LevelEditorMainGuiController: no panel manager for ") + id);
        return;
    }
    manager->OpenPopup(id, std::move(messages));
}

// A missing name and an empty one both count as unnamed; SaveLevel and SaveAndTest then turn to
// Save As.
bool HasName(const LevelEditorController& editor) {
    return editor.LevelName().has_value() && !editor.LevelName()->empty();
}

}  // namespace

// The stored handle is tried first; the world is searched only when it is empty, and the result is
// kept for the next call. Null without a current world or a match, so callers must test it.
LevelEditorMainGuiController* LevelEditorMainGuiController::Instance() {
    if (LevelEditorMainGuiController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    LevelEditorMainGuiController* found = engine::World::Current().FindObjectOfType<LevelEditorMainGuiController>();
    instance = found;
    return found;
}

void LevelEditorMainGuiController::Awake() { instance = this; }

void LevelEditorMainGuiController::Start() { StartCoroutine(StartRoutine()); }

// Runs over several frames, so the component is only partly ready for a while: the handlers are
// attached after the first level is open, and `panel` is set three frames after that.
engine::Routine LevelEditorMainGuiController::StartRoutine() {
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance())
        input->ChangeSelectedInputModule(SelectedModule::None);
    co_await engine::NextFrame();
    // The scene's opener opens the first level (the payload's, else a new unnamed one); wait for
    // it so that first load does not reach the handlers below.
    if (engine::World::Current().FindObjectOfType<LevelEditorOpener>() != nullptr) {
        co_await engine::WaitUntil([] {
            // The opener is looked up again on every poll instead of being kept, so the wait also
            // ends if it is destroyed meanwhile.
            const auto* opener = engine::World::Current().FindObjectOfType<LevelEditorOpener>();
            return opener == nullptr || opener->Opened();
        });
    } else {
        // With no opener in the scene an unnamed level is created here, also before the handlers
        // listen.
        CreatePopupCallback(std::nullopt);
    }
    // The camera list is built before the action handler is attached, so the first Select already
    // has views to test.
    FindCams();
    engine::Log::Info("main gui subscription");
    // The controllers may outlive this component, so their listeners hold a handle and do nothing
    // once it no longer resolves.
    engine::Handle<LevelEditorMainGuiController> self(this);
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        input->onEditorActionActivated.Add([self](LevelEditorActionType action) {
            if (LevelEditorMainGuiController* gui = self.Get()) gui->OnEditorActionActivated(action);
        });
    }
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor->onLevelLoadedEvent.Add([self](Level* level) {
            if (LevelEditorMainGuiController* gui = self.Get()) gui->OnLevelLoadedEvent(level);
        });
        editor->onLevelSavedEvent.Add([self](const std::string& name) {
            if (LevelEditorMainGuiController* gui = self.Get()) gui->OnLevelSavedEvent(name);
        });
    }
    AddActionCommands();
    co_await engine::WaitForFrames(3);
    // SetFileButtonsInteractable and ShowWarning read this handle and return quietly while it is
    // empty, so the search has to come before the call below.
    panel = engine::World::Current().FindObjectOfType<LevelEditorGUI>();
    SetFileButtonsInteractable(false);
    // The first level was opened before the handlers listened: its buttons come back a second
    // after it like after any later load, else a freshly opened editor could not save or open.
    const LevelEditorController* editor = LevelEditorController::Instance();
    // A non-null Level2D shows that a level is already open; otherwise the buttons stay off until
    // the first load or save event.
    if (editor != nullptr && editor->Level2D() != nullptr) StartCoroutine(EnableFileButtonsLater());
}

// Attaches one listener per table entry. It must run only once for each component: a second run
// would add every listener again, and one key press would run its command twice.
void LevelEditorMainGuiController::AddActionCommands() {
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    using Command = void (LevelEditorMainGuiController::*)();
    using A = LevelEditorActionType;
    // A command reached by a shortcut needs an entry here; one reached by a scene button needs an
    // entry in OnAction's table. The two lists differ: Undo and Redo are only there, InsertColumn
    // and RemoveColumn only here.
    static constexpr std::pair<A, Command> kActionCommands[] = {
        {A::CreateNewLevel, &LevelEditorMainGuiController::CreateNewLevel},
        {A::LoadLevel, &LevelEditorMainGuiController::OpenLevel},
        {A::RenameLevel, &LevelEditorMainGuiController::RenameLevel},
        {A::SaveLevel, &LevelEditorMainGuiController::SaveLevel},
        {A::SaveAsLevel, &LevelEditorMainGuiController::SaveLevelAs},
        {A::RestoreLevel, &LevelEditorMainGuiController::RecoverFromBackup},
        {A::TestLevel, &LevelEditorMainGuiController::TestFromStart},
        {A::TestLevelToSelectedPosition, &LevelEditorMainGuiController::TestFromSelection},
        {A::TestFromSelectAsEndless, &LevelEditorMainGuiController::TestFromSelectionAsEndless},
        {A::NextLayer, &LevelEditorMainGuiController::NextLayer},
        {A::PreviousLayer, &LevelEditorMainGuiController::PreviousLayer},
        {A::ToggleTooltips, &LevelEditorMainGuiController::ShowTooltip},
        {A::ChangeShortcuts, &LevelEditorMainGuiController::EditKeys},
        {A::CopySelectedTile, &LevelEditorMainGuiController::Copy},
        {A::CutSelectedTile, &LevelEditorMainGuiController::Cut},
        {A::PasteSelectedTile, &LevelEditorMainGuiController::Paste},
        {A::CreateTileToSelectedPositions, &LevelEditorMainGuiController::CreateTile},
        {A::RemoveTileToSelectedPositions, &LevelEditorMainGuiController::DeleteTile},
        {A::InsertXColumn, &LevelEditorMainGuiController::InsertColumn},
        {A::DeleteXColumn, &LevelEditorMainGuiController::RemoveColumn},
        {A::LoadEnvironment, &LevelEditorMainGuiController::OpenEnvironment},
        {A::LoadCurvy, &LevelEditorMainGuiController::OpenCurve},
    };
    engine::Handle<LevelEditorMainGuiController> self(this);
    for (const auto& [action, command] : kActionCommands) {
        engine::Event<>* event = input->GetEventWithActionType(action);
        // An action for which the input manager has no event is skipped, and the others are still
        // wired.
        if (event == nullptr) continue;
        // The init capture copies the member pointer out of the structured binding, so the
        // listener does not depend on the loop variable.
        event->Add([self, command = command] {
            if (LevelEditorMainGuiController* gui = self.Get()) (gui->*command)();
        });
    }
}

void LevelEditorMainGuiController::OnLevelLoadedEvent(Level* /*level*/) { StartCoroutine(EnableFileButtonsLater()); }

void LevelEditorMainGuiController::OnLevelSavedEvent(const std::string& /*name*/) {
    StartCoroutine(EnableFileButtonsLater());
}

// A load and a save close together start one wait each. They need no cancelling, since both only
// switch the buttons on.
engine::Routine LevelEditorMainGuiController::EnableFileButtonsLater() {
    co_await engine::WaitForSeconds(1.0f);
    SetFileButtonsInteractable(true);
}

void LevelEditorMainGuiController::SetFileButtonsInteractable(bool on) {
    LevelEditorGUI* controlPanel = panel.Get();
    if (controlPanel == nullptr) return;
    for (const engine::Handle<engine::Button>& button : controlPanel->filePanelDeactiveButtons) {
        // Buttons destroyed since the panel listed them resolve to null and are passed over.
        if (engine::Button* b = button.Get()) b->SetInteractable(on);
    }
}

// Callers pass plain text; the red colour is added here as rich text. With no panel the warning is
// dropped, not queued.
void LevelEditorMainGuiController::ShowWarning(const std::string& err) {
    LevelEditorGUI* controlPanel = panel.Get();
    if (controlPanel == nullptr) return;
    controlPanel->DisplayWarning("<color=#ff0000>" + err + "</color>");
}

// Null means either that no window was found for the module or that its camera is gone, so callers
// cannot tell the two apart.
engine::Camera* LevelEditorMainGuiController::CameraOf(SelectedModule module) const {
    for (const auto& [m, cam] : moduleCams) {
        if (m == module) return cam.Get();
    }
    return nullptr;
}

// Rebuilds the module-to-camera list from the active windows. `initialized` is false during the
// rebuild, and OnEditorActionActivated ignores Select until it is true again.
void LevelEditorMainGuiController::FindCams() {
    initialized = false;
    moduleCams.clear();
    std::vector<CameraWindow*> windows;
    engine::World::Current().FindObjectsOfType(windows);
    for (CameraWindow* window : windows) {
        if (!window->IsActiveAndEnabled()) continue;
        bool known = false;
        for (const auto& entry : moduleCams) known = known || entry.first == window->module;
        // One entry per module: the first active window found wins, and later ones with the same
        // module are ignored.
        if (known) continue;
        // A window without a camera still takes its module's place, with an empty handle that the
        // pointer test skips.
        moduleCams.emplace_back(window->module, window->GetComponent<engine::Camera>());
    }
    initialized = true;
}

// Moves the input focus to the view under the pointer on Select. With any popup open it does
// nothing, so a click in a popup cannot change the module behind it.
void LevelEditorMainGuiController::OnEditorActionActivated(LevelEditorActionType action) {
    if (Manager* manager = Manager::Instance(); manager != nullptr && !manager->GetTopPopup().empty()) return;
    if (action != LevelEditorActionType::Select || !initialized) return;
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    const engine::Vector2 pointer = engine::Input::PointerPosition();
    // The control panel is the fallback: it gets the focus when the pointer lies in no other
    // module's view.
    SelectedModule focus = SelectedModule::ControlPanel;
    for (const auto& [module, cam] : moduleCams) {
        // Skipped so that the panel's own camera rectangle cannot win over another view that also
        // contains the pointer.
        if (module == SelectedModule::ControlPanel) continue;
        const engine::Camera* camera = cam.Get();
        // Where views overlap, the first match in `moduleCams` order takes the focus.
        if (camera != nullptr && camera->GetPixelRect().Contains(pointer.x, pointer.y)) {
            focus = module;
            break;
        }
    }
    input->ChangeSelectedInputModule(focus);
    // Logs the module read back from the input manager, not `focus`, so the line shows what is
    // really in force.
    Logger::Log("Selected module is: " + std::string(ToName(input->GetSelectedModule())));
}

// Applies one shared state to all registered buttons, which add themselves to `editorBtns` in
// their Awake.
void LevelEditorMainGuiController::ShowTooltip() {
    for (const engine::Handle<LevelEditorButton>& handle : editorBtns) {
        if (LevelEditorButton* button = handle.Get()) {
            if (showing)
                button->HideTooltip();
            else
                button->ShowTooltip();
        }
    }
    // Flipped once after the loop, so every button in a pass gets the same treatment.
    showing = !showing;
}

void LevelEditorMainGuiController::EditKeys() { OpenPopup(EditKeysPopup::kId, nullptr); }

void LevelEditorMainGuiController::ClearCurve() { engine::Log::Info("Q Select"); }

// ---- file commands

std::vector<std::string> LevelEditorMainGuiController::LevelNamesAndEmpty() const {
    std::vector<std::string> names = FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelSave);
    // The added empty string puts a blank name on the list of bad names, next to the existing
    // levels.
    names.emplace_back();
    return names;
}

// Shared by Save As and Rename, which differ only in the member function called with the entered
// name. That pointer is copied into the delegate, because the popup answers after this method has
// returned.
void LevelEditorMainGuiController::OpenNamePopup(void (LevelEditorMainGuiController::*callback)(const std::string&),
                                                 bool withDefault) {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(EnterNamePopup::OKAY_DELEGATE, NameAction([self, callback](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) (gui->*callback)(name);
                  }));
    messages->Set(EnterNamePopup::BAD_NAMES, LevelNamesAndEmpty());
    if (withDefault) {
        const LevelEditorController* editor = LevelEditorController::Instance();
        // An unnamed level, or no editor at all, gives an empty default.
        messages->Set(EnterNamePopup::DEFAULT_STRING,
                      editor != nullptr ? editor->LevelName().value_or(std::string()) : std::string());
    }
    OpenPopup(EnterNamePopup::kId, std::move(messages));
}

// Builds its popup itself because CreatePopupCallback takes an optional string, which does not fit
// the callback type of OpenNamePopup. No default name is set.
void LevelEditorMainGuiController::CreateNewLevel() {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(EnterNamePopup::OKAY_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->CreatePopupCallback(name);
                  }));
    messages->Set(EnterNamePopup::BAD_NAMES, LevelNamesAndEmpty());
    OpenPopup(EnterNamePopup::kId, std::move(messages));
}

// Serves two callers: the name popup passes a name, while StartRoutine passes nullopt for an
// unnamed level.
void LevelEditorMainGuiController::CreatePopupCallback(std::optional<std::string> name) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->CreateLevel(std::move(name));
}

void LevelEditorMainGuiController::OpenLevel() {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(OpenFilePopup::OKAY_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->LoadPopupCallback(name);
                  }));
    messages->Set(OpenFilePopup::DELETE_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->DeletePopupCallback(name);
                  }));
    // The file names are read each time the popup is opened, so levels saved since the last time
    // are listed.
    messages->Set(OpenFilePopup::LIST_OF_OPTIONS, FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelSave));
    OpenPopup(kOpenFilePopup, std::move(messages));
}

void LevelEditorMainGuiController::LoadPopupCallback(const std::string& name) {
    // LoadLevel is a coroutine, so it has to be handed to StartCoroutine; calling it as a plain
    // function would not carry it through its frames.
    if (LevelEditorController* editor = LevelEditorController::Instance()) StartCoroutine(editor->LoadLevel(name));
}

void LevelEditorMainGuiController::DeletePopupCallback(const std::string& name) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->RemoveLevel(name, Dir::ResourcesDirectory, Type::LevelSave);
}

// Tries to save without overwriting. True means the save is done. False means there is no editor,
// the save failed, or the file exists and the overwrite question has been opened; in that last
// case OverrideIt goes on after the user agrees.
bool LevelEditorMainGuiController::SaveAskingBeforeOverwrite() {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return false;
    engine::Handle<LevelEditorMainGuiController> self(this);
    // The listener lives only for this one save, so a clash reported by some other file operation
    // does not open the question. It relies on the event being raised inside SaveLevel.
    const int listener =
        FileManager::onExistsFileNotOverrideEvent.AddListener([self](const FileManager::ErrorData& err) {
            if (LevelEditorMainGuiController* gui = self.Get()) gui->OnOverrideNeccessary(err);
        });
    const bool saved = editor->SaveLevel(false);
    FileManager::onExistsFileNotOverrideEvent.RemoveListener(listener);
    return saved;
}

void LevelEditorMainGuiController::SaveLevel() {
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    if (!HasName(*editor)) {
        SaveLevelAs();
        return;
    }
    // Drops a test left waiting by an earlier command. Say TestFromStart met an existing file and
    // the user declined: testFromStart is still true, and without this line agreeing to overwrite
    // on this plain save would start that test.
    testFromStart = testFromSelection = testAsEndless = false;
    SaveAskingBeforeOverwrite();
}

void LevelEditorMainGuiController::SaveLevelAs() { OpenNamePopup(&LevelEditorMainGuiController::SaveAsCallback, true); }

void LevelEditorMainGuiController::SaveAsCallback(const std::string& name) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->SaveAsLevel(name);
}

void LevelEditorMainGuiController::RenameLevel() { OpenNamePopup(&LevelEditorMainGuiController::RenameCallback, true); }

void LevelEditorMainGuiController::RenameCallback(const std::string& newName) {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->RenameLevel(newName);
}

void LevelEditorMainGuiController::RecoverFromBackup() {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(OpenFilePopup::OKAY_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->RecoverPopupOk(name);
                  }));
    messages->Set(OpenFilePopup::DELETE_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->RecoverPopupDelete(name);
                  }));
    // Backups are listed from the game directory, not the resources directory. RecoverPopupDelete
    // has to use the same directory and file type, or it would look for the chosen name in the
    // wrong place.
    messages->Set(OpenFilePopup::LIST_OF_OPTIONS, FileManager::GetFileNames(Dir::GameDirectory, Type::LevelBackupSave));
    OpenPopup(kRecoverPopup, std::move(messages));
}

void LevelEditorMainGuiController::RecoverPopupOk(const std::string& name) {
    // The backup load is a coroutine too and runs on this component.
    if (LevelEditorController* editor = LevelEditorController::Instance())
        StartCoroutine(editor->LoadBackupLevel(name));
}

void LevelEditorMainGuiController::RecoverPopupDelete(const std::string& name) {
    if (LevelEditorController* editor = LevelEditorController::Instance())
        editor->RemoveLevel(name, Dir::GameDirectory, Type::LevelBackupSave);
}

// ---- edit commands

void LevelEditorMainGuiController::Undo() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->Undo();
}
void LevelEditorMainGuiController::Redo() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->Redo();
}
void LevelEditorMainGuiController::Copy() {
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) grid->CopySelectedItems();
}
void LevelEditorMainGuiController::Cut() {
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) grid->CutSelectedItems();
}
void LevelEditorMainGuiController::Paste() {
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) grid->PasteCutawayItems();
}

// Builds a ghost tile from the type and the four data blocks of `selected`, then lets the grid
// place it on the selected cells.
void LevelEditorMainGuiController::CreateTile() {
    Level2DEditorController* grid = Level2DEditorController::Instance();
    if (grid == nullptr) return;
    TileData ghost(1, 1, 0, selected.type);
    ghost.pickupData = selected.pickupData;
    ghost.checkpointData = selected.checkpointData;
    ghost.movingTileData = selected.movingTileData;
    ghost.growingTileData = selected.growingTileData;
    // Must come before the creation call, which reads the grid's ghost tile. The grid stores its
    // own copy, so the local `ghost` may go out of scope.
    grid->SetGhostTileType(ghost);
    grid->CreateTileToSelectedPositions();
}

void LevelEditorMainGuiController::DeleteTile() {
    // Passes false for `deleteColumn`; taking out a column goes through Move with a negative count
    // instead.
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) grid->RemoveTileSelectedItems(false);
}
void LevelEditorMainGuiController::Move(int32_t x) {
    if (Level2DEditorController* grid = Level2DEditorController::Instance()) grid->Insert(x);
}
// The shortcuts insert or remove one column at a time; scene buttons can give any count through
// "Move(N)".
void LevelEditorMainGuiController::InsertColumn() { Move(1); }
void LevelEditorMainGuiController::RemoveColumn() { Move(-1); }
void LevelEditorMainGuiController::PreviousLayer() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->PreviousLayer();
}
void LevelEditorMainGuiController::NextLayer() {
    if (LevelEditorController* editor = LevelEditorController::Instance()) editor->NextLayer();
}

// ---- splines and environments

void LevelEditorMainGuiController::OpenCurve() {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(OpenFilePopup::OKAY_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->LoadCurvyPopupCallback(name);
                  }));
    // Only an okay delegate is set here; unlike the level and environment popups, this one gets no
    // delete action.
    messages->Set(OpenFilePopup::LIST_OF_OPTIONS,
                  FileManager::GetFileNames(Dir::ResourcesDirectory, Type::CurvyPrefab));
    OpenPopup(kOpenFilePopup, std::move(messages));
}

void LevelEditorMainGuiController::LoadCurvyPopupCallback(const std::string& name) {
    // The chosen spline is loaded as the Main type, whatever its name.
    if (LevelEditorCurvyController* curvy = LevelEditorCurvyController::Instance())
        curvy->LoadGameSplinePrefab(name, LevelEditorCurvyController::SplineType::Main);
}

void LevelEditorMainGuiController::OpenEnvironment() {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(OpenFilePopup::OKAY_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->LoadEnvironmentPopupCallback(name);
                  }));
    messages->Set(OpenFilePopup::DELETE_DELEGATE, NameAction([self](const std::string& name) {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->DeleteEnvironmentPopupCallback(name);
                  }));
    // The okay and delete callbacks get the bare name from this list and leave finding the file to
    // the environment controller.
    messages->Set(OpenFilePopup::LIST_OF_OPTIONS,
                  FileManager::GetFileNames(Dir::ResourcesDirectory, Type::EnvironmentSave));
    OpenPopup(kOpenFilePopup, std::move(messages));
}

void LevelEditorMainGuiController::LoadEnvironmentPopupCallback(const std::string& name) {
    if (LevelEditorEnvironmentController* environment = LevelEditorEnvironmentController::Instance())
        StartCoroutine(environment->LoadEnvironment(name));
}

void LevelEditorMainGuiController::DeleteEnvironmentPopupCallback(const std::string& name) {
    if (LevelEditorEnvironmentController* environment = LevelEditorEnvironmentController::Instance())
        environment->RemoveEnvironmentSaveFile(name);
}

// ---- test play

void LevelEditorMainGuiController::TestFromStart() { SaveAndTest(true, false); }
void LevelEditorMainGuiController::TestFromSelection() { SaveAndTest(false, false); }
void LevelEditorMainGuiController::TestFromSelectionAsEndless() { SaveAndTest(false, true); }

// Saves first and starts the test only once the save has succeeded, either here or later in
// OverrideIt.
void LevelEditorMainGuiController::SaveAndTest(bool fromStart, bool asEndless) {
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    if (!HasName(*editor)) {
        // Save As does not lead back here, so after naming the level the user has to start the
        // test again.
        SaveLevelAs();
        return;
    }
    // The flags are set before the save because the overwrite question is answered after this
    // method has returned, and OverrideIt has no other way to know which test was asked for.
    testFromStart = fromStart;
    testFromSelection = !fromStart;
    testAsEndless = asEndless;
    if (SaveAskingBeforeOverwrite()) StartPendingTest();
}

// Starts the test that the flags describe. With testFromStart and testFromSelection both false, as
// after a plain SaveLevel, it does nothing, so OverrideIt can call it in every case.
void LevelEditorMainGuiController::StartPendingTest() {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    if (testFromStart) {
        editor->TestLevel();
    } else if (testFromSelection) {
        const Level2DEditorController* grid = Level2DEditorController::Instance();
        // Without a grid controller the test starts at Position(0, 1, layer), with the editor's
        // current layer as the last value.
        const Position start = grid != nullptr ? grid->lastSelectedTileData() : Position(0, 1, editor->ActualLayer());
        editor->TestLevelToSelectedPosition(start, testAsEndless);
    }
}

// Called during SaveLevel(false) when the file already exists. It only opens the question and
// returns, so the save in progress ends unsaved. No action is bound for declining, and the test
// flags then keep their values.
void LevelEditorMainGuiController::OnOverrideNeccessary(const FileManager::ErrorData& /*err*/) {
    auto messages = Varel::GuiManager::NewMessages();
    engine::Handle<LevelEditorMainGuiController> self(this);
    messages->Set(SurePopup::OKAY_DELEGATE, SurePopup::Action([self] {
                      if (LevelEditorMainGuiController* gui = self.Get()) gui->OverrideIt();
                  }));
    messages->Set(SurePopup::MESSAGE, std::string(kOverwriteQuestion));
    OpenPopup(SurePopup::kId, std::move(messages));
}

void LevelEditorMainGuiController::OverrideIt() {
    LevelEditorController* editor = LevelEditorController::Instance();
    // This time the save may overwrite. If it still fails, the pending test is not started, so a
    // test never follows a failed save.
    if (editor == nullptr || !editor->SaveLevel(true)) return;
    StartPendingTest();
}

// ---- the scene's button calls

bool LevelEditorMainGuiController::OnAction(std::string_view method) {
    using Command = void (LevelEditorMainGuiController::*)();
    // Names are matched exactly, case included, against the text set on the scene's buttons.
    // Renaming a method here is harmless, but changing a string cuts off the buttons that use it.
    static constexpr std::pair<std::string_view, Command> kCommands[] = {
        {"CreateNewLevel", &LevelEditorMainGuiController::CreateNewLevel},
        {"OpenLevel", &LevelEditorMainGuiController::OpenLevel},
        {"SaveLevel", &LevelEditorMainGuiController::SaveLevel},
        {"SaveLevelAs", &LevelEditorMainGuiController::SaveLevelAs},
        {"RenameLevel", &LevelEditorMainGuiController::RenameLevel},
        {"RecoverFromBackup", &LevelEditorMainGuiController::RecoverFromBackup},
        {"Undo", &LevelEditorMainGuiController::Undo},
        {"Redo", &LevelEditorMainGuiController::Redo},
        {"Copy", &LevelEditorMainGuiController::Copy},
        {"Cut", &LevelEditorMainGuiController::Cut},
        {"Paste", &LevelEditorMainGuiController::Paste},
        {"CreateTile", &LevelEditorMainGuiController::CreateTile},
        {"DeleteTile", &LevelEditorMainGuiController::DeleteTile},
        {"PreviousLayer", &LevelEditorMainGuiController::PreviousLayer},
        {"NextLayer", &LevelEditorMainGuiController::NextLayer},
        {"TestFromStart", &LevelEditorMainGuiController::TestFromStart},
        {"TestFromSelection", &LevelEditorMainGuiController::TestFromSelection},
        {"TestFromSelectionAsEndless", &LevelEditorMainGuiController::TestFromSelectionAsEndless},
        {"EditKeys", &LevelEditorMainGuiController::EditKeys},
        {"ShowTooltip", &LevelEditorMainGuiController::ShowTooltip},
        {"OpenCurve", &LevelEditorMainGuiController::OpenCurve},
        {"OpenEnvironment", &LevelEditorMainGuiController::OpenEnvironment},
        {"ClearCurve", &LevelEditorMainGuiController::ClearCurve},
    };
    for (const auto& [name, command] : kCommands) {
        if (name == method) {
            (this->*command)();
            return true;
        }
    }
    // "Move(N)": N columns inserted (negative: removed) at the last selected index.
    constexpr std::string_view kMove = "Move(";
    // The prefix ends in "(" and the suffix is ")", so a match has at least six characters and the
    // length below cannot wrap around.
    if (method.starts_with(kMove) && method.ends_with(")")) {
        // For "Move(+2)" the length is 8 − 5 − 1 = 2, which leaves "+2". The plus is removed
        // because from_chars does not accept one, and x becomes 2; a minus is parsed as it stands.
        std::string_view number = method.substr(kMove.size(), method.size() - kMove.size() - 1);
        if (!number.empty() && number.front() == '+') number.remove_prefix(1);
        int32_t x = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), x);
        // The whole text must be a number that fits int32_t: "Move()" and an overflowing value
        // fail on `ec`, "Move(2x)" on `end`.
        if (ec == std::errc() && end == number.data() + number.size()) {
            Move(x);
            return true;
        }
    }
    // False tells the caller that the name is unknown. True means only that a command was found
    // and called, not that it had an effect.
    return false;
}

void LevelEditorMainGuiController::Reflect(engine::FieldVisitor& v) {
    v.Field("root", root);
    v.Field("view3Dwidth", view3Dwidth);
    v.Field("view3Dheight", view3Dheight);
}

}  // namespace tilehop
