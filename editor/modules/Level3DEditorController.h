// STAND-IN: replaced by the owner's class at merge
#pragma once
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class Level3DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level3DEditorController)
  public:
    // The root object of the 3D view.
    engine::Handle<engine::GameObject> levelRoot;

    static Level3DEditorController* Instance();
    void Reflect(engine::FieldVisitor& v) override { v.Field("levelRoot", levelRoot); }

  protected:
    void Awake() override { instance = this; }

  private:
    static inline engine::Handle<Level3DEditorController> instance;
};

}  // namespace tilehop
