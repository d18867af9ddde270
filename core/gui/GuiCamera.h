#pragma once
// The camera that draws the 2D interface. It raises no pointer events on scene objects.
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace tilehop::Varel::GuiManager {

class GuiCamera : public engine::Component {
    ENGINE_COMPONENT(GuiCamera)
  public:
    engine::Handle<engine::Camera> guiCamera;

    // The cached instance, else the first one found in the loaded scenes (then cached).
    static GuiCamera* Instance();

  protected:
    void Awake() override;

  private:
    static inline engine::Handle<GuiCamera> instance_;
};

}  // namespace tilehop::Varel::GuiManager
