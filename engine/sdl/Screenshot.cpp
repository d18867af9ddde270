/*
 * Fetches the last rendered frame from the open window backend, either to save it as a PNG or to
 * hand the pixels to the caller. Both methods go through SdlBackend::Current and ReadPixels, then
 * overwrite the alpha bytes; a build without TILEHOP_HAS_WINDOW returns false from both.
 */
#include "engine/sdl/Screenshot.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/SdlBackend.h"

namespace engine {

bool Screenshot::Capture(const std::string& path) {
#if TILEHOP_HAS_WINDOW
    SdlBackend* backend = SdlBackend::Current();
    if (!backend) {
        Log::Error("Screenshot.Capture: no window is open");
        return false;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!backend->ReadPixels(rgba, w, h)) {
        Log::Error("Screenshot.Capture: nothing has been rendered yet");
        return false;
    }
    // The window shows the frame opaque whatever alpha blending left in the framebuffer.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // The rows arrive bottom first, so the last argument has the writer flip them.
    return PngWriter::Write(path, w, h, rgba, true);
#else
    (void)path;
    Log::Error("Screenshot.Capture: built without the window backend");
    return false;
#endif
}

bool Screenshot::Read(std::vector<uint8_t>& rgba, int& width, int& height) {
#if TILEHOP_HAS_WINDOW
    SdlBackend* backend = SdlBackend::Current();
    // The null test must come first, as headless callers have no backend to read from.
    if (!backend || !backend->ReadPixels(rgba, width, height)) return false;
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
#else
    (void)rgba;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace engine
