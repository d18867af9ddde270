// STAND-IN: replaced by the owner's class at merge
#pragma once
// Spline editing: loads a spline template into the editor.
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace tilehop {

enum class SplineType : int32_t { Main = 0, Assistant = 1 };

class LevelEditorCurvyController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorCurvyController)
  public:
    // The last spline template asked for.
    std::string loadedSpline;

    static LevelEditorCurvyController* Instance() {
        if (LevelEditorCurvyController* c = instance.Get()) return c;
        if (!engine::World::HasCurrent()) return nullptr;
        LevelEditorCurvyController* found = engine::World::Current().FindObjectOfType<LevelEditorCurvyController>();
        instance = found;
        return found;
    }
    void LoadGameSplinePrefab(const std::string& name, SplineType /*type*/) { loadedSpline = name; }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<LevelEditorCurvyController> instance;
};

}  // namespace tilehop
