#pragma once
// Draws the mesh batches of the interface (MeshGraphic, engine/ui/MeshGraphic.h) for
// UiGlRenderer: the mesh's vertices transformed to pixels on the CPU into a reused vertex
// buffer with uv channels 0-3 and colours, its first sub-mesh's triangles as indices, one
// draw per batch. Programs by the material's shader name:
//   "UI/Ripple"  up to three rings that grow from the middle of the mesh's uv square as the
//                material's "_MyTime" runs 0 -> 1 and fade out; uv channels 1, 2, 3 each carry
//                one ring as (x offset, y offset, radius) in uv units, a later ring starts a
//                little later; nothing at time 0; coloured "_Color" × the graphic's colour;
//   "UI/Clock"   a clock face (visuals' ClockImage): texture × "_Color" × colour, a hand
//                sweeping once round the middle of uv channel 1's square as "_MyTime" runs
//                0 -> 1, lighting what it swept; the vertices' depths reach it as uv1 z and
//                shade the face;
//   anything else (no material too)  "_MainTex" (white without one) × "_Color" (white when
//                unset) × the graphic's colour × the mesh's colours.
// A batch's own texture (an image's sprite) takes the place of "_MainTex".
// Alpha blended, no depth, no culling. Internal to the window backend.
#include <cstdint>
#include <vector>

#include "engine/sdl/GlFunctions.h"

namespace engine {

class GlRenderer;
struct UiBatch;

class UiMeshGlRenderer {
  public:
    UiMeshGlRenderer(const GlFunctions& gl, GlRenderer& renderer);
    ~UiMeshGlRenderer();  // the context must still be current
    UiMeshGlRenderer(const UiMeshGlRenderer&) = delete;
    UiMeshGlRenderer& operator=(const UiMeshGlRenderer&) = delete;

    bool Init();
    // Draws one mesh batch into the bound framebuffer of width × height pixels (blending and
    // scissor as the caller set them); false when there was nothing to draw. Leaves its own
    // program and vertex array bound.
    bool Draw(const UiBatch& batch, int width, int height, GLuint white);

  private:
    struct Program {
        GLuint id = 0;
        GLint screen = -1, tex = -1, color = -1, time = -1;
    };
    bool Build(Program& p, const char* fragment, const char* name);

    const GlFunctions& gl_;
    GlRenderer& renderer_;
    Program plain_, ripple_, clock_;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
    int colorId_ = 0, timeId_ = 0, mainTexId_ = 0;
};

}  // namespace engine
