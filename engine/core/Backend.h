#pragma once
// What the frame loop needs from a platform: input events for the frame, a render hook and
// presenting the frame, and whether the user asked to quit. The headless backend scripts
// input and records frames; a windowed backend draws.
#include <cstdint>
#include <vector>

namespace engine {

class World;
struct InputState;

class Backend {
  public:
    virtual ~Backend() = default;
    // Fills this frame's input (the state's per-frame flags were cleared before the call).
    virtual void PumpEvents(InputState& input) = 0;
    // Called after LateUpdate with the world to draw.
    virtual void Render(World& world) = 0;
    // Called once the frame is complete.
    virtual void Present() = 0;
    virtual bool ShouldQuit() const = 0;
    // The last drawn frame as RGBA8, row 0 at the bottom; false when the backend draws nothing
    // (headless) or has not drawn yet.
    virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/, int& /*width*/, int& /*height*/) const { return false; }
};

}  // namespace engine
