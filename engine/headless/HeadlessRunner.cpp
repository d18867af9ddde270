/*
 * Runs a world frame by frame without a window. The runner lends its own backend to the world, and
 * the run methods all go through Step, so a quit request ends any of them early.
 */
#include "engine/headless/HeadlessRunner.h"

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace engine {

HeadlessRunner::HeadlessRunner(World& world, double deltaSeconds) : world_(world), dt_(deltaSeconds) {
    world_.SetBackend(&backend_);
}

HeadlessRunner::~HeadlessRunner() {
    // Another backend may have been set since; only this runner's own is taken out, as it is about
    // to be destroyed.
    if (world_.GetBackend() == &backend_) world_.SetBackend(nullptr);
}

void HeadlessRunner::StartScene(int buildIndex) {
    world_.LoadScene(buildIndex);
    world_.ApplyPendingSceneLoad();
}

void HeadlessRunner::StartScene(std::string_view name) {
    world_.LoadScene(name);
    world_.ApplyPendingSceneLoad();
}

bool HeadlessRunner::Step() {
    if (backend_.ShouldQuit() || world_.QuitRequested() || Application::QuitRequested()) {
        world_.SendApplicationQuit();
        return false;
    }
    world_.Step(dt_);
    return true;
}

int HeadlessRunner::RunFrames(int frames) {
    int n = 0;
    while (n < frames && Step()) ++n;
    return n;
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // The predicate is tested after a frame, so one frame runs even if it already holds at the
        // start.
        if (!Step()) return false;
        if (done()) return true;
    }
    return false;
}

bool HeadlessRunner::RunSeconds(double gameSeconds, int maxFrames) {
    const double until = Time::TimeAsDouble() + gameSeconds;
    // A small tolerance so that n steps of dt reach n * dt despite rounding.
    const bool ok = RunUntil([until] { return Time::TimeAsDouble() >= until - 1e-9; }, maxFrames);
    // Reached on a quit as well as when maxFrames runs out, for example because game time stands
    // still.
    if (!ok) Log::Warning("HeadlessRunner.RunSeconds: game time did not reach the target");
    return ok;
}

}  // namespace engine
