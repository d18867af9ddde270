/*
 * Queues input for a given frame or game time and plays it into the input state. The scheduling
 * methods build partial inputs and store them as entries; Apply, called once per frame by the
 * headless backend, merges the due ones into the state and drops them. Entries that fall due
 * together are applied in the order they were added, so for plain values such as the pointer the
 * last one wins.
 */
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
    // The last flag marks a tap: Apply adds the release itself, one frame after the press. It
    // can't be queued here, because the frame in which this time is reached is not known yet.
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
    // Frame 10 with holdFrames 3 releases in frame 13. A hold of 0 or less counts as 1, so press
    // and release don't land in the same frame.
    AtFrame(frame + std::max(1, holdFrames), std::move(up));
}

void InputScript::KeyDownAtFrame(Key key, int64_t frame) {
    ScriptedInput in;
    in.press.push_back(key);
    AtFrame(frame, std::move(in));
}

void InputScript::KeyUpAtFrame(Key key, int64_t frame) {
    ScriptedInput in;
    in.release.push_back(key);
    AtFrame(frame, std::move(in));
}

void InputScript::WheelAtFrame(int64_t frame, float amount) {
    ScriptedInput in;
    in.wheel = amount;
    AtFrame(frame, std::move(in));
}

void InputScript::PointerAtFrame(int64_t frame, Vector2 pixels) {
    ScriptedInput in;
    in.pointer = pixels;
    AtFrame(frame, std::move(in));
}

void InputScript::PointerDownAtFrame(int64_t frame, Vector2 pixels, int pointerId) {
    ScriptedInput in;
    in.pointerEvents.push_back({PointerEvent::Kind::Down, pointerId, pixels});
    // The left button and touches (ids from 0 up) also count as a jump press; the other mouse
    // buttons don't.
    if (pointerId == kPointerLeft || pointerId >= 0) {
        in.jumpDown = true;
        in.jumpHeld = true;
    }
    // Negative ids are mouse buttons: they move the pointer and press a key too, with any id other
    // than left or right taken as Mouse2. A touch leaves the pointer position alone.
    if (pointerId < 0) {
        in.pointer = pixels;
        in.press.push_back(pointerId == kPointerLeft    ? Key::Mouse0
                           : pointerId == kPointerRight ? Key::Mouse1
                                                        : Key::Mouse2);
    }
    AtFrame(frame, std::move(in));
}

void InputScript::PointerUpAtFrame(int64_t frame, Vector2 pixels, int pointerId) {
    ScriptedInput in;
    in.pointerEvents.push_back({PointerEvent::Kind::Up, pointerId, pixels});
    // Setting false is not the same as leaving the field unset: an unset field keeps whatever the
    // state holds.
    if (pointerId == kPointerLeft || pointerId >= 0) in.jumpHeld = false;
    if (pointerId < 0) {
        in.pointer = pixels;
        in.release.push_back(pointerId == kPointerLeft    ? Key::Mouse0
                             : pointerId == kPointerRight ? Key::Mouse1
                                                          : Key::Mouse2);
    }
    AtFrame(frame, std::move(in));
}

void InputScript::ClickAtFrame(int64_t frame, Vector2 pixels, int pointerId) {
    PointerDownAtFrame(frame, pixels, pointerId);
    PointerUpAtFrame(frame + 1, pixels, pointerId);
}

void InputScript::DragAtFrames(int64_t frame, Vector2 from, Vector2 to, int steps, int pointerId) {
    PointerDownAtFrame(frame, from, pointerId);
    // At least one move is made, which also avoids a division by zero below. From (0, 0) to (100,
    // 0) in 4 steps at frame 10: down in 10, moves to x = 25, 50, 75 and 100 in frames 11 to 14,
    // up in 15.
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vector2 p = from + (to - from) * t;
        ScriptedInput in;
        // A mouse drag only changes the pointer position, while a touch has no such position and
        // sends Move events.
        if (pointerId < 0) {
            in.pointer = p;
        } else {
            in.pointerEvents.push_back({PointerEvent::Kind::Move, pointerId, p});
        }
        AtFrame(frame + i, std::move(in));
    }
    PointerUpAtFrame(frame + steps + 1, to, pointerId);
}

void InputScript::TextAtFrame(int64_t frame, std::string utf8) {
    ScriptedInput in;
    in.text = std::move(utf8);
    AtFrame(frame, std::move(in));
}

void InputScript::Apply(InputState& state) {
    const int64_t frame = Time::FrameCount();
    const double now = Time::TimeAsDouble();
    // Compares with >= so that an entry whose frame or time has already passed is applied at the
    // next call instead of being lost.
    const auto due = [&](const Entry& e) { return e.byTime ? now >= e.time : frame >= e.frame; };
    for (const Entry& e : entries_) {
        if (!due(e)) continue;
        const ScriptedInput& in = e.input;
        if (in.jumpDown) state.jumpDown = *in.jumpDown;
        if (in.jumpHeld) state.jumpHeld = *in.jumpHeld;
        if (in.backDown) state.backDown = true;
        if (in.pointer) state.pointer = *in.pointer;
        if (in.pointerOverUi) state.pointerOverUi = *in.pointerOverUi;
        // Wheel amounts add up when several entries fall due in one frame.
        state.wheel += in.wheel;
        for (Key k : in.press) state.PressKey(k);
        for (Key k : in.release) state.ReleaseKey(k);
        for (const PointerEvent& p : in.pointerEvents) state.AddPointerEvent(p.kind, p.id, p.position);
        if (!in.text.empty()) state.AddText(in.text);
        if (in.composition) state.SetComposition(*in.composition, static_cast<int>(in.composition->size()));
        if (e.tap) {
            ScriptedInput release;
            release.jumpHeld = false;
            // Kept in a separate list because growing entries_ here would invalidate the loop that
            // walks it.
            followUps_.push_back(Entry{false, frame + 1, 0.0, std::move(release), false});
        }
    }
    // Uses the same frame and time as the loop above, so exactly the applied entries are removed.
    std::erase_if(entries_, due);
    for (Entry& f : followUps_) entries_.push_back(std::move(f));
    followUps_.clear();
}

}  // namespace engine
