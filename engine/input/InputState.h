#pragma once
// One frame of input as the backend delivers it. Per-frame flags (went down / went up,
// wheel) are cleared at the start of every frame; held states persist until released.
#include <algorithm>
#include <bitset>
#include <cstring>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/math/Vector2.h"

namespace engine {

// A press, release or movement of one pointer, in the order they happened in the frame.
// Pointer ids: the mouse buttons -1 (left), -2 (right), -3 (middle); touches 0, 1, ...
struct PointerEvent {
    enum class Kind : uint8_t { Down, Up, Move };
    Kind kind = Kind::Down;
    int id = -1;
    Vector2 position{};  // pixels, origin bottom-left
};

// A key or mouse button that went down or up, in the order of the frame (the immediate-mode
// events that a key capture reads: a press and release of one key in one frame are two).
struct KeyStroke {
    Key key = Key::None;
    bool down = true;
};

inline constexpr int kMaxPointerEvents = 32;
inline constexpr int kMaxKeyStrokes = 32;
inline constexpr int kMaxTextInput = 128;
inline constexpr int kPointerLeft = -1, kPointerRight = -2, kPointerMiddle = -3;

struct InputState {
    bool jumpDown = false;  // the "jump" button went down this frame
    bool jumpHeld = false;  // the "jump" button is held
    bool backDown = false;  // the "back" button went down this frame
    Vector2 pointer{};      // pixels, origin bottom-left
    bool pointerOverUi = false;
    float wheel = 0.0f;  // this frame's wheel movement, > 0 up
    std::bitset<kKeySlots> held, down, up;
    // The interface took the press of "jump" that is held now (Input::ConsumeJump).
    bool jumpCaptured = false;

    // This frame's pointer events (further ones are dropped; moves of a pointer coalesce).
    PointerEvent pointerEvents[kMaxPointerEvents];
    int pointerEventCount = 0;
    // This frame's key events (further ones are dropped; the held, down and up sets still
    // take them).
    KeyStroke keyStrokes[kMaxKeyStrokes];
    int keyStrokeCount = 0;
    // UTF-8 text typed this frame (text input events; cut at a whole character).
    char text[kMaxTextInput] = {};
    int textLength = 0;
    // The input method's composition in progress (kept until it changes), with its cursor
    // as a byte offset.
    char composition[kMaxTextInput] = {};
    int compositionLength = 0;
    int compositionCursor = 0;

    std::string_view Text() const { return {text, static_cast<size_t>(textLength)}; }
    std::string_view Composition() const { return {composition, static_cast<size_t>(compositionLength)}; }

    void AddPointerEvent(PointerEvent::Kind kind, int id, Vector2 position) {
        if (kind == PointerEvent::Kind::Move) {
            for (int i = pointerEventCount; i-- > 0;) {
                PointerEvent& e = pointerEvents[i];
                if (e.id != id) continue;
                if (e.kind == PointerEvent::Kind::Move) {
                    e.position = position;
                    return;
                }
                break;
            }
        }
        if (pointerEventCount >= kMaxPointerEvents) return;
        pointerEvents[pointerEventCount++] = PointerEvent{kind, id, position};
    }
    void AddText(std::string_view utf8) {
        size_t n = std::min(utf8.size(), static_cast<size_t>(kMaxTextInput - textLength));
        while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        if (n > 0) std::memcpy(text + textLength, utf8.data(), n);  // an empty view may hold no pointer
        textLength += static_cast<int>(n);
    }
    void SetComposition(std::string_view utf8, int cursor) {
        size_t n = std::min(utf8.size(), static_cast<size_t>(kMaxTextInput));
        while (n > 0 && n < utf8.size() && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
        if (n > 0) std::memcpy(composition, utf8.data(), n);
        compositionLength = static_cast<int>(n);
        compositionCursor = std::clamp(cursor, 0, compositionLength);
    }

    void BeginFrame() {
        if (!jumpHeld) jumpCaptured = false;
        pointerEventCount = 0;
        keyStrokeCount = 0;
        textLength = 0;
        jumpDown = false;
        backDown = false;
        wheel = 0.0f;
        down.reset();
        up.reset();
    }
    void PressKey(Key k) {
        const int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeySlots || held.test(i)) return;
        held.set(i);
        down.set(i);
        AddKeyStroke(k, true);
    }
    void ReleaseKey(Key k) {
        const int i = static_cast<int>(k);
        if (i <= 0 || i >= kKeySlots || !held.test(i)) return;
        held.reset(i);
        up.set(i);
        AddKeyStroke(k, false);
    }
    void AddKeyStroke(Key k, bool isDown) {
        if (keyStrokeCount < kMaxKeyStrokes) keyStrokes[keyStrokeCount++] = KeyStroke{k, isDown};
    }
};

}  // namespace engine
