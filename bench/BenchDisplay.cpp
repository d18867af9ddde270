/*
 * Chooses the display for a window benchmark and leaves a started one in the caller's pointer,
 * which owns it.
 */
#include "bench/BenchDisplay.h"

#if TILEHOP_HAS_WINDOW
#include <cstdlib>

namespace tilehop {

namespace benchutil {

bool UseBenchDisplay(benchmark::State& state, std::unique_ptr<engine::VirtualDisplay>& display, int width, int height) {
    display = engine::VirtualDisplay::Start(width, height);
    if (display) {
        display->Use();
        return true;
    }
    if (std::getenv("DISPLAY")) {
        // Set before the window opens, as Mesa reads it when loading its driver.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        return true;
    }
    state.SkipWithError("no display (Xvfb is not installed)");
    return false;
}

}  // namespace benchutil

}  // namespace tilehop

#endif
