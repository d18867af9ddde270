// STAND-IN: replaced by the owner's class at merge
#pragma once
#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class Level2DEditorController : public engine::Component {
    ENGINE_COMPONENT(Level2DEditorController)
  public:
    static Level2DEditorController* Instance();
    Position lastSelectedTileData() const { return lastSelected; }

  private:
    Position lastSelected;
    static inline engine::Handle<Level2DEditorController> instance;
};

}  // namespace tilehop
