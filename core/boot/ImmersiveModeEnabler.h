#pragma once
// Keeps one instance for the life of the application (a second one destroys itself). Every
// instance turns borderless full screen on when it is created, through the window's
// `DisplayModeService` found in the loaded scenes, and the kept one applies it again when the
// application regains focus while not paused. Without the service (headless) nothing is asked.
#include "core/boot/DisplayModeService.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class ImmersiveModeEnabler : public engine::Component {
    ENGINE_COMPONENT(ImmersiveModeEnabler)
  public:
    bool paused = false;
    static inline bool created = false;

    void PinThisApp() {}
    void UnPinThisApp() {}

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override { paused = pause; }
    void OnApplicationFocus(bool focus) override;

  private:
    bool owner_ = false;
    engine::Handle<DisplayModeService> service_;
};

}  // namespace tilehop
