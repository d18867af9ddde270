#pragma once
// The editor's spline view: takes over the splines of the loaded level (one per layer, moved
// under `root` and put on the layer `splineLayerName`), lists them in the line drawer of the
// spline camera `myCamera`, makes a default spline for a layer, inserts and deletes control
// points, names and saves the splines (spline files, GameSplineFile) and keeps their names in
// the level, and makes the derived splines of the environment generator: main-spline clones
// (copies of the layers' splines) and assistant splines (offset copies of a clone).
//
// Names (level name = LevelEditorController::LevelName(), "" for an unnamed level):
//   a layer's spline          "Curvy_<level>_<layer>"                 GenerateName(layer)
//   a clone when made         "MainSplineClone_<level>_<n>"           GenerateMainSplineName(n)
//   a clone when saved        "MainSplineClone_" + GenerateName(0) + "_<index>"
//   an assistant spline       "Assistant_" + GenerateName(0) + "_<count before it / index>"
//
// Hooks (Awake): editor actions of the input manager, onLevelLoadedEvent and
// onLevelRefreshedEvent (re-collect the layers' splines), onLevelEditorOpenedEvent (empty map),
// onChangedLayerEvent (drops the selected control point).
// Operations that need the actual layer's spline do nothing when that layer has none.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/Canvas.h"
#include "gameplay/level/GameSpline.h"
#include "platform/spline/SplineLineDrawer.h"

namespace tilehop {

class Level;

class LevelEditorCurvyController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorCurvyController)
  public:
    enum class SplineType : int32_t { Main = 0, Assitanat = 1, MainClone = 2 };

    struct CurvyControllerData {
        std::map<int32_t, engine::Handle<GameSpline>> gameSplines;     // the spline of each layer
        std::vector<engine::Handle<GameSpline>> mainAssistantSplines;  // the main-spline clones
        std::vector<engine::Handle<GameSpline>> assistantSplines;
        engine::Handle<platform::SplineLineDrawer> curvyRenderer;  // the line drawer of myCamera
    };

    // The render layer given to the spline name when no layer carries it yet.
    static constexpr int kDefaultSplineLayer = 30;
    // The scene objects looked up by name when the fields do not name them.
    static constexpr const char* kCameraName = "Curvy Camera";
    static constexpr const char* kRootName = "Curvy Root";

    engine::Event<> onChangedCurvy;
    // The step from the last control point to a new one.
    static inline engine::Vector3 addLastControlPointVector{1.0f, 0.0f, 0.0f};
    engine::TemplateRef gameSplinePrefab;  // the template of a new default spline
    std::string splineLayerName = "Level Editor Curvy";
    engine::Handle<engine::Camera> myCamera;
    engine::Handle<engine::Transform> root;
    engine::Handle<engine::Canvas> selectCanvas;
    engine::Color splineColor{1.0f, 0.0f, 0.0f, 1.0f};
    CurvyControllerData data;
    // The selected control point of the actual layer's spline (LevelEditorCurvyPointPicker
    // picks it by clicking the spline view); none after a change of layer, level or of the
    // actual layer's spline, and after the point is deleted.
    platform::SplinePoint selectedSegment;

    static LevelEditorCurvyController* Instance();

    // The spline of the actual layer (nullptr when it has none).
    GameSpline* ActualSpline() const;
    // Takes the spline over for the layer: under `root`, on the spline layer, in the drawer's
    // list once, replacing (and destroying) the layer's previous spline; the spline is named
    // splineName and the level keeps that name for the layer.
    void InitSpline(GameSpline* spline, const std::string& splineName);
    void InitSpline(GameSpline* spline, const std::string& splineName, int32_t layer);
    // A copy of the spline template of that name (nullptr, logged, when there is none): Main
    // takes it for the actual layer, MainClone and Assitanat append it to their lists.
    GameSpline* LoadGameSplinePrefab(const std::string& curvyPrefabName, SplineType type);
    // A spline from (0, 0, 0) to (last index of the actual layer, 0, 0) for the actual layer.
    GameSpline* CreateDefaultCurvyToActualLayer();
    void AddNextControlPoint();
    void AddLastControlPoint();
    engine::Vector3 GetLastPosition() const;
    // Saves every layer's spline file and keeps the names in the level. "Splines saved!" only
    // when every file was written; false otherwise.
    bool SaveAllSpline();
    void SaveAsNewName();
    void Refresh();
    void Clear();

    std::vector<engine::Handle<GameSpline>> CreateMainAssistantSplines();
    GameSpline* CreateAssistantGameSpline(bool invertSplineOffset, float offset, float beginControlpointOffset,
                                          float endControlpointOffset, const engine::Vector3& orientation,
                                          GameSpline* originalGameSpline);
    void DeleteAllAssistantGameSpline();
    void DeleteAllMainAssistantSpline();
    void DeleteAssistantGameSpline(int index);
    // Saves each clone (assistant spline) under its saved name; an entry whose spline is gone
    // holds none.
    std::vector<std::optional<std::string>> SaveMainSplineClones();
    std::vector<std::optional<std::string>> SaveAssistantGameSplines();
    void SelectObject(engine::GameObject*) {}

    std::string GenerateName(int32_t layer) const;
    std::string GenerateMainSplineName(int32_t number) const;

    void OnEditorActionActivated(LevelEditorActionType action);
    void OnLevelEditorOpenedEvent();
    void OnLevelLoadedEvent(Level* level);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void HookInput();
    platform::SplineLineDrawer* Drawer() const { return data.curvyRenderer.Get(); }
    platform::SplineLineDrawer* CameraDrawer() const;
    int SplineLayer() const;
    engine::GameObject* Level3DRoot() const;
    void DestroySpline(GameSpline* spline);
    std::vector<std::optional<std::string>> SaveList(const std::vector<engine::Handle<GameSpline>>& list,
                                                     const std::string& prefix);

    engine::EventToken actionToken;
    engine::EventToken loadedToken;
    engine::EventToken refreshedToken;
    engine::EventToken openedToken;
    engine::EventToken layerToken;
    bool inputHooked = false;
    bool editorHooked = false;
    static inline engine::Handle<LevelEditorCurvyController> instance;
};

}  // namespace tilehop
