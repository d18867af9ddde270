#pragma once
// Draws a collected UiDrawList with OpenGL 3.3 core: one vertex buffer upload per frame
// (the list's quads, batch after batch, into a reused buffer object) and one glDrawElements
// per batch, with the batch's texture (white for a plain colour or a texture without
// pixels) and, for a clipped batch, a scissor rectangle. Alpha blended, no depth.
// Internal to the window backend: include only from engine/sdl sources.
#include <cstdint>
#include <memory>

#include "engine/sdl/GlFunctions.h"

namespace engine {

class GlRenderer;
class UiDrawList;

class UiGlRenderer {
  public:
    UiGlRenderer(const GlFunctions& gl, GlRenderer& renderer);
    ~UiGlRenderer();  // the context must still be current
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    bool Init();
    // Draws into the bound framebuffer of width × height pixels; returns the draw calls.
    int Draw(const UiDrawList& list, int width, int height);

  private:
    void EnsureIndices(size_t quads);

    const GlFunctions& gl_;
    GlRenderer& renderer_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint uScreen_ = -1, uTex_ = -1;
    size_t indexQuads_ = 0;
};

}  // namespace engine
