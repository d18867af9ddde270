#include "engine/headless/InputScript.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {

void InputScript::AtFrame(int64_t frame, ScriptedInput input) {
    entries_.push_back(Entry{false, frame, 0.0, std::move(input), false});
}

void InputScript::AtTime(double time, ScriptedInput input) {
    entries_.push_back(Entry{true, 0, time, std::move(input), false});
}

void InputScript::TapAtTime(double time) {
    ScriptedInput in;
    in.jumpDown = true;
    in.jumpHeld = true;
    entries_.push_back(Entry{true, 0, time, std::move(in), true});
}

void InputScript::TapAtFrame(int64_t frame) {
    ScriptedInput in;
    in.jumpDown = true;
    in.jumpHeld = true;
    entries_.push_back(Entry{false, frame, 0.0, std::move(in), true});
}

void InputScript::BackAtFrame(int64_t frame) {
    ScriptedInput in;
    in.backDown = true;
    AtFrame(frame, std::move(in));
}

void InputScript::KeyAtFrame(Key key, int64_t frame, int holdFrames) {
    ScriptedInput down;
    down.press.push_back(key);
    AtFrame(frame, std::move(down));
    ScriptedInput up;
    up.release.push_back(key);
    AtFrame(frame + std::max(1, holdFrames), std::move(up));
}

void InputScript::PointerAtFrame(int64_t frame, Vector2 pixels) {
    ScriptedInput in;
    in.pointer = pixels;
    AtFrame(frame, std::move(in));
}

void InputScript::Apply(InputState& state) {
    const int64_t frame = Time::FrameCount();
    const double now = Time::TimeAsDouble();
    const auto due = [&](const Entry& e) { return e.byTime ? now >= e.time : frame >= e.frame; };
    for (const Entry& e : entries_) {
        if (!due(e)) continue;
        const ScriptedInput& in = e.input;
        if (in.jumpDown) state.jumpDown = *in.jumpDown;
        if (in.jumpHeld) state.jumpHeld = *in.jumpHeld;
        if (in.backDown) state.backDown = true;
        if (in.pointer) state.pointer = *in.pointer;
        if (in.pointerOverUi) state.pointerOverUi = *in.pointerOverUi;
        state.wheel += in.wheel;
        for (Key k : in.press) state.PressKey(k);
        for (Key k : in.release) state.ReleaseKey(k);
        if (e.tap) {
            ScriptedInput release;
            release.jumpHeld = false;
            followUps_.push_back(Entry{false, frame + 1, 0.0, std::move(release), false});
        }
    }
    std::erase_if(entries_, due);
    for (Entry& f : followUps_) entries_.push_back(std::move(f));
    followUps_.clear();
}

}  // namespace engine
