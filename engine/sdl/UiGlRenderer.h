#pragma once
// The window's one path for screen-space quads, with OpenGL 3.3 core: the interface
// (a collected UiDrawList: canvases and the immediate-mode GUI) and the screen-space text
// queue (TextRenderer) both draw through it. One vertex buffer upload per call (the quads,
// batch after batch, into a reused buffer object) and one glDrawElements per batch, with the
// batch's texture (white for a plain colour or a texture without pixels) and, for a clipped
// batch, a scissor rectangle; a mesh batch (MeshGraphic) is drawn in its place in the order by
// UiMeshGlRenderer with its material's shader. Alpha blended, no depth.
// Internal to the window backend: include only from engine/sdl sources.
#include <cstdint>
#include <memory>
#include <span>

#include "engine/sdl/GlFunctions.h"
#include "engine/sdl/UiMeshGlRenderer.h"

namespace engine {

class GlRenderer;
class UiDrawList;
struct UiBatch;
struct UiVertex;

class UiGlRenderer {
  public:
    UiGlRenderer(const GlFunctions& gl, GlRenderer& renderer);
    ~UiGlRenderer();  // the context must still be current
    UiGlRenderer(const UiGlRenderer&) = delete;
    UiGlRenderer& operator=(const UiGlRenderer&) = delete;

    bool Init();
    // Draws into the bound framebuffer of width × height pixels; returns the draw calls.
    int Draw(const UiDrawList& list, int width, int height);
    // Quads in pixels from the bottom left, 4 vertices each (lower left, upper left, upper
    // right, lower right); each batch names its texture, clip and run of vertices.
    int Draw(std::span<const UiVertex> vertices, std::span<const UiBatch> batches, int width, int height);
    // The same for quads lying in a camera's picture (world-space labels): batch i lies at
    // depths[i] (0 near .. 1 far, as the camera's depth buffer holds it) and is tested
    // against the bound depth buffer (less or equal) without writing it.
    int DrawDepthTested(std::span<const UiVertex> vertices, std::span<const UiBatch> batches,
                        std::span<const float> depths, int width, int height);

  private:
    int DrawQuads(std::span<const UiVertex> vertices, std::span<const UiBatch> batches, std::span<const float> depths,
                  int width, int height);
    void EnsureIndices(size_t quads);

    const GlFunctions& gl_;
    GlRenderer& renderer_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, white_ = 0;
    GLint uScreen_ = -1, uTex_ = -1, uDepth_ = -1;
    size_t indexQuads_ = 0;
    UiMeshGlRenderer meshes_;
};

}  // namespace engine
