#pragma once
// Scripted input for the headless backend: entries due at a frame number or at a game time
// are applied, in the order they were added, when the frame's input is sampled.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/InputState.h"

namespace engine {

struct ScriptedInput {
    std::optional<bool> jumpDown;
    std::optional<bool> jumpHeld;
    bool backDown = false;
    std::optional<Vector2> pointer;
    std::optional<bool> pointerOverUi;
    float wheel = 0.0f;
    std::vector<Key> press;    // went down (held until released)
    std::vector<Key> release;  // went up
};

class InputScript {
  public:
    void AtFrame(int64_t frame, ScriptedInput input);
    // Applied in the first frame whose game time is >= time.
    void AtTime(double time, ScriptedInput input);
    // "jump" goes down (and is held) in the first frame at or after the time / frame and is
    // released in the frame after it.
    void TapAtTime(double time);
    void TapAtFrame(int64_t frame);
    void BackAtFrame(int64_t frame);
    // The key goes down at the frame and up holdFrames later.
    void KeyAtFrame(Key key, int64_t frame, int holdFrames = 1);
    void PointerAtFrame(int64_t frame, Vector2 pixels);

    // Applies the entries due in the current frame (Time::FrameCount / GameTime).
    void Apply(InputState& state);
    size_t Pending() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

  private:
    struct Entry {
        bool byTime = false;
        int64_t frame = 0;
        double time = 0.0;
        ScriptedInput input;
        bool tap = false;  // releases "jump" in the following frame
    };
    std::vector<Entry> entries_;
    std::vector<Entry> followUps_;
};

}  // namespace engine
