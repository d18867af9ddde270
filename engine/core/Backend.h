#pragma once
// What the frame loop needs from a platform: input events for the frame, a render hook and
// presenting the frame, and whether the user asked to quit. The headless backend scripts
// input and records frames; a windowed backend draws.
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
};

}  // namespace engine
