/*
 * Turns SDL's numbers for keys and mouse buttons into engine keys with fixed rules and no state,
 * so the calls may come in any order. Letters, digits and function keys are mapped by their offset
 * within a range, and the other keys one by one in a switch. Input without a match gives
 * Key::None.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlKeyMap.h"

#include <SDL2/SDL.h>

namespace engine {

Key SdlKeyMap::FromScancode(int scancode) {
    const int s = scancode;
    // The offset arithmetic needs Key::A to Key::Z to be as contiguous as SDL's letters:
    // SDL_SCANCODE_C lies 2 after A, so it gives Key::A + 2.
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (s - SDL_SCANCODE_A));
    // SDL orders the digit row 1..9, 0.
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (s - SDL_SCANCODE_1));
    // Zero follows 9 in SDL, so the offset rule would give Alpha1 + 9 instead of Alpha0.
    if (s == SDL_SCANCODE_0) return Key::Alpha0;
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (s - SDL_SCANCODE_F1));
    switch (s) {
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_RETURN: return Key::Return;
        // Both Enter keys give Return, so callers can't tell them apart; the other keypad keys end
        // as None.
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_DELETE: return Key::Delete;
        case SDL_SCANCODE_UP: return Key::UpArrow;
        case SDL_SCANCODE_DOWN: return Key::DownArrow;
        case SDL_SCANCODE_RIGHT: return Key::RightArrow;
        case SDL_SCANCODE_LEFT: return Key::LeftArrow;
        case SDL_SCANCODE_INSERT: return Key::Insert;
        case SDL_SCANCODE_HOME: return Key::Home;
        case SDL_SCANCODE_END: return Key::End;
        case SDL_SCANCODE_PAGEUP: return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return Key::PageDown;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RCTRL: return Key::RightControl;
        case SDL_SCANCODE_LCTRL: return Key::LeftControl;
        case SDL_SCANCODE_RALT: return Key::RightAlt;
        case SDL_SCANCODE_LALT: return Key::LeftAlt;
        default: return Key::None;
    }
}

Key SdlKeyMap::FromMouseButton(int button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::Mouse0;
        case SDL_BUTTON_RIGHT: return Key::Mouse1;
        case SDL_BUTTON_MIDDLE: return Key::Mouse2;
        case SDL_BUTTON_X1: return Key::Mouse3;
        case SDL_BUTTON_X2: return Key::Mouse4;
        // SDL names only the first five buttons, hence the bare numbers; 0 or 8 gives None.
        case 6: return Key::Mouse5;
        case 7: return Key::Mouse6;
        default: return Key::None;
    }
}

}  // namespace engine
#endif
