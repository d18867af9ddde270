#pragma once
// Screen size in pixels (settable by the backend and tests; 1280x720 by default), the size of
// the display the window is on, and the resolution the game asked to draw at.
//
// SetResolution never touches the desktop's mode: it asks the window backend to draw the frame
// off-screen at a fraction of the window (the requested size over the display's size, per
// axis) and to scale that picture to the window. While it is in effect Width()/Height() are the
// scaled drawing size, as the game draws at it. Headless nothing draws and nothing is scaled:
// the request is only kept. A request at or above the display's size (or none) draws at the
// window's size. The fullscreen flag is kept for callers to read; the window keeps its mode.
#include <algorithm>
#include <cmath>

namespace engine {

class Screen {
  public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    // The desktop size of the display (the window backend sets it; 1920x1080 by default).
    static int DisplayWidth() { return displayWidth_; }
    static int DisplayHeight() { return displayHeight_; }
    static void SetDisplaySize(int width, int height) {
        displayWidth_ = width;
        displayHeight_ = height;
    }

    static void SetResolution(int width, int height, bool fullscreen) {
        requestedWidth_ = width;
        requestedHeight_ = height;
        requestedFullscreen_ = fullscreen;
    }
    // 0 x 0 until a resolution is requested.
    static int RequestedWidth() { return requestedWidth_; }
    static int RequestedHeight() { return requestedHeight_; }
    static bool RequestedFullscreen() { return requestedFullscreen_; }

    // The drawing size for a window of windowWidth x windowHeight pixels under the current
    // request: each side scaled by requested / display (at most 1; an unknown display or no
    // request scales nothing), rounded to the nearest pixel and at least 1.
    static void ScaledSize(int windowWidth, int windowHeight, int& width, int& height) {
        width = ScaleSide(windowWidth, requestedWidth_, displayWidth_);
        height = ScaleSide(windowHeight, requestedHeight_, displayHeight_);
    }

    static void Reset() {
        SetSize(1280, 720);
        SetDisplaySize(1920, 1080);
        SetResolution(0, 0, false);
    }

  private:
    static int ScaleSide(int window, int requested, int display) {
        if (window <= 0) return 1;
        if (requested <= 0 || display <= 0 || requested >= display) return window;
        const double scaled = std::round(static_cast<double>(window) * requested / display);
        return std::clamp(static_cast<int>(scaled), 1, window);
    }

    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline int displayWidth_ = 1920;
    static inline int displayHeight_ = 1080;
    static inline int requestedWidth_ = 0;
    static inline int requestedHeight_ = 0;
    static inline bool requestedFullscreen_ = false;
};

}  // namespace engine
