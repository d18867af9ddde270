// STAND-IN: replaced by the owner's class at merge
#pragma once
// Only what the environment generator calls: the spline clones and assistant splines. This
// stand-in makes no splines; the generator works on the ones its data holds.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace tilehop {

class GameSpline;

class LevelEditorCurvyController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorCurvyController)

  public:
    enum class SplineType : int32_t { Main = 0, Assitanat = 1, MainClone = 2 };

    static LevelEditorCurvyController* Instance();

    GameSpline* ActualSpline() { return nullptr; }
    GameSpline* LoadGameSplinePrefab(const std::optional<std::string>& curvyPrefabName, SplineType type);
    std::vector<engine::Handle<GameSpline>> CreateMainAssistantSplines() { return {}; }
    GameSpline* CreateAssistantGameSpline(bool invertSplineOffset, float offset, float beginControlpointOffset,
                                          float endControlpointOffset, engine::Vector3 orientation,
                                          GameSpline* originalGameSpline);
    void DeleteAllAssistantGameSpline() {}
    std::vector<std::optional<std::string>> SaveMainSplineClones() { return {}; }
    std::vector<std::optional<std::string>> SaveAssistantGameSplines() { return {}; }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<LevelEditorCurvyController> instance;
};

}  // namespace tilehop
