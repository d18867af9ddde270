#pragma once
// Kept on the start-up objects for their layout: before its first frame it waits two frames
// and does nothing else.
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace tilehop {

class ApplicationController : public engine::Component {
    ENGINE_COMPONENT(ApplicationController)
  public:
    bool Waited() const { return waited_; }

  protected:
    void Start() override { StartCoroutine(WaitTwoFrames()); }

  private:
    engine::Routine WaitTwoFrames() {
        co_await engine::WaitForFrames(2);
        waited_ = true;
    }
    bool waited_ = false;
};

}  // namespace tilehop
