#pragma once
// Scripted input for the headless backend: entries due at a frame number or at a game time
// are applied, in the order they were added, when the frame's input is sampled.
#include <cstdint>
#include <optional>
#include <string>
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
    // Pointer presses, releases and moves, in order (InputState::pointerEvents). Helpers
    // below also set the pointer, "jump" and Mouse0 as the window backend does.
    std::vector<PointerEvent> pointerEvents;
    std::string text;                        // typed this frame (UTF-8)
    std::optional<std::string> composition;  // the input method's composition from now on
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
    // The key only goes down / only goes up at the frame (entries of one frame apply in the
    // order they were added, so do the key events they make).
    void KeyDownAtFrame(Key key, int64_t frame);
    void KeyUpAtFrame(Key key, int64_t frame);
    // The wheel moves by the amount (> 0 up) in that frame.
    void WheelAtFrame(int64_t frame, float amount);
    void PointerAtFrame(int64_t frame, Vector2 pixels);
    // A press / release of the left mouse button (pointer id -1) or a touch (id >= 0) at a
    // pixel: as the window backend reports them (the left button and touches are "jump").
    void PointerDownAtFrame(int64_t frame, Vector2 pixels, int pointerId = -1);
    void PointerUpAtFrame(int64_t frame, Vector2 pixels, int pointerId = -1);
    // Down at the frame, up at the next one.
    void ClickAtFrame(int64_t frame, Vector2 pixels, int pointerId = -1);
    // Down at `from` in `frame`, moving in a straight line to `to` over `steps` frames,
    // released there in the frame after.
    void DragAtFrames(int64_t frame, Vector2 from, Vector2 to, int steps, int pointerId = -1);
    void TextAtFrame(int64_t frame, std::string utf8);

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
