/*
 * Turns a key press or a call into a PNG on disk. TakeScreenshot sets a busy flag and starts
 * Capture, which waits for the frame's end, reads the window and passes the pixels to
 * WriteScreenshot. That checks the sizes, scales, encodes and writes the file. The flag is cleared
 * at the end of Capture, whatever the result.
 */
#include "meta/services/ScreenshotCreator.h"

#include <cstdio>

#include "core/util/Logger.h"
#include "engine/input/Input.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/sdl/PngWriter.h"
#include "platform/time/DateTime.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlBackend.h"
#endif

namespace tilehop {

void ScreenshotCreator::Reflect(engine::FieldVisitor& v) {
    v.Field("resWidth", resWidth);
    v.Field("resHeight", resHeight);
    v.Field("camerasInOrder", camerasInOrder);
}

void ScreenshotCreator::LateUpdate() {
    if (engine::Input::GetKeyDown(engine::Key::F12)) TakeScreenshot();
}

void ScreenshotCreator::TakeScreenshot() {
    if (isTakingScreenshot) return;
    isTakingScreenshot = true;
    StartCoroutine(Capture());
}

std::string ScreenshotCreator::ScreenShotName(int width, int height) {
    const platform::DateTime now = platform::DateTime::Now();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    return engine::Application::PersistentDataPath() + "/Screenshots/Screenshot " + stamp + " " +
           std::to_string(width) + "x" + std::to_string(height) + ".png";
}

// Width and height are scaled separately, so the aspect ratio is not kept: a 1920x1080 frame is
// stretched to fill 2550x3300. Sizes must be positive and the buffer complete, because nothing is
// checked here.
std::vector<uint8_t> ScreenshotCreator::Scale(const std::vector<uint8_t>& rgba, int fromWidth, int fromHeight,
                                              int width, int height) {
    std::vector<uint8_t> out(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    for (int y = 0; y < height; ++y) {
        // Rounding down keeps the index inside the source: from 1080 rows to 3300, the last y of
        // 3299 gives 3562920 / 3300 = 1079, the last source row.
        const int sy = static_cast<int>(static_cast<int64_t>(y) * fromHeight / height);
        for (int x = 0; x < width; ++x) {
            const int sx = static_cast<int>(static_cast<int64_t>(x) * fromWidth / width);
            const uint8_t* from = &rgba[(static_cast<size_t>(sy) * static_cast<size_t>(fromWidth) + sx) * 4u];
            uint8_t* to = &out[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4u];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            // The frame's own alpha is dropped; otherwise the picture could come out partly
            // transparent.
            to[3] = 255;
        }
    }
    return out;
}

std::string ScreenshotCreator::WriteScreenshot(const std::vector<uint8_t>& frame, int frameWidth, int frameHeight,
                                               int width, int height) {
    // The exact buffer size matters because Scale indexes without bounds checks; a 1920x1080 frame
    // must hold 8294400 bytes. The upper limit bounds the memory taken by the scaled copy.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 || frameWidth <= 0 || frameHeight <= 0 ||
        frame.size() != static_cast<size_t>(frameWidth) * static_cast<size_t>(frameHeight) * 4u) {
        Logger::LogError("Screenshot: a " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) +
                         " frame cannot be saved at " + std::to_string(width) + "x" + std::to_string(height));
        return {};
    }
    const std::vector<uint8_t> png =
        engine::PngWriter::Encode(width, height, Scale(frame, frameWidth, frameHeight, width, height), true);
    const std::string path = ScreenShotName(width, height);
    // Evaluated left to right: an empty encoding creates no folder, and the folder is made before
    // the file is written into it.
    const bool written =
        !png.empty() &&
        engine::FileSystem::CreateDirectories(engine::Application::PersistentDataPath() + "/Screenshots/") &&
        engine::FileSystem::WriteAllBytes(path, png);
    if (!written) {
        Logger::LogError("Screenshot: the file " + path + " could not be written");
        return {};
    }
    Logger::Log("Took screenshot to: " + path);
    return path;
}

engine::Routine ScreenshotCreator::Capture() {
    // The request usually comes from LateUpdate, before this frame is drawn, so the pixels are
    // read only after the wait.
    co_await engine::WaitForEndOfFrame();
    std::vector<uint8_t> frame;
    int frameWidth = 0, frameHeight = 0;
    // Stays false in a build without window support, which then ends in the logged error below.
    bool haveFrame = false;
#if TILEHOP_HAS_WINDOW
    if (engine::SdlBackend* window = engine::SdlBackend::Current()) {
        haveFrame = window->ReadPixels(frame, frameWidth, frameHeight);
    }
#endif
    if (!haveFrame || frameWidth <= 0 || frameHeight <= 0) {
        Logger::LogError("Screenshot: there is no window frame to capture");
    } else {
        const std::string path = WriteScreenshot(frame, frameWidth, frameHeight, resWidth, resHeight);
        // A failed attempt keeps the path of the last success.
        if (!path.empty()) lastFile_ = path;
    }
    // Both branches must reach this line; an early exit above would leave the flag set and block
    // later screenshots.
    isTakingScreenshot = false;
}

}  // namespace tilehop
