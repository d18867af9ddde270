// STAND-IN: replaced by the owner's class at merge
#pragma once
// The environment generator of the editor: loads and removes environment files.
#include <string>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace tilehop {

class LevelEditorEnvironmentController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorEnvironmentController)
  public:
    std::string loadedEnvironment;
    std::string removedEnvironment;

    static LevelEditorEnvironmentController* Instance() {
        if (LevelEditorEnvironmentController* c = instance.Get()) return c;
        if (!engine::World::HasCurrent()) return nullptr;
        auto* found = engine::World::Current().FindObjectOfType<LevelEditorEnvironmentController>();
        instance = found;
        return found;
    }
    engine::Routine LoadEnvironment(std::string name) {
        loadedEnvironment = std::move(name);
        co_return;
    }
    void RemoveEnvironmentSaveFile(const std::string& name) { removedEnvironment = name; }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<LevelEditorEnvironmentController> instance;
};

}  // namespace tilehop
