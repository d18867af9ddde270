/*
 * Attaches a backend to a world and steps that world once per frame until something asks to quit.
 * Step handles quit requests first, then focus and pause changes, then the world's own step, so
 * the world sees window changes before it advances. With a measured delta, Pace then sleeps until
 * the next frame slot; with a fixed delta there is neither clock nor sleep.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/WindowRunner.h"

#include <algorithm>
#include <thread>

#include "engine/io/Application.h"
#include "engine/scene/World.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

WindowRunner::WindowRunner(World& world, SdlBackend& backend) : world_(world), backend_(backend) {
    world_.SetBackend(&backend_);
}

WindowRunner::WindowRunner(World& world, SdlBackend& backend, double fixedDeltaSeconds)
    : world_(world), backend_(backend), fixed_(true), fixedDelta_(fixedDeltaSeconds) {
    world_.SetBackend(&backend_);
}

WindowRunner::~WindowRunner() {
    // Detaches only its own backend; one that was set on the world in the meantime stays.
    if (world_.GetBackend() == &backend_) world_.SetBackend(nullptr);
}

void WindowRunner::StartScene(int buildIndex) {
    world_.LoadScene(buildIndex);
    world_.ApplyPendingSceneLoad();
}

void WindowRunner::StartScene(std::string_view name) {
    world_.LoadScene(name);
    world_.ApplyPendingSceneLoad();
}

int WindowRunner::TargetFrameRate() const {
    const int fps = world_.TargetFrameRate();
    return fps > 0 ? fps : 60;
}

bool WindowRunner::Step() {
    if (backend_.ShouldQuit() || world_.QuitRequested() || Application::QuitRequested()) {
        world_.SendApplicationQuit();
        return false;
    }
    if (auto focus = backend_.TakeFocusChange()) world_.SendApplicationFocus(*focus);
    if (auto pause = backend_.TakePauseChange()) world_.SendApplicationPause(*pause);

    double dt = fixedDelta_;
    if (!fixed_) {
        const Clock::time_point now = Clock::now();
        // The first frame has no predecessor to measure from, so it takes one nominal interval,
        // 1/60 s at the default rate.
        dt = started_ ? std::chrono::duration<double>(now - lastFrame_).count() : 1.0 / TargetFrameRate();
        dt = std::clamp(dt, 0.0, maxDelta_);
        lastFrame_ = now;
        if (!started_) nextSlot_ = now;
        started_ = true;
    }
    lastDelta_ = dt;
    world_.Step(dt);
    if (!fixed_) Pace();
    return true;
}

void WindowRunner::Pace() {
    const auto interval =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / TargetFrameRate()));
    // Slots advance from the previous slot, not from the time of waking, so small oversleeps do
    // not add up. At 60 fps a frame that took 5 ms sleeps for about 11.7 ms.
    nextSlot_ += interval;
    const Clock::time_point now = Clock::now();
    // After a long frame, start counting again from now instead of rushing to catch up.
    if (nextSlot_ < now - interval) nextSlot_ = now;
    if (nextSlot_ > now) std::this_thread::sleep_until(nextSlot_);
}

int WindowRunner::RunFrames(int frames) {
    // The count is tested first, so no extra frame runs once it is reached, and the Step that
    // reports quitting is not counted.
    int n = 0;
    while (n < frames && Step()) ++n;
    return n;
}

int WindowRunner::Run() {
    int n = 0;
    while (Step()) ++n;
    return n;
}

}  // namespace engine
#endif
