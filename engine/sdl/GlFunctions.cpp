/*
 * Fills the GlFunctions table by expanding the shared list into one SDL_GL_GetProcAddress lookup
 * per row, so a GL context must be current; the first null result ends Load and leaves the later
 * rows untouched.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/GlFunctions.h"

#include <SDL2/SDL.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool GlFunctions::Load() {
#define ENGINE_GL_LOAD(type, member, name)                                               \
    member = reinterpret_cast<type>(SDL_GL_GetProcAddress(name));                        \
    if (!member) {                                                                       \
        Log::Error(std::string("GlFunctions.Load: missing OpenGL entry point ") + name); \
        return false;                                                                    \
    }
    ENGINE_GL_FUNCTIONS(ENGINE_GL_LOAD)
#undef ENGINE_GL_LOAD
    return true;
}

}  // namespace engine
#endif
