/*
 * Gathers small draws into one CPU-side vertex and index stream and uploads it for a single draw
 * call. The caller starts each frame with BeginFrame, asks Fits and HasRoom, adds meshes with
 * Append, and calls Submit when the stream is full or the render state changes. Submit empties the
 * stream and moves on to the next set of buffers, so used_ counts the streams of the current
 * frame.
 */
#if TILEHOP_HAS_WINDOW
#include "engine/sdl/GlDynamicBatcher.h"

#include "engine/math/Vector4.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Position, normal, uv, colour: the layout of the renderer's own vertex buffers.
constexpr size_t kVertexFloats = 12;

}  // namespace

GlDynamicBatcher::GlDynamicBatcher(const GlFunctions& gl) : gl_(gl) {}

GlDynamicBatcher::~GlDynamicBatcher() {
    for (const Buffers& b : buffers_) {
        gl_.DeleteVertexArrays(1, &b.vao);
        gl_.DeleteBuffers(1, &b.vbo);
        gl_.DeleteBuffers(1, &b.ibo);
    }
}

void GlDynamicBatcher::BeginFrame() { used_ = 0; }

// The limits stay within those of a whole stream, so a mesh that fits always has room in an empty
// one.
bool GlDynamicBatcher::Fits(const Mesh& mesh, size_t indexCount) {
    return mesh.VertexCount() > 0 && mesh.VertexCount() <= kMaxMeshVertices && indexCount <= kMaxIndices;
}

// With 64000 vertices in the stream, a mesh of 2048 would make 66048, over the 65536 limit, so the
// stream has to be submitted first.
bool GlDynamicBatcher::HasRoom(const Mesh& mesh, size_t indexCount) const {
    return vertices_.size() / kVertexFloats + mesh.VertexCount() <= kMaxVertices &&
           indices_.size() + indexCount <= kMaxIndices;
}

void GlDynamicBatcher::Append(const Mesh& mesh, int subMesh, size_t indexCount, const Matrix4x4& model,
                              const Color& color) {
    const size_t n = mesh.VertexCount();
    // Mesh indices count from 0, so each is shifted by the vertices already present: after 100 of
    // them, index 5 becomes 105. It has to be read before the resize below.
    const auto base = static_cast<uint32_t>(vertices_.size() / kVertexFloats);
    const auto& v = mesh.Vertices();
    const auto& normals = mesh.Normals();
    const bool hasNormals = normals.size() == n;
    const bool hasUv = mesh.UVDimension(0) > 0;
    const auto& uv = mesh.UVs(0);
    // Normals by the inverse transpose, left unnormalised like the shader's own transform.
    const Matrix4x4 normalMatrix = model.Inverse().Transpose();
    const size_t start = vertices_.size();
    vertices_.resize(start + n * kVertexFloats);
    float* d = vertices_.data() + start;
    for (size_t i = 0; i < n; ++i, d += kVertexFloats) {
        const Vector4 p = model * Vector4(v[i].x, v[i].y, v[i].z, 1.0f);
        d[0] = p.x, d[1] = p.y, d[2] = p.z;
        // A mesh without one normal per vertex gets an upward normal, so the stream keeps one
        // layout.
        const Vector3 source = hasNormals ? normals[i] : Vector3(0.0f, 1.0f, 0.0f);
        const Vector4 nn = normalMatrix * Vector4(source.x, source.y, source.z, 0.0f);
        d[3] = nn.x, d[4] = nn.y, d[5] = nn.z;
        d[6] = hasUv ? uv[i].x : 0.0f;
        d[7] = hasUv ? uv[i].y : 0.0f;
        d[8] = color.r, d[9] = color.g, d[10] = color.b, d[11] = color.a;
    }
    // The determinant of the linear part: below zero the model mirrors and the winding turns.
    const float det = model(0, 0) * (model(1, 1) * model(2, 2) - model(1, 2) * model(2, 1)) -
                      model(0, 1) * (model(1, 0) * model(2, 2) - model(1, 2) * model(2, 0)) +
                      model(0, 2) * (model(1, 0) * model(2, 1) - model(1, 1) * model(2, 0));
    const bool mirrored = det < 0.0f;
    const auto& tris = mesh.GetTriangles(static_cast<size_t>(subMesh));
    // Drops an incomplete last triangle: 7 indices become 6. A stray index would shift the
    // triangles of every mesh appended after it.
    const size_t count = indexCount - indexCount % 3;
    for (size_t t = 0; t < count; t += 3) {
        indices_.push_back(base + tris[t]);
        // A mirrored triangle (a, b, c) is written as (a, c, b), which restores its facing.
        indices_.push_back(base + tris[mirrored ? t + 2 : t + 1]);
        indices_.push_back(base + tris[mirrored ? t + 1 : t + 2]);
    }
}

size_t GlDynamicBatcher::Submit() {
    // A new set is made only when this frame needs more streams than any earlier one.
    if (used_ == buffers_.size()) {
        Buffers b;
        gl_.GenVertexArrays(1, &b.vao);
        gl_.GenBuffers(1, &b.vbo);
        gl_.GenBuffers(1, &b.ibo);
        gl_.BindVertexArray(b.vao);
        gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
        // The vertex array records this index buffer binding, so later submits get it back by
        // binding the vertex array alone.
        gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        const GLsizei stride = kVertexFloats * sizeof(float);
        // Counted in floats: with 4-byte floats the stride is 48 bytes and the attributes start at
        // bytes 0, 12, 24 and 32.
        const size_t offsets[4] = {0, 3, 6, 8}, sizes[4] = {3, 3, 2, 4};
        for (GLuint a = 0; a < 4; ++a) {
            gl_.EnableVertexAttribArray(a);
            gl_.VertexAttribPointer(a, static_cast<GLint>(sizes[a]), GL_FLOAT, GL_FALSE, stride,
                                    reinterpret_cast<void*>(offsets[a] * sizeof(float)));
        }
        buffers_.push_back(b);
    }
    const Buffers& b = buffers_[used_++];
    gl_.BindVertexArray(b.vao);
    // The GL_ARRAY_BUFFER binding is not part of the vertex array, so it is set again before the
    // upload.
    gl_.BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                   GL_STREAM_DRAW);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)),
                   indices_.data(), GL_STREAM_DRAW);
    const size_t count = indices_.size();
    // clear() keeps the capacity, so the next stream reuses the memory. The index count was saved
    // first because it is the return value.
    vertices_.clear();
    indices_.clear();
    return count;
}

}  // namespace engine
#endif
