/*
 * Routes clipboard text to SDL or to an in-memory string, choosing afresh on each call, so the
 * backend can change as the video subsystem starts or stops.
 */
#include "platform/clipboard/Clipboard.h"

#include "engine/core/Log.h"

#if TILEHOP_HAS_WINDOW
#include <SDL.h>
#endif

namespace platform {

bool Clipboard::UsesDesktop() {
#if TILEHOP_HAS_WINDOW
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
#else
    return false;
#endif
}

bool Clipboard::SetText(const std::string& text) {
    last_ = text;
#if TILEHOP_HAS_WINDOW
    if (UsesDesktop() && SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning(std::string("Clipboard: the desktop clipboard refused the text: ") + SDL_GetError());
        return false;
    }
#endif
    return true;
}

std::string Clipboard::GetText() {
#if TILEHOP_HAS_WINDOW
    if (UsesDesktop()) {
        char* text = SDL_GetClipboardText();
        // SDL allocates the returned text, so it is copied before being freed; a null result reads
        // as an empty string.
        std::string copy = text != nullptr ? text : "";
        SDL_free(text);
        return copy;
    }
#endif
    return last_;
}

}  // namespace platform
