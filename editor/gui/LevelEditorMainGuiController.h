// STAND-IN: replaced by the owner's class at merge
#pragma once
// Only what the environment generator calls: the warning line.
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class LevelEditorMainGuiController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorMainGuiController)

  public:
    static LevelEditorMainGuiController* Instance();
    void ShowWarning(const std::string& message);
    const std::string& LastWarning() const { return lastWarning; }

  protected:
    void Awake() override { instance = this; }

  private:
    std::string lastWarning;
    static inline engine::Handle<LevelEditorMainGuiController> instance;
};

}  // namespace tilehop
