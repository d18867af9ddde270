#pragma once
// Drives a world with the headless backend at a fixed frame step (1/60 s by default).
#include <functional>
#include <string_view>

#include "engine/headless/HeadlessBackend.h"

namespace engine {

class World;

class HeadlessRunner {
  public:
    explicit HeadlessRunner(World& world, double deltaSeconds = 1.0 / 60.0);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    HeadlessBackend& Backend() { return backend_; }
    InputScript& Script() { return backend_.Script(); }
    World& GetWorld() { return world_; }
    double DeltaTime() const { return dt_; }
    void SetDeltaTime(double seconds) { dt_ = seconds; }

    // Loads the scene now (start-up), before the first frame.
    void StartScene(int buildIndex);
    void StartScene(std::string_view name);

    // One frame; false once the backend, the world or Application::Quit asked to quit
    // (no frame is run then; the world is told that the application quits).
    bool Step();
    // Returns the number of frames run.
    int RunFrames(int frames);
    // Runs until the predicate holds after a frame; false when maxFrames ran out first.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 100000);
    // Runs until game time has advanced by the seconds (at most maxFrames frames).
    bool RunSeconds(double gameSeconds, int maxFrames = 100000);

  private:
    World& world_;
    HeadlessBackend backend_;
    double dt_;
};

}  // namespace engine
