#pragma once
// The world's clock. Every reader sees the same values for the whole frame: the runner
// advances it once at the start of each frame. Game time is scaled by TimeScale (0 freezes
// it, frames still run); real time is not. Internally kept in double precision.
#include <cstdint>

namespace engine {

class Time {
  public:
    // Scaled seconds since start, as float and as the exact double.
    static float GameTime() { return static_cast<float>(state_.time); }
    static double TimeAsDouble() { return state_.time; }
    static float DeltaTime() { return state_.deltaTime; }
    static float UnscaledDeltaTime() { return state_.unscaledDeltaTime; }
    // Unscaled seconds since start (advanced by the frame steps, deterministic headless).
    static float RealtimeSinceStartup() { return static_cast<float>(state_.realtime); }
    static double RealtimeAsDouble() { return state_.realtime; }
    static float TimeScale() { return state_.timeScale; }
    // Takes effect from the next frame's advance. Negative values are clamped to 0.
    static void SetTimeScale(float scale) { state_.timeScale = scale < 0.0f ? 0.0f : scale; }
    // 0 before the first frame, then 1, 2, ...
    static int64_t FrameCount() { return state_.frameCount; }
    static float FixedDeltaTime() { return state_.fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { state_.fixedDeltaTime = dt; }

    // Runner side: start a new frame that took unscaledDt seconds.
    static void Advance(double unscaledDt);
    // Back to the start state (a new world).
    static void Reset();

  private:
    struct State {
        double time = 0.0;
        double realtime = 0.0;
        float deltaTime = 0.0f;
        float unscaledDeltaTime = 0.0f;
        float timeScale = 1.0f;
        float fixedDeltaTime = 0.02f;
        int64_t frameCount = 0;
    };
    static State state_;
};

}  // namespace engine
