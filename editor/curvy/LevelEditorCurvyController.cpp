/*
 * Keeps one editable spline for each layer of the 3D preview and the copies derived from them.
 * When the document controller reports a loaded or refreshed level, the splines of the rebuilt
 * view are taken over one by one: moved under this controller's root, put on the spline layer,
 * listed with the line drawer and entered in the level by name. Editor actions then work on the
 * actual layer's spline. A refresh saves that spline, destroys the splines and has the 3D view
 * rebuilt, whose event fills the map again. Derived copies live in lists of their own, outside
 * that map.
 */
#include "editor/curvy/LevelEditorCurvyController.h"

#include <utility>

#include "core/util/BetterSetParent.h"
#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/modules/Level3DEditorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/Level.h"

namespace tilehop {

namespace {

// The layer is set object by object, so the walk has to reach each child.
void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// Null when no copy was made or the copy has no GameSpline, so callers test the result before they
// use it.
GameSpline* CopyOf(const engine::GameObject& original, engine::Transform* parent) {
    engine::GameObject* copy = original.world().Instantiate(original, parent, true);
    return copy != nullptr ? copy->GetComponent<GameSpline>() : nullptr;
}

}  // namespace

LevelEditorCurvyController* LevelEditorCurvyController::Instance() {
    // The handle stops resolving once its object is gone, and the search below then finds a
    // successor.
    if (LevelEditorCurvyController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    instance = engine::World::Current().FindObjectOfType<LevelEditorCurvyController>();
    return instance.Get();
}

void LevelEditorCurvyController::Reflect(engine::FieldVisitor& v) {
    v.Field("gameSplinePrefab", gameSplinePrefab);
    v.Field("splineLayerName", splineLayerName);
    v.Field("myCamera", myCamera);
    v.Field("root", root);
    v.Field("selectCanvas", selectCanvas);
    v.Field("splineColor", splineColor);
}

// ---- hooks

void LevelEditorCurvyController::Awake() {
    instance = this;
    // The spline camera and the root are objects of their own in the editor scene.
    if (!myCamera) {
        // The search by name is only a fallback for a field that the template left unset.
        if (engine::GameObject* go = gameObject()->world().Find(kCameraName))
            myCamera = go->GetComponent<engine::Camera>();
    }
    if (!root) {
        if (engine::GameObject* go = gameObject()->world().Find(kRootName)) root = go->transform();
    }
    // The spline layer's name is given to a free layer the first time.
    if (!splineLayerName.empty() && engine::Layers::NameToLayer(splineLayerName) < 0 &&
        engine::Layers::LayerToName(kDefaultSplineLayer).empty()) {
        // Reached only when the name is not yet known and the default slot has no name, so a layer
        // named by someone else keeps its name.
        engine::Layers::SetName(kDefaultSplineLayer, splineLayerName);
    }
    // Tried here and again in Start, because the input manager may not exist yet when this object
    // awakes.
    HookInput();
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        // Loading and refreshing share one handler, since the splines of the view have to be taken
        // over after either.
        loadedToken = editor->onLevelLoadedEvent.Add([this](Level* level) { OnLevelLoadedEvent(level); });
        refreshedToken = editor->onLevelRefreshedEvent.Add([this](Level* level) { OnLevelLoadedEvent(level); });
        openedToken = editor->onLevelEditorOpenedEvent.Add([this] { OnLevelEditorOpenedEvent(); });
        // The selected point belongs to the spline of the layer being left.
        layerToken = editor->onChangedLayerEvent.Add([this](int32_t) { selectedSegment = {}; });
        editorHooked = true;
    } else {
        Logger::LogError("LevelEditorCurvyController: no level editor controller to follow");
    }
}

void LevelEditorCurvyController::HookInput() {
    // Keeps a second call from adding the handler twice, which would run each action two times.
    if (inputHooked) return;
    if (LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        actionToken = input->onEditorActionActivated.Add(
            [this](LevelEditorActionType action) { OnEditorActionActivated(action); });
        inputHooked = true;
    }
}

void LevelEditorCurvyController::Start() {
    HookInput();
    if (engine::Canvas* canvas = selectCanvas.Get()) canvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
    // An opened or loaded event may already have set the drawer, and that one is kept.
    if (!data.curvyRenderer) data.curvyRenderer = CameraDrawer();
}

// The handlers capture this object, so they must be gone before it is. A token is used only if its
// hook was made, and each manager is looked up again because it may have been destroyed first.
void LevelEditorCurvyController::OnDestroy() {
    if (inputHooked) {
        if (LevelEditorInputManager* input = LevelEditorInputManager::Instance())
            input->onEditorActionActivated.Remove(actionToken);
    }
    if (editorHooked) {
        if (LevelEditorController* editor = LevelEditorController::Instance()) {
            editor->onLevelLoadedEvent.Remove(loadedToken);
            editor->onLevelRefreshedEvent.Remove(refreshedToken);
            editor->onLevelEditorOpenedEvent.Remove(openedToken);
            editor->onChangedLayerEvent.Remove(layerToken);
        }
    }
}

platform::SplineLineDrawer* LevelEditorCurvyController::CameraDrawer() const {
    engine::Camera* camera = myCamera.Get();
    return camera != nullptr ? camera->gameObject()->GetComponent<platform::SplineLineDrawer>() : nullptr;
}

int LevelEditorCurvyController::SplineLayer() const {
    const int layer = engine::Layers::NameToLayer(splineLayerName);
    // An unknown name comes back negative, which is no layer an object can be put on; layer 0
    // takes its place.
    return layer >= 0 ? layer : 0;
}

engine::GameObject* LevelEditorCurvyController::Level3DRoot() const {
    // The root that the 3D view module reports is preferred; the document controller's parent
    // transform serves when there is no module or it has no root yet.
    if (Level3DEditorController* view = Level3DEditorController::Instance()) {
        if (engine::Transform* levelRoot = view->LevelRoot()) return levelRoot->gameObject();
    }
    LevelEditorController* editor = LevelEditorController::Instance();
    engine::Transform* t = editor != nullptr ? editor->level3DRoot.Get() : nullptr;
    return t != nullptr ? t->gameObject() : nullptr;
}

void LevelEditorCurvyController::OnLevelEditorOpenedEvent() {
    // Only the handles are dropped here; the spline objects themselves are not destroyed.
    selectedSegment = {};
    data.gameSplines.clear();
    data.assistantSplines.clear();
    data.curvyRenderer = CameraDrawer();
}

void LevelEditorCurvyController::OnLevelLoadedEvent(Level* level) {
    selectedSegment = {};
    data.curvyRenderer = CameraDrawer();
    // The slots are emptied before splines are destroyed below, so the drawer keeps none that
    // belongs to a destroyed spline.
    if (platform::SplineLineDrawer* drawer = Drawer()) drawer->ClearSlots();
    // A spline of the old map that the rebuilt view does not hold would stay behind unseen.
    for (const auto& [layer, handle] : data.gameSplines) {
        GameSpline* spline = handle.Get();
        if (spline == nullptr) continue;
        bool held = false;
        if (level != nullptr) {
            for (const auto& [viewLayer, viewSpline] : level->SplinesForLayer())
                held = held || viewSpline.Get() == spline;
        }
        // A spline that the view still holds must survive, because the loop further down takes it
        // over again.
        if (!held) DestroySpline(spline);
    }
    // Emptied before the takeover, so that InitSpline finds no earlier entry to replace. Without a
    // view the map simply stays empty.
    data.gameSplines.clear();
    if (level == nullptr) return;
    LevelEditorController* editor = LevelEditorController::Instance();
    // The document's level data is the first choice, as that is where InitSpline's names are
    // written; the view's own data serves only without a document controller.
    const LevelData* levelData = editor != nullptr ? editor->CurrentLevelData() : level->Data();
    for (const auto& [layer, handle] : level->SplinesForLayer()) {
        GameSpline* spline = handle.Get();
        if (spline == nullptr) continue;
        std::string name;
        if (levelData != nullptr) {
            if (const SplineData* kept = levelData->splinesForLayer.Find(layer)) name = kept->prefabName.value_or("");
        }
        InitSpline(spline, name, layer);
    }
}

// ---- layers' splines

GameSpline* LevelEditorCurvyController::ActualSpline() const {
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return nullptr;
    auto it = data.gameSplines.find(editor->ActualLayer());
    return it != data.gameSplines.end() ? it->second.Get() : nullptr;
}

void LevelEditorCurvyController::InitSpline(GameSpline* spline, const std::string& splineName) {
    LevelEditorController* editor = LevelEditorController::Instance();
    // Without a document controller the spline is filed under layer 0.
    InitSpline(spline, splineName, editor != nullptr ? editor->ActualLayer() : 0);
}

void LevelEditorCurvyController::InitSpline(GameSpline* spline, const std::string& splineName, int32_t layer) {
    if (spline == nullptr) return;
    // A point selected on the actual layer's previous spline is not one of the new one's.
    if (LevelEditorController* editor = LevelEditorController::Instance();
        editor == nullptr || editor->ActualLayer() == layer)
        selectedSegment = {};
    BetterSetParent::SetParentAndZero(spline->transform(), root.Get());
    SetLayerRecursively(spline->transform(), SplineLayer());
    platform::SplineLineDrawer* drawer = Drawer();
    if (auto it = data.gameSplines.find(layer); it != data.gameSplines.end()) {
        GameSpline* previous = it->second.Get();
        // Initialising the spline that is already in the map must not destroy it, hence the
        // comparison. A different one is replaced: its slot leaves the drawer first, while the
        // spline that owns the slot still exists.
        if (previous != nullptr && previous != spline) {
            if (drawer != nullptr) drawer->RemoveSlot(previous->GLSlotData());
            DestroySpline(previous);
        }
        it->second = spline;
    } else {
        data.gameSplines.emplace(layer, spline);
    }
    const auto& slot = spline->GLSlotData();
    slot->color = splineColor;
    if (drawer != nullptr) {
        // Removing first keeps the slot from being listed twice when the spline is initialised
        // again.
        drawer->RemoveSlot(slot);
        drawer->AddSlot(slot);
    }
    // The spline is known by the name the level keeps for it, so that saving it writes the
    // file the level names.
    if (!splineName.empty()) spline->SetSplineName(splineName);
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor->SetSplineToLevel(layer, splineName);
        editor->RefreshData();
    }
}

GameSpline* LevelEditorCurvyController::LoadGameSplinePrefab(const std::string& curvyPrefabName, SplineType type) {
    // Gives null for an empty name, an unknown template or a copy without a GameSpline. The copy
    // is what gets edited, not the loaded template.
    if (curvyPrefabName.empty()) return nullptr;
    GameSpline* templ = GameSplineTemplates::Load(curvyPrefabName);
    if (templ == nullptr) return nullptr;
    engine::GameObject* copy = gameObject()->world().Instantiate(*templ->gameObject(), root.Get(), true);
    GameSpline* spline = copy != nullptr ? copy->GetComponent<GameSpline>() : nullptr;
    if (spline == nullptr) return nullptr;
    // The type decides who keeps the copy. Only Main replaces the actual layer's spline and is
    // entered in the level; the other two just join their list, without a drawer slot.
    switch (type) {
        case SplineType::MainClone: data.mainAssistantSplines.emplace_back(spline); break;
        case SplineType::Assitanat: data.assistantSplines.emplace_back(spline); break;
        case SplineType::Main: InitSpline(spline, curvyPrefabName); break;
    }
    return spline;
}

GameSpline* LevelEditorCurvyController::CreateDefaultCurvyToActualLayer() {
    LevelEditorController* editor = LevelEditorController::Instance();
    engine::GameObject* templ = gameSplinePrefab.Get();
    if (editor == nullptr || templ == nullptr) {
        Logger::LogError("LevelEditorCurvyController: no default spline template \"" + gameSplinePrefab.Path() + "\"");
        return nullptr;
    }
    GameSpline* spline = CopyOf(*templ, root.Get());
    if (spline == nullptr || spline->TrackSpline() == nullptr) {
        Logger::LogError("LevelEditorCurvyController: the default spline template carries no spline");
        // The rejected copy is destroyed, so that it does not stay behind under the root.
        if (spline != nullptr) DestroySpline(spline);
        return nullptr;
    }
    const int32_t layer = editor->ActualLayer();
    spline->AddLastControlPoint(engine::Vector3{0.0f, 0.0f, 0.0f});
    // The line runs along x from the origin to the greatest tile index: with a last tile at index
    // 12 the second point is (12, 0, 0). The length is measured on the 2D view, which holds only
    // the actual layer, so it has to be asked for that layer.
    spline->AddLastControlPoint(engine::Vector3{static_cast<float>(editor->GetLevelLength(layer)), 0.0f, 0.0f});
    InitSpline(spline, GenerateName(layer), layer);
    return spline;
}

engine::Vector3 LevelEditorCurvyController::GetLastPosition() const {
    GameSpline* spline = ActualSpline();
    const engine::Vector3 last = spline != nullptr ? spline->GetCurvySplineLastSegmentPosition() : engine::Vector3{};
    // The new point is placed relative to the spline's end: an end at (12, 0, 0) and a vector of
    // (5, 0, 0) would give (17, 0, 0). Without a spline the vector alone is returned.
    return addLastControlPointVector + last;
}

void LevelEditorCurvyController::AddLastControlPoint() {
    if (GameSpline* spline = ActualSpline()) spline->AddLastControlPoint(GetLastPosition());
}

void LevelEditorCurvyController::AddNextControlPoint() {
    if (!selectedSegment) {
        Logger::LogError("Empty selected");
        return;
    }
    // The selected segment says where in the spline the point goes in; the position handed along
    // is measured from the spline's end.
    if (GameSpline* spline = ActualSpline()) spline->AddNextControlPoint(selectedSegment, GetLastPosition());
}

bool LevelEditorCurvyController::SaveAllSpline() {
    LevelEditorController* editor = LevelEditorController::Instance();
    bool saved = true;
    for (const auto& [layer, handle] : data.gameSplines) {
        GameSpline* spline = handle.Get();
        if (spline == nullptr) continue;
        // Save stands on the left of the && so that it still runs for the remaining splines after
        // one has failed.
        saved = spline->Save() && saved;
        // The level's entry follows the spline's present name, which SaveAsNewName may just have
        // changed.
        if (editor != nullptr) editor->SetSplineToLevel(layer, spline->SplineName());
    }
    // With no spline in the map nothing was written, and that counts as saved.
    const std::string message = saved ? "Splines saved!" : "Splines could not be saved!";
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance())
        gui->ShowWarning(message);
    else if (saved)
        Logger::Log(message);
    else
        Logger::LogError(message);
    return saved;
}

void LevelEditorCurvyController::SaveAsNewName() {
    LevelEditorController* editor = LevelEditorController::Instance();
    GameSpline* spline = ActualSpline();
    if (editor == nullptr || spline == nullptr) return;
    // The new name has to be set before the save, which then writes under it and enters it in the
    // level. Only the actual layer's spline is renamed, though all of them are saved.
    spline->SetSplineName(GenerateName(editor->ActualLayer()));
    SaveAllSpline();
}

void LevelEditorCurvyController::Refresh() {
    GameSpline* spline = ActualSpline();
    LevelEditorController* editor = LevelEditorController::Instance();
    if (spline == nullptr || editor == nullptr) return;
    // Clear destroys the spline objects, so the edits to this one are written out first.
    spline->Save();
    Clear();
    // The routine runs on the document controller, which owns the 3D view. Its refreshed event
    // leads back to OnLevelLoadedEvent, and that fills the emptied map.
    editor->StartCoroutine(editor->Refresh3DLevel());
}

void LevelEditorCurvyController::DestroySpline(GameSpline* spline) {
    // The whole game object goes, not just the component. Null is accepted, so handles can be
    // passed on without a test.
    if (spline != nullptr) spline->gameObject()->world().Destroy(spline->gameObject());
}

void LevelEditorCurvyController::Clear() {
    if (platform::SplineLineDrawer* drawer = Drawer()) drawer->ClearSlots();
    for (const auto& [layer, handle] : data.gameSplines) DestroySpline(handle.Get());
    data.gameSplines.clear();
    // This sweep reaches splines outside the map too, such as the derived copies. Their lists are
    // not emptied here, which is why code that walks them has to expect null handles.
    for (GameSpline* spline : gameObject()->world().FindObjectsOfType<GameSpline>(true)) DestroySpline(spline);
}

// ---- derived splines

std::vector<engine::Handle<GameSpline>> LevelEditorCurvyController::CreateMainAssistantSplines() {
    // The earlier copies go first, so the list holds just the ones made in this call.
    DeleteAllMainAssistantSpline();
    int32_t n = 0;
    for (const auto& [layer, handle] : data.gameSplines) {
        GameSpline* source = handle.Get();
        if (source == nullptr) continue;
        GameSpline* copy = CopyOf(*source->gameObject(), root.Get());
        if (copy == nullptr) continue;
        // The copy hangs under this controller's root, so the source's position is carried over
        // explicitly.
        copy->transform()->SetPosition(source->transform()->Position());
        copy->Initialize(nullptr);
        // The number counts copies, not layers: splines on layers 0 and 2 give the numbers 0 and
        // 1.
        copy->gameObject()->SetName(GenerateMainSplineName(n++));
        // The routine is not awaited, so the baking may still be going on when the list is
        // returned.
        StartCoroutine(copy->RefreshAndBakeOrientation());
        data.mainAssistantSplines.emplace_back(copy);
    }
    return data.mainAssistantSplines;
}

GameSpline* LevelEditorCurvyController::CreateAssistantGameSpline(bool invertSplineOffset, float offset,
                                                                  float beginControlpointOffset,
                                                                  float endControlpointOffset,
                                                                  const engine::Vector3& orientation,
                                                                  GameSpline* originalGameSpline) {
    if (originalGameSpline == nullptr) return nullptr;
    // The copy shares the original's parent, unlike the main clones, which hang under the root.
    GameSpline* copy = CopyOf(*originalGameSpline->gameObject(), originalGameSpline->transform()->Parent());
    if (copy == nullptr) return nullptr;
    copy->transform()->SetPosition(originalGameSpline->transform()->Position());
    copy->Initialize(nullptr);
    // The suffix is the list's size before the copy is added: for a level named Foo the first one
    // is called "Assistant_Curvy_Foo_0_0".
    copy->gameObject()->SetName("Assistant_" + GenerateName(0) + "_" + std::to_string(data.assistantSplines.size()));
    // Inverting only flips the sign, so an offset of 1.5 is applied as -1.5. The routine is
    // started, not awaited, and the returned spline may not have its final shape yet.
    StartCoroutine(copy->OffsetControlPointsListWihtTangent(
        invertSplineOffset ? -offset : offset, beginControlpointOffset, endControlpointOffset, orientation));
    data.assistantSplines.emplace_back(copy);
    return copy;
}

void LevelEditorCurvyController::DeleteAllAssistantGameSpline() {
    for (const auto& handle : data.assistantSplines) DestroySpline(handle.Get());
    data.assistantSplines.clear();
}

void LevelEditorCurvyController::DeleteAllMainAssistantSpline() {
    for (const auto& handle : data.mainAssistantSplines) DestroySpline(handle.Get());
    data.mainAssistantSplines.clear();
}

void LevelEditorCurvyController::DeleteAssistantGameSpline(int index) {
    if (index < 0 || static_cast<size_t>(index) >= data.assistantSplines.size()) return;
    // The entry stays in the list, so the indices of the other splines do not shift. SaveList
    // later reports this place as having no name.
    DestroySpline(data.assistantSplines[static_cast<size_t>(index)].Get());
}

// The result runs parallel to the list: names[i] belongs to list[i], with none for a spline that
// is gone. The index in the name is the list position too, so for a level Foo and the prefix
// "Assistant_" the third entry becomes "Assistant_Curvy_Foo_0_2".
std::vector<std::optional<std::string>> LevelEditorCurvyController::SaveList(
    const std::vector<engine::Handle<GameSpline>>& list, const std::string& prefix) {
    std::vector<std::optional<std::string>> names;
    names.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        GameSpline* spline = list[i].Get();
        if (spline == nullptr) {
            names.emplace_back(std::nullopt);
            continue;
        }
        std::string name = prefix + GenerateName(0) + "_" + std::to_string(i);
        spline->SetSplineName(name);
        spline->Save();
        names.emplace_back(std::move(name));
    }
    return names;
}

std::vector<std::optional<std::string>> LevelEditorCurvyController::SaveMainSplineClones() {
    return SaveList(data.mainAssistantSplines, "MainSplineClone_");
}

std::vector<std::optional<std::string>> LevelEditorCurvyController::SaveAssistantGameSplines() {
    return SaveList(data.assistantSplines, "Assistant_");
}

// ---- names

std::string LevelEditorCurvyController::GenerateName(int32_t layer) const {
    LevelEditorController* editor = LevelEditorController::Instance();
    const std::string level = editor != nullptr ? editor->LevelName().value_or("") : std::string{};
    // Level Foo on layer 1 gives "Curvy_Foo_1"; an unnamed level leaves the middle part empty, as
    // in "Curvy__1".
    return "Curvy_" + level + "_" + std::to_string(layer);
}

std::string LevelEditorCurvyController::GenerateMainSplineName(int32_t number) const {
    LevelEditorController* editor = LevelEditorController::Instance();
    const std::string level = editor != nullptr ? editor->LevelName().value_or("") : std::string{};
    // This names the scene object only. The name a main clone is saved under is built in SaveList
    // and differs from it.
    return "MainSplineClone_" + level + "_" + std::to_string(number);
}

// ---- actions

void LevelEditorCurvyController::OnEditorActionActivated(LevelEditorActionType action) {
    switch (action) {
        case LevelEditorActionType::CreateCurvy: CreateDefaultCurvyToActualLayer(); break;
        case LevelEditorActionType::SaveCurvy:
        // Saving the level also saves its splines, so that the names it holds have their files.
        case LevelEditorActionType::SaveLevel: SaveAllSpline(); break;
        case LevelEditorActionType::SaveAsCurvyWithLevelName:
            if (ActualSpline() == nullptr) break;
            SaveAsNewName();
            SaveAllSpline();
            break;
        case LevelEditorActionType::AddCurvyNextControlPoint:
            if (ActualSpline() != nullptr) AddNextControlPoint();
            break;
        case LevelEditorActionType::DeleteCurvySelectedPoint:
            if (GameSpline* spline = ActualSpline(); spline != nullptr && selectedSegment) {
                spline->DeleteControlPoint(selectedSegment);
                // The deleted point must not stay selected, or the next action would be handed a
                // segment that is gone.
                selectedSegment = {};
            }
            break;
        case LevelEditorActionType::RefreshLevel3D:
            // A hidden 3D view is not refreshed; its root has to be active for the action to do
            // anything.
            if (engine::GameObject* view = Level3DRoot(); view != nullptr && view->ActiveSelf()) Refresh();
            break;
        case LevelEditorActionType::Camera3DShowOrHidePlatforms:
            if (engine::GameObject* view = Level3DRoot()) view->SetActive(!view->ActiveSelf());
            break;
        default: break;
    }
}

}  // namespace tilehop
