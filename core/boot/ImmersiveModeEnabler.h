#pragma once
// Keeps one instance for the life of the application (a second one destroys itself) and
// re-applies the full-screen mode when the application regains focus while not paused. On
// the desktop there is no system bar to hide: the mode is a no-op stand-in, counted for tests.
#include "engine/scene/Component.h"

namespace tilehop {

class ImmersiveModeEnabler : public engine::Component {
    ENGINE_COMPONENT(ImmersiveModeEnabler)
  public:
    bool paused = false;
    static inline bool created = false;
    // How often the mode was applied (created, regained focus).
    int timesApplied = 0;

    void PinThisApp() {}
    void UnPinThisApp() {}

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool pause) override { paused = pause; }
    void OnApplicationFocus(bool focus) override;

  private:
    bool owner_ = false;
};

}  // namespace tilehop
