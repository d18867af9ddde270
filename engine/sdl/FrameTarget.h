#pragma once
// The window's off-screen frame: the game draws into a drawing buffer (colour and depth) of the
// render size; when that is smaller than the window (a render scale below 1) the drawing is
// scaled, filtered, into a picture buffer of the window's size. Presenting copies the window's
// picture to the window; reading gives it back, so a screenshot is what the window shows.
// At a render scale of 1 the drawing buffer is the picture and nothing is copied twice.
//
// Needs the window's OpenGL context current in every call (the destructor too).
#if TILEHOP_HAS_WINDOW
#include <cstdint>
#include <vector>

#include "engine/sdl/GlFunctions.h"

namespace engine {

class FrameTarget {
  public:
    explicit FrameTarget(GlFunctions& gl) : gl_(gl) {}
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    // Sizes the buffers (reallocated only when a size changed) and binds the drawing buffer.
    // False (logged) when a buffer is incomplete.
    bool BeginDraw(int drawWidth, int drawHeight, int windowWidth, int windowHeight);
    // After drawing: the scaled copy into the picture buffer (nothing at a scale of 1).
    void EndDraw();
    // The picture onto the window's own frame buffer.
    void Present();
    // The last picture as RGBA8 at the window's size, row 0 at the bottom; false before one.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;

    bool Scaled() const { return drawWidth_ != windowWidth_ || drawHeight_ != windowHeight_; }
    int DrawWidth() const { return drawWidth_; }
    int DrawHeight() const { return drawHeight_; }

  private:
    bool SizeDrawBuffer(int w, int h);
    bool SizePictureBuffer(int w, int h);
    GLuint PictureFbo() const { return Scaled() ? pictureFbo_ : drawFbo_; }

    GlFunctions& gl_;
    GLuint drawFbo_ = 0, drawColor_ = 0, drawDepth_ = 0;
    GLuint pictureFbo_ = 0, pictureColor_ = 0;
    int drawWidth_ = 0, drawHeight_ = 0;
    int pictureWidth_ = 0, pictureHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool drawn_ = false;
};

}  // namespace engine
#endif
