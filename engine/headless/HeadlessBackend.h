#pragma once
// The backend without a window: input comes from a script, frames are counted, and an
// optional render hook lets tests look at the world after LateUpdate.
#include <cstdint>
#include <functional>

#include "engine/core/Backend.h"
#include "engine/headless/InputScript.h"

namespace engine {

class HeadlessBackend final : public Backend {
  public:
    InputScript& Script() { return script_; }
    void SetRenderHook(std::function<void(World&)> hook) { renderHook_ = std::move(hook); }
    void RequestQuit() { quit_ = true; }

    int64_t RenderedFrames() const { return rendered_; }
    int64_t PresentedFrames() const { return presented_; }

    void PumpEvents(InputState& input) override { script_.Apply(input); }
    void Render(World& world) override {
        ++rendered_;
        if (renderHook_) renderHook_(world);
    }
    void Present() override { ++presented_; }
    bool ShouldQuit() const override { return quit_; }

  private:
    InputScript script_;
    std::function<void(World&)> renderHook_;
    int64_t rendered_ = 0;
    int64_t presented_ = 0;
    bool quit_ = false;
};

}  // namespace engine
