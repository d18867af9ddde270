/*
 * Applies full screen to whichever SDL window is current at the time of the call, and reports
 * whether there was one.
 */
#include "platform/display/SdlDisplayMode.h"

#include "engine/core/Log.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlBackend.h"
#endif

namespace platform {

namespace {

bool ApplyFullScreen() {
#if TILEHOP_HAS_WINDOW
    engine::SdlBackend* window = engine::SdlBackend::Current();
    if (window == nullptr) return false;
    window->SetFullscreen(true);
    return true;
#else
    return false;
#endif
}

}  // namespace

void SdlDisplayMode::EnterFullScreen() {
    if (!ApplyFullScreen()) engine::Log::Warning("DisplayMode: no window is open; full screen is not applied");
}

// The result is dropped on purpose: regaining focus can happen repeatedly, and only
// EnterFullScreen warns about a missing window.
void SdlDisplayMode::ReapplyFullScreen() { ApplyFullScreen(); }

}  // namespace platform
