#pragma once
// Drives a world with the window backend, like HeadlessRunner does headless.
//
// Real-time mode (the game): each frame steps the world by the measured time since the
// previous frame, clamped to MaxDelta (0.1 s: a stall, a drag of the window or a breakpoint
// never makes the game jump further), and then waits for the next frame slot at the world's
// target frame rate (-1 or 0: 60 frames per second) on top of the display's vsync.
// Fixed-step mode (tests, capture): every frame advances by the same delta and nothing waits.
//
// Before each frame, focus and minimise changes of the window reach the world as
// OnApplicationFocus / OnApplicationPause.
#include <chrono>
#include <string_view>

namespace engine {

class SdlBackend;
class World;

class WindowRunner {
  public:
    WindowRunner(World& world, SdlBackend& backend);
    WindowRunner(World& world, SdlBackend& backend, double fixedDeltaSeconds);
    ~WindowRunner();
    WindowRunner(const WindowRunner&) = delete;
    WindowRunner& operator=(const WindowRunner&) = delete;

    SdlBackend& Backend() { return backend_; }
    World& GetWorld() { return world_; }

    void StartScene(int buildIndex);
    void StartScene(std::string_view name);

    // One frame; false once the window, the world or Application::Quit asked to quit (the
    // world is then told that the application quits).
    bool Step();
    int RunFrames(int frames);
    // Until quit; returns the number of frames run.
    int Run();

    bool FixedStep() const { return fixed_; }
    double MaxDelta() const { return maxDelta_; }
    void SetMaxDelta(double seconds) { maxDelta_ = seconds; }
    // The delta the last frame was stepped with.
    double LastDelta() const { return lastDelta_; }
    // Frames per second the pacing aims at.
    int TargetFrameRate() const;

  private:
    using Clock = std::chrono::steady_clock;
    void Pace();

    World& world_;
    SdlBackend& backend_;
    bool fixed_ = false;
    double fixedDelta_ = 1.0 / 60.0;
    double maxDelta_ = 0.1;
    double lastDelta_ = 0.0;
    bool started_ = false;
    Clock::time_point lastFrame_{};
    Clock::time_point nextSlot_{};
};

}  // namespace engine
