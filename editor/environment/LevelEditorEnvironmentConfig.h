// STAND-IN: replaced by the owner's class at merge
#pragma once
// The two switches of the environment generator that the control panel shows and sets.
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class LevelEditorEnvironmentConfig : public engine::Component {
    ENGINE_COMPONENT(LevelEditorEnvironmentConfig)
  public:
    bool inverseSplineOffset = false;
    bool globalPrefabXOffset = false;

    static LevelEditorEnvironmentConfig* Instance();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<LevelEditorEnvironmentConfig> instance;
};

}  // namespace tilehop
