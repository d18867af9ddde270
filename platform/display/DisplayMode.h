#pragma once
// How the game's window covers the screen. The game asks for borderless full screen once it
// starts and again each time it regains focus (a desktop may have taken the screen back while
// another window was in front). `NullDisplayMode` is the backend where there is no window to
// change (headless runs, a window kept as it is); `SdlDisplayMode` is the desktop's.
// Main thread only.

namespace platform {

class DisplayMode {
  public:
    virtual ~DisplayMode() = default;
    // "null", "sdl"
    virtual const char* Name() const = 0;
    // Turns borderless full screen on.
    virtual void EnterFullScreen() = 0;
    // Applies the last mode again (after focus came back).
    virtual void ReapplyFullScreen() = 0;
};

// Changes nothing; counts what it was asked, for the callers' tests.
class NullDisplayMode final : public DisplayMode {
  public:
    const char* Name() const override { return "null"; }
    void EnterFullScreen() override { ++entered; }
    void ReapplyFullScreen() override { ++reapplied; }

    int entered = 0;
    int reapplied = 0;
};

}  // namespace platform
