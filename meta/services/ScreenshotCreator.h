#pragma once
// The developer's screenshot key: F12 (tested after every frame's late updates) or
// TakeScreenshot saves the frame as a PNG of resWidth × resHeight pixels in the user's data
// folder, "Screenshots/Screenshot <yyyyMMddHHmmss> <w>x<h>.png", and logs
// "Took screenshot to: <path>". One at a time: a request while one is under way is ignored.
//
// The frame is read at the end of the frame from the window (every camera by depth and the
// interface, as drawn) and scaled to the target size; camerasInOrder is kept for the
// templates. Without a window, or when the file cannot be written, the error is logged and
// nothing else happens.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class ScreenshotCreator : public engine::Component {
    ENGINE_COMPONENT(ScreenshotCreator)
  public:
    int32_t resWidth = 2550;
    int32_t resHeight = 3300;
    std::vector<engine::Handle<engine::Camera>> camerasInOrder;
    bool isTakingScreenshot = false;

    void TakeScreenshot();
    // "<data folder>/Screenshots/Screenshot <local time yyyyMMddHHmmss> <w>x<h>.png".
    static std::string ScreenShotName(int width, int height);
    // Scales an RGBA image (rows bottom up) to width × height by nearest pixels, opaque.
    static std::vector<uint8_t> Scale(const std::vector<uint8_t>& rgba, int fromWidth, int fromHeight, int width,
                                      int height);
    // Scales a frame (RGBA, rows bottom up) to width × height and writes it as the PNG named
    // by ScreenShotName. The path written, or "" with a logged error when the size is
    // unusable or the folder or file cannot be written.
    static std::string WriteScreenshot(const std::vector<uint8_t>& frame, int frameWidth, int frameHeight, int width,
                                       int height);
    // The path of the last file written ("" before the first).
    const std::string& LastFile() const { return lastFile_; }

    int UpdateOrder() const override { return 1000000; }
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void LateUpdate() override;

  private:
    engine::Routine Capture();
    std::string lastFile_;
};

}  // namespace tilehop
