// STAND-IN: replaced by the owner's class at merge
#pragma once
// The 3D preview's controller: raises onInitialized once its theme camera is (re)built.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

namespace tilehop {

class Level3DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level3DEditorController)
  public:
    engine::Event<> onInitialized;

    static Level3DEditorController* Instance() {
        if (Level3DEditorController* c = instance.Get()) return c;
        if (!engine::World::HasCurrent()) return nullptr;
        Level3DEditorController* found = engine::World::Current().FindObjectOfType<Level3DEditorController>();
        instance = found;
        return found;
    }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<Level3DEditorController> instance;
};

}  // namespace tilehop
