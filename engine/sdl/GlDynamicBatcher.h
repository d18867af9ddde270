#pragma once
// Dynamic batching of the window renderer: consecutive small draws that would be drawn with
// the same render state (program, blending, depth offset, texture and its scale/offset,
// lighting) are put into one vertex stream and drawn with one call. Internal to the window
// backend: include only from engine/sdl sources.
//
// The meshes are placed on the CPU: positions by the model matrix, normals by its inverse
// transpose, and the material's colour goes into each vertex, so draws of different
// materials that differ only in colour still share a call. A mirrored model (negative
// determinant) has its triangles turned round, so every streamed triangle is clockwise seen
// from its front. The draws keep their order inside the stream, which is why only
// neighbouring draws are joined and the picture stays the same.
//
// A mesh joins when it has at most kMaxMeshVertices vertices; one stream holds at most
// kMaxVertices vertices and kMaxIndices indices (it is drawn and started again when full).
// Each stream of a frame has buffers of its own (kept for the next frames), so uploading one
// never has to wait for the draws of an earlier one in the same frame (a driver may finish
// them first before it lets a buffer they read be written). The CPU arrays and the buffer list grow to the
// largest frame and are kept: a steady frame allocates nothing here.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/sdl/GlFunctions.h"

namespace engine {

class Mesh;

class GlDynamicBatcher {
  public:
    static constexpr size_t kMaxMeshVertices = 2048;
    static constexpr size_t kMaxVertices = 65536;
    static constexpr size_t kMaxIndices = 3 * kMaxVertices;

    explicit GlDynamicBatcher(const GlFunctions& gl);
    ~GlDynamicBatcher();  // the context must still be current
    GlDynamicBatcher(const GlDynamicBatcher&) = delete;
    GlDynamicBatcher& operator=(const GlDynamicBatcher&) = delete;

    // Whether a mesh drawing `indexCount` indices may join a stream.
    static bool Fits(const Mesh& mesh, size_t indexCount);

    // Whether the stream has room for the mesh's vertices and `indexCount` more indices.
    bool HasRoom(const Mesh& mesh, size_t indexCount) const;
    // Appends the first `indexCount` indices of the mesh's sub-mesh with its vertices, placed
    // by `model` and tinted `color`. The caller checked HasRoom.
    void Append(const Mesh& mesh, int subMesh, size_t indexCount, const Matrix4x4& model, const Color& color);

    // The next Submit uses the frame's first buffers again.
    void BeginFrame();
    bool Empty() const { return indices_.empty(); }
    // Uploads the stream into the frame's next buffers and binds their vertex array; returns the number of indices to
    // draw (32-bit, from 0). The stream is empty afterwards.
    size_t Submit();

  private:
    const GlFunctions& gl_;
    struct Buffers {
        GLuint vao = 0, vbo = 0, ibo = 0;
    };
    std::vector<Buffers> buffers_;
    size_t used_ = 0;              // buffers taken this frame
    std::vector<float> vertices_;  // position, normal, uv, colour
    std::vector<uint32_t> indices_;
};

}  // namespace engine
