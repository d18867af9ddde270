#pragma once
// The component of the loading scene. It is offered the payload on the way through and
// leaves it alone: the payload is meant for the scene after it.
#include "core/boot/ILevelDataReceiver.h"
#include "engine/scene/Component.h"

namespace tilehop {

class LoadingScene : public engine::Component, public ILevelDataReceiver {
    ENGINE_COMPONENT(LoadingScene)

  public:
    void OnLevelDataSet(engine::AnyTable& data) override;
};

}  // namespace tilehop
