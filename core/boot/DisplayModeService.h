#pragma once
// The display mode the game's window is in, on a scene object kept across scene loads: the
// application adds it when it opens a window (the desktop's borderless full screen, or the
// null mode for a window kept as it is); headless runs have none. `ImmersiveModeEnabler`
// finds it in the loaded scenes. Without a mode given it holds the null mode.
#include <memory>

#include "engine/scene/Component.h"
#include "platform/display/DisplayMode.h"

namespace tilehop {

class DisplayModeService : public engine::Component {
    ENGINE_COMPONENT(DisplayModeService)
  public:
    DisplayModeService();
    ~DisplayModeService() override;

    void SetMode(std::unique_ptr<platform::DisplayMode> mode);
    platform::DisplayMode& Mode() { return *mode_; }

  private:
    std::unique_ptr<platform::DisplayMode> mode_;
};

}  // namespace tilehop
