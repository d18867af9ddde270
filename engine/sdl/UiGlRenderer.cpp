/*
 * Draws runs of textured, coloured quads into the bound framebuffer, in batch order. Init has to
 * succeed first; it builds the program, the buffers, a one-pixel white texture and the mesh
 * renderer. The public draw calls all end in DrawQuads, which uploads the vertices once and then
 * walks the batches, changing scissor, depth and texture as needed and passing mesh batches to
 * meshes_. A call that gets as far as drawing leaves blending and scissor off and the depth test
 * on, whatever they were before.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/UiGlRenderer.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/sdl/GlRenderer.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

namespace {
// Maps pixels to clip space: x = 200 on a screen 800 wide gives -0.5. With w = 1, uDepth reaches
// the depth range unchanged.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
out vec2 vUv;
out vec4 vColor;
void main() {
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, uDepth, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() { fragColor = texture(uTex, vUv) * vColor; }
)";
}  // namespace

// The function table and the renderer are held by reference and must outlive this object.
UiGlRenderer::UiGlRenderer(const GlFunctions& gl, GlRenderer& renderer)
    : gl_(gl), renderer_(renderer), meshes_(gl, renderer) {}

// Names are still 0 where Init did not run or stopped early, and those are skipped.
UiGlRenderer::~UiGlRenderer() {
    if (program_) gl_.DeleteProgram(program_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (white_) gl_.DeleteTextures(1, &white_);
}

bool UiGlRenderer::Init() {
    program_ = GlRenderer::LinkProgram(gl_, kUiVertex, kUiFragment, "Interface");
    if (!program_) return false;
    uScreen_ = gl_.GetUniformLocation(program_, "uScreen");
    uTex_ = gl_.GetUniformLocation(program_, "uTex");
    uDepth_ = gl_.GetUniformLocation(program_, "uDepth");
    gl_.GenVertexArrays(1, &vao_);
    gl_.GenBuffers(1, &vbo_);
    gl_.GenBuffers(1, &ibo_);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = sizeof(UiVertex);
    gl_.EnableVertexAttribArray(0);
    gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, x)));
    gl_.EnableVertexAttribArray(1);
    gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, u)));
    gl_.EnableVertexAttribArray(2);
    // Colour bytes are normalised, so 255 reaches the shader as 1.0.
    gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(UiVertex, r)));
    // The element buffer binding is stored in the vertex array, so it must be made while vao_ is
    // bound.
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BindVertexArray(0);
    const uint8_t white[4] = {255, 255, 255, 255};
    gl_.GenTextures(1, &white_);
    gl_.BindTexture(GL_TEXTURE_2D, white_);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter wants mipmaps; without them this texture would be incomplete
    // and would not sample as white.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    EnsureIndices(256);
    return meshes_.Init();
}

// Grows by doubling from 256, so 600 quads give room for 1024 and later calls up to that size
// return at once. It leaves no vertex array bound, so callers must bind vao_ afterwards.
void UiGlRenderer::EnsureIndices(size_t quads) {
    if (quads <= indexQuads_) return;
    size_t n = indexQuads_ ? indexQuads_ : 256;
    while (n < quads) n *= 2;
    std::vector<uint32_t> idx(n * 6);
    for (size_t q = 0; q < n; ++q) {
        const uint32_t b = static_cast<uint32_t>(q * 4);
        // Two triangles share the diagonal from the first to the third corner: quad 1 uses 4, 5, 6
        // and 4, 6, 7. The pattern does not depend on the vertices, so it is uploaded again just
        // when it grows.
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        for (int k = 0; k < 6; ++k) idx[q * 6 + static_cast<size_t>(k)] = quad[k];
    }
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                   GL_STATIC_DRAW);
    gl_.BindVertexArray(0);
    indexQuads_ = n;
}

int UiGlRenderer::Draw(const UiDrawList& list, int width, int height) {
    return Draw(list.Vertices(), list.Batches(), width, height);
}

int UiGlRenderer::Draw(std::span<const UiVertex> verts, std::span<const UiBatch> batches, int width, int height) {
    return DrawQuads(verts, batches, {}, width, height);
}

int UiGlRenderer::DrawDepthTested(std::span<const UiVertex> verts, std::span<const UiBatch> batches,
                                  std::span<const float> depths, int width, int height) {
    assert(depths.size() == batches.size());
    return DrawQuads(verts, batches, depths, width, height);
}

int UiGlRenderer::DrawQuads(std::span<const UiVertex> verts, std::span<const UiBatch> batches,
                            std::span<const float> depths, int width, int height) {
    if (batches.empty() || !program_) return 0;
    EnsureIndices(verts.size() / 4);
    // An empty span means untested; DrawDepthTested can pass one only together with empty batches,
    // which returned above.
    const bool depthTested = !depths.empty();
    if (depthTested) {
        gl_.Enable(GL_DEPTH_TEST);
        gl_.DepthFunc(GL_LEQUAL);
        gl_.DepthMask(GL_FALSE);
    } else {
        gl_.Disable(GL_DEPTH_TEST);
    }
    gl_.Disable(GL_CULL_FACE);
    // Canvases are drawn between cameras, whose passes keep the scissor on their pixel rect:
    // a batch without a clip draws on the whole window.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.Enable(GL_BLEND);
    gl_.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.Viewport(0, 0, width, height);
    gl_.UseProgram(program_);
    gl_.Uniform2f(uScreen_, static_cast<float>(width), static_cast<float>(height));
    gl_.Uniform1i(uTex_, 0);
    // The uniform keeps its value between calls, so a depth left by an earlier depth-tested call
    // is cleared here.
    gl_.Uniform1f(uDepth_, 0.0f);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(UiVertex)), verts.data(),
                   GL_STREAM_DRAW);
    int draws = 0;
    bool scissor = false;
    bool meshDrawn = false;
    for (size_t i = 0; i < batches.size(); ++i) {
        const UiBatch& b = batches[i];
        if (b.vertexCount == 0 && !b.mesh) continue;
        if (b.clipped) {
            if (!scissor) gl_.Enable(GL_SCISSOR_TEST);
            scissor = true;
            // Rounds outwards so partly covered edge pixels stay: a clip from 10.4 to 20.2 becomes
            // 10 to 21, a width of 11. An inverted clip gets size 0, as a negative size is an
            // OpenGL error.
            const int x0 = static_cast<int>(std::floor(b.clip.xMin())),
                      y0 = static_cast<int>(std::floor(b.clip.yMin()));
            const int x1 = static_cast<int>(std::ceil(b.clip.xMax())), y1 = static_cast<int>(std::ceil(b.clip.yMax()));
            gl_.Scissor(x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0);
        } else if (scissor) {
            gl_.Disable(GL_SCISSOR_TEST);
            scissor = false;
        }
        if (b.mesh) {
            if (meshes_.Draw(b, width, height, white_)) ++draws;
            // Set even if nothing was drawn, so the next quad batch restores its own bindings
            // either way.
            meshDrawn = true;
            continue;
        }
        if (meshDrawn) {
            // Back to the quads' program, buffers and texture unit.
            gl_.UseProgram(program_);
            gl_.ActiveTexture(GL_TEXTURE0);
            gl_.BindVertexArray(vao_);
            gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
            meshDrawn = false;
        }
        // Goes from 0 .. 1 to clip space's -1 .. 1: 0.25 becomes -0.5, which the default depth
        // range turns back into 0.25.
        if (depthTested) gl_.Uniform1f(uDepth_, std::clamp(depths[i], 0.0f, 1.0f) * 2.0f - 1.0f);
        const GLuint tex = renderer_.TextureFor(b.texture);
        gl_.BindTexture(GL_TEXTURE_2D, tex ? tex : white_);
        // Four vertices stand for six indices, so firstVertex must be a multiple of 4: vertex 8 is
        // quad 2, index 12, byte offset 48.
        const size_t firstIndex = static_cast<size_t>(b.firstVertex) / 4 * 6;
        gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                         reinterpret_cast<void*>(firstIndex * sizeof(uint32_t)));
        ++draws;
    }
    if (scissor) gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    gl_.Disable(GL_BLEND);
    gl_.Enable(GL_DEPTH_TEST);
    // Depth writes must come back on, since a later clear of the depth buffer obeys this mask too.
    if (depthTested) gl_.DepthMask(GL_TRUE);
    return draws;
}

}  // namespace engine
#endif
