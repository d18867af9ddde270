/*
 * Owns the off-screen buffers between the game's drawing and the window. A frame goes through
 * BeginDraw, the game's drawing and EndDraw, after which Present and ReadPixels can be called
 * repeatedly on the same picture. The stored draw and window sizes steer everything: when they
 * differ, Scaled() is true and the picture is the filtered copy, otherwise it is the drawing
 * buffer itself. Until the first EndDraw, both readers do nothing.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/FrameTarget.h"

#include "engine/core/Log.h"

namespace engine {

FrameTarget::~FrameTarget() {
    // The names of each group are generated together, so the frame buffer's name alone tells
    // whether the group exists.
    if (drawFbo_) {
        gl_.DeleteFramebuffers(1, &drawFbo_);
        gl_.DeleteRenderbuffers(1, &drawColor_);
        gl_.DeleteRenderbuffers(1, &drawDepth_);
    }
    if (pictureFbo_) {
        gl_.DeleteFramebuffers(1, &pictureFbo_);
        gl_.DeleteRenderbuffers(1, &pictureColor_);
    }
}

// The GL names are created once; a new size only replaces the storage behind them. The early
// return leaves the current binding alone, so the caller binds the buffer itself.
bool FrameTarget::SizeDrawBuffer(int w, int h) {
    if (drawFbo_ && drawWidth_ == w && drawHeight_ == h) return true;
    if (!drawFbo_) {
        gl_.GenFramebuffers(1, &drawFbo_);
        gl_.GenRenderbuffers(1, &drawColor_);
        gl_.GenRenderbuffers(1, &drawDepth_);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, drawColor_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, drawDepth_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, drawDepth_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("FrameTarget: the off-screen frame buffer is incomplete");
        // The zeroed size no longer matches a real request, so the next frame tries again instead
        // of taking the early return with an incomplete buffer.
        drawWidth_ = drawHeight_ = 0;
        return false;
    }
    drawWidth_ = w;
    drawHeight_ = h;
    return true;
}

// Colour only: this buffer receives a blit and is never drawn into with depth testing.
bool FrameTarget::SizePictureBuffer(int w, int h) {
    if (pictureFbo_ && pictureWidth_ == w && pictureHeight_ == h) return true;
    if (!pictureFbo_) {
        gl_.GenFramebuffers(1, &pictureFbo_);
        gl_.GenRenderbuffers(1, &pictureColor_);
    }
    gl_.BindRenderbuffer(GL_RENDERBUFFER, pictureColor_);
    gl_.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    gl_.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, pictureFbo_);
    gl_.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, pictureColor_);
    if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Error("FrameTarget: the scaled picture's frame buffer is incomplete");
        pictureWidth_ = pictureHeight_ = 0;
        return false;
    }
    pictureWidth_ = w;
    pictureHeight_ = h;
    return true;
}

bool FrameTarget::BeginDraw(int drawWidth, int drawHeight, int windowWidth, int windowHeight) {
    if (!SizeDrawBuffer(drawWidth, drawHeight)) return false;
    windowWidth_ = windowWidth;
    windowHeight_ = windowHeight;
    if (Scaled() && !SizePictureBuffer(windowWidth, windowHeight)) {
        // Draw unscaled rather than show nothing.
        windowWidth_ = drawWidth;
        windowHeight_ = drawHeight;
    }
    // Sizing may have left the picture buffer bound, or bound nothing, so the drawing buffer is
    // bound here in every case.
    gl_.BindFramebuffer(GL_FRAMEBUFFER, drawFbo_);
    return true;
}

void FrameTarget::EndDraw() {
    if (Scaled()) {
        gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo_);
        gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, pictureFbo_);
        // Only colour is copied; OpenGL allows linear filtering in a blit for colour but not for
        // depth or stencil.
        gl_.BlitFramebuffer(0, 0, drawWidth_, drawHeight_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                            GL_LINEAR);
        gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    drawn_ = true;
}

void FrameTarget::Present() {
    if (!drawn_) return;
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
    gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Both rectangles have the same size, so nearest filtering copies pixel for pixel.
    gl_.BlitFramebuffer(0, 0, windowWidth_, windowHeight_, 0, 0, windowWidth_, windowHeight_, GL_COLOR_BUFFER_BIT,
                        GL_NEAREST);
    gl_.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

bool FrameTarget::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!drawn_) return false;
    width = windowWidth_;
    height = windowHeight_;
    // The factors are widened before multiplying, so the byte count isn't computed in int.
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, PictureFbo());
    // Rows must be packed tightly to fit the vector. Under an alignment of 8, a 3-pixel row of 12
    // bytes would take 16 and the read would run past the end.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return true;
}

}  // namespace engine
#endif
