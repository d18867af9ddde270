#pragma once
// Mesh data: per-vertex arrays and one 32-bit triangle list per sub-mesh (a mesh may pass
// 65,535 vertices). Triangles are clockwise seen from their front, so for (a, b, c)
// Cross(b - a, c - a) points out of the front face.
//
// Attribute arrays other than vertices are either empty or as long as the vertex array; a
// setter given another length refuses (logged), as does a triangle list that is not a
// multiple of three or names a vertex that does not exist, and a vertex array shorter than
// the triangles need. A vertex array of another length drops the other attributes (they
// no longer match). UV channels 0-3 hold 2, 3 or 4 components each.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/Asset.h"
#include "engine/render/Bounds.h"

namespace engine {

class Mesh : public Asset {
  public:
    static constexpr const char* kAssetKind = "Mesh";
    static constexpr int kUVChannels = 4;

    Mesh() = default;
    explicit Mesh(std::string name) : name_(std::move(name)) {}
    Mesh(const Mesh&) = default;
    Mesh& operator=(const Mesh&) = default;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Empties the mesh: no vertices, no attributes, one empty sub-mesh. keepVertexLayout keeps
    // the arrays' storage for the next fill (no reallocation); false releases it.
    void Clear(bool keepVertexLayout = true);

    size_t VertexCount() const { return vertices_.size(); }
    const std::vector<Vector3>& Vertices() const { return vertices_; }
    const std::vector<Vector3>& Normals() const { return normals_; }
    const std::vector<Vector4>& Tangents() const { return tangents_; }
    const std::vector<Color>& Colors() const { return colors_; }
    bool SetVertices(std::span<const Vector3> v);
    bool SetNormals(std::span<const Vector3> v);
    bool SetTangents(std::span<const Vector4> v);
    bool SetColors(std::span<const Color> v);

    // Channel 0 is the main uv; 1-3 the extra channels.
    bool SetUVs(int channel, std::span<const Vector2> uvs);
    bool SetUVs(int channel, std::span<const Vector3> uvs);
    bool SetUVs(int channel, std::span<const Vector4> uvs);
    // Components per element of a channel (0 when the channel is empty).
    int UVDimension(int channel) const;
    // The channel widened to four components (missing ones 0).
    const std::vector<Vector4>& UVs(int channel) const;
    void GetUVs(int channel, std::vector<Vector2>& out) const;
    void GetUVs(int channel, std::vector<Vector3>& out) const;
    std::vector<Vector2> uv() const {
        std::vector<Vector2> out;
        GetUVs(0, out);
        return out;
    }

    size_t SubMeshCount() const { return subMeshes_.size(); }
    // Grows with empty lists or drops the last ones; at least 1.
    void SetSubMeshCount(size_t count);
    // Grows the sub-mesh count when needed.
    bool SetTriangles(std::span<const uint32_t> indices, size_t subMesh = 0);
    bool SetTriangles(std::span<const int> indices, size_t subMesh = 0);
    const std::vector<uint32_t>& GetTriangles(size_t subMesh = 0) const;
    // In-place edits of one sub-mesh's triangle list, whose length stays: MoveTriangles moves
    // count indices from `from` to `to` (the ranges may overlap); WriteTriangles writes the
    // values from `first`; FillTriangles sets count entries from `first` to value. A range
    // past the list's end, or a value naming a missing vertex, is refused (logged). These
    // move Version() but not VertexVersion().
    bool MoveTriangles(size_t subMesh, size_t from, size_t to, size_t count);
    bool WriteTriangles(size_t subMesh, size_t first, std::span<const uint32_t> values);
    bool FillTriangles(size_t subMesh, size_t first, size_t count, uint32_t value);
    // All sub-meshes' indices, in sub-mesh order.
    std::vector<uint32_t> Triangles() const;
    size_t IndexCount() const;

    // Box around the vertices, recomputed after each vertex change.
    const Bounds& GetBounds() const;
    // Smooth normals: the area-weighted face normals summed per vertex.
    void RecalculateNormals();

    // Bumped by every change (a backend re-uploads).
    uint64_t Version() const { return version_; }
    // Bumped by every change except to the triangle lists alone (a backend re-uploads the
    // vertices only when this moves).
    uint64_t VertexVersion() const { return vertexVersion_; }

    // "Builtin/<Cube|Cylinder|Sphere|Spike|Quad|Plane>" or a resource path to JSON:
    //   {"vertices": [[x, y, z], ...], "normals": [...], "uv": [[u, v], ...],
    //    "triangles": [0, 1, 2, ...]}  or  "subMeshes": [[...], [...]]
    static std::shared_ptr<Mesh> LoadAsset(const std::string& key);

  private:
    template <class V>
    bool SetAttribute(std::vector<V>& target, std::span<const V> v, const char* what);
    bool SetUVsImpl(int channel, size_t count, int dims, const float* data, size_t stride);
    uint32_t MaxIndexPlusOne() const;

    std::string name_ = "Mesh";
    std::vector<Vector3> vertices_;
    std::vector<Vector3> normals_;
    std::vector<Vector4> tangents_;
    std::vector<Color> colors_;
    std::vector<Vector4> uvs_[kUVChannels];
    int uvDims_[kUVChannels] = {0, 0, 0, 0};
    std::vector<std::vector<uint32_t>> subMeshes_{1};
    mutable Bounds bounds_{};
    mutable bool boundsDirty_ = false;
    uint64_t version_ = 0;
    uint64_t vertexVersion_ = 0;
};

}  // namespace engine
