#pragma once
// Connects the editor's menu-like key actions to the document controller's commands (undo and
// redo) by adding them to the input hub's action definitions. The other commands belong to the
// editor's main interface.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class LevelEditorInputManager;

class EditorKeyCommands : public engine::Component {
    ENGINE_COMPONENT(EditorKeyCommands)
  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Handle<LevelEditorInputManager> manager_;
    engine::EventToken undo_{}, redo_{};
};

}  // namespace tilehop
