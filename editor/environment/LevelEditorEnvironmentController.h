#pragma once
// The level editor's environment generator (scene component, one instance). Along every
// layer's spline clone (mainAssistantSplines) it has the spline tools make one assistant spline
// per decoration row of the theme (assistantSplinesLayers), then walks each assistant spline in
// 101 steps of 0.01, choosing a template by weight and placing it through the environment
// manager where it keeps its distance from the item before it, from every item and from the
// track's tiles. It also loads, clears and saves the level's environment file
// ("Environment_" + level name) and answers the environment actions of the input hub.
//
// Rules beyond the plain walk:
// - A candidate (template, gap, scale multiplier) is drawn once and kept until it is placed: the
//   spacing tests and the placed item use the same size.
// - Spacing compares world positions: the items stand at the sample point raised by the
//   manager's ground offset, and every tile of the layer being decorated (from the level data,
//   whatever the actual layer) counts as a platform.
// - The template draw ends: at most kMaxTemplateDraws random picks, then the first acceptable
//   entry in list order, else the sample point is skipped.
// - One generation or load at a time: a second one started while one runs is refused (logged).
// - A theme without configuration stops the generation; a layer whose group holds fewer
//   assistant splines than the theme has rows is skipped; both with a warning.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/model/ThemeId.h"
#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/LevelEnvironmentData.h"

namespace tilehop {

class EnvironmentItem;
class Level;
class LevelEditorController;
class LevelEditorInputManager;

class LevelEditorEnvironmentController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorEnvironmentController)

  public:
    using ThemeData = LevelEditorEnvironmentConfig::ThemeData;
    using EnvironmentSplineData = LevelEditorEnvironmentConfig::EnvironmentSplineData;
    using EnvironmentPrefabData = LevelEditorEnvironmentConfig::EnvironmentPrefabData;

    static constexpr float kStep = 0.01f;
    static constexpr int kMaxTemplateDraws = 64;
    static constexpr const char* kNamePrefix = "Environment_";

    // The assistant splines of one clone, one per decoration row.
    struct Splines {
        std::vector<engine::Handle<GameSpline>> assistantSplines;
    };
    struct EnvironmentControllerData {
        int32_t assistantLayer = 0;
        std::optional<std::string> levelEnvironmentName;
        LevelEnvironmentData levelEnvironmentData;
        std::vector<engine::Handle<GameSpline>> mainAssistantSplines;  // the clones, one per layer
        std::vector<Splines> assistantSplinesLayers;
    };
    // One drawn candidate: kept across rejected sample points until it is placed.
    struct Candidate {
        const EnvironmentPrefabData* prefabData = nullptr;
        float gap = 0.0f;
        float scaleMultiplier = 1.0f;  // drawn from the template's scale range
    };

    EnvironmentControllerData data;
    bool createdSelected = true;
    std::optional<std::string> lastGeneratedPrefabDataType;

    // The registered controller, else the first one in the loaded scenes (then registered).
    static LevelEditorEnvironmentController* Instance();

    // True while a generation or a load runs.
    bool IsBusy() const { return busy; }

    // ---- routines (start them with StartCoroutine on this component)
    engine::Routine LoadEnvironment(std::optional<std::string> name);
    engine::Routine GenerateMainAssistantSplines();
    engine::Routine GenerateAssistantGameSplines();
    engine::Routine GenerateEnvironment();
    engine::Routine RemoveAllEnvironmentItem();

    // Writes the document under the held name (a new "Environment_" + level name when saveAs
    // is set or none is held). False when the file was not written or the level has no name.
    bool SaveEnvironment(bool saveAs);
    bool RemoveEnvironmentSaveFile(const std::string& fileName);
    void UpdateEnvironmentData();
    // "Environment_" + the level's name; none for a level that was never named.
    std::optional<std::string> GenerateName() const;

    // ---- generation steps
    // Draws a template of the list (see the class comment); null when none is acceptable.
    const EnvironmentPrefabData* GetRandomPrefabData(const std::vector<EnvironmentPrefabData>& list);
    // The spacing tests of one candidate at the sample point p on that layer.
    bool ValidPosition(bool newSpline, const EnvironmentSplineData& splineData, const Candidate& candidate,
                       const engine::Vector3& p, int32_t layer);
    EnvironmentItem* CreateEvironmentItem(const EnvironmentSplineData& splineData, const Candidate& candidate,
                                          const engine::Vector3& p, const engine::Vector3& tangent);
    // A turn about the vertical axis by a random whole multiple of angle (0 to 360 / angle of
    // them), of random sign. 0 for an angle that is not above 0.
    static float AngleRotation(const EnvironmentSplineData& splineData);
    static float GetRandNumber(const engine::Vector2& minMax);

    // Handles the environment actions; other actions are ignored.
    void OnEditorActionActivated(LevelEditorActionType action);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // Decorates one layer along its group of assistant splines.
    void GenerateLayer(int32_t layer, const ThemeData& themeData, const Splines& group);
    void GenerateRow(int32_t layer, const ThemeData& themeData, const EnvironmentSplineData& row,
                     const GameSpline& spline);
    // World positions of the non-empty tiles of a layer (from the open level's data).
    std::vector<engine::Vector3> PlatformPositions(int32_t layer) const;
    void ShowSaved(bool saved);
    void OnLevelLoaded(Level* level);

    bool busy = false;
    int32_t platformsLayer = -1;
    std::vector<engine::Vector3> platforms;
    // The document controller and input hub listened to (their events are left on destroy).
    engine::Handle<LevelEditorController> listenedEditor;
    engine::Handle<LevelEditorInputManager> listenedInput;
    engine::EventToken levelLoadedToken;
    engine::EventToken actionToken;

    static inline engine::Handle<LevelEditorEnvironmentController> instance;
};

}  // namespace tilehop
