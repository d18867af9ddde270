#pragma once
// Borderless full screen on the desktop: the open SDL window (engine::SdlBackend::Current(),
// looked up at each call, so a closed window is never touched) takes the desktop's size
// without changing the screen's video mode. Without an open window nothing happens.
#include "platform/display/DisplayMode.h"

namespace platform {

class SdlDisplayMode final : public DisplayMode {
  public:
    const char* Name() const override { return "sdl"; }
    void EnterFullScreen() override;
    void ReapplyFullScreen() override;
};

}  // namespace platform
