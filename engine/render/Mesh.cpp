/*
 * Keeps a mesh's vertex arrays and index lists consistent with each other as they are set, edited
 * or loaded. Setters check their input before they write, so a refused call leaves the mesh as it
 * was. Vertices come first: attributes must match their count and indices must fall below it.
 * Successful changes move the version counters, and a vertex change also marks the cached bounds
 * for recomputing at the next GetBounds. LoadAsset builds a mesh through the same setters, so file
 * data meets the same checks.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/render/PrimitiveMeshes.h"

namespace engine {
namespace {
// GetTriangles returns a reference, so an out-of-range sub-mesh needs an empty list that outlives
// the call.
const std::vector<uint32_t> kNoIndices;
}

// clear() keeps a vector's capacity, which is what lets the next fill reuse the storage;
// shrink_to_fit asks for it to be released.
void Mesh::Clear(bool keepVertexLayout) {
    auto reset = [&](auto& v) {
        v.clear();
        if (!keepVertexLayout) v.shrink_to_fit();
    };
    reset(vertices_);
    reset(normals_);
    reset(tangents_);
    reset(colors_);
    for (int c = 0; c < kUVChannels; ++c) {
        reset(uvs_[c]);
        uvDims_[c] = 0;
    }
    // Only the first list's storage can be kept: the other sub-meshes are destroyed here whatever
    // keepVertexLayout says.
    subMeshes_.resize(1);
    reset(subMeshes_[0]);
    boundsDirty_ = true;
    ++version_;
    ++vertexVersion_;
}

// The smallest vertex count the current triangles allow, found by scanning every sub-mesh. Indices
// 0 1 2 2 1 3 give 4; no indices give 0, so any vertex array is then accepted.
uint32_t Mesh::MaxIndexPlusOne() const {
    uint32_t m = 0;
    for (const auto& s : subMeshes_) {
        for (uint32_t i : s) m = std::max(m, i + 1);
    }
    return m;
}

// To go below the count the triangles use, empty or replace the triangles first. With an unchanged
// count the other attributes stay as they are, so moved vertices keep their old normals until
// these are set or recalculated.
bool Mesh::SetVertices(std::span<const Vector3> v) {
    if (v.size() < MaxIndexPlusOne()) {
        Log::Error("Mesh.SetVertices: '" + name_ + "' gets " + std::to_string(v.size()) +
                   " vertices but its triangles use " + std::to_string(MaxIndexPlusOne()));
        return false;
    }
    // Going from 4 to 6 vertices would leave 4 normals for 6 vertices, so everything per-vertex is
    // dropped and must be set again afterwards.
    if (v.size() != vertices_.size()) {
        normals_.clear();
        tangents_.clear();
        colors_.clear();
        for (int c = 0; c < kUVChannels; ++c) {
            uvs_[c].clear();
            uvDims_[c] = 0;
        }
    }
    vertices_.assign(v.begin(), v.end());
    boundsDirty_ = true;
    ++version_;
    ++vertexVersion_;
    return true;
}

// Shared by the normal, tangent and colour setters. An empty span passes the length check and
// removes the attribute; what is the setter's name for the log.
template <class V>
bool Mesh::SetAttribute(std::vector<V>& target, std::span<const V> v, const char* what) {
    if (!v.empty() && v.size() != vertices_.size()) {
        Log::Error(std::string("Mesh.") + what + ": '" + name_ + "' has " + std::to_string(vertices_.size()) +
                   " vertices, got " + std::to_string(v.size()) + " values");
        return false;
    }
    target.assign(v.begin(), v.end());
    ++version_;
    ++vertexVersion_;
    return true;
}

bool Mesh::SetNormals(std::span<const Vector3> v) { return SetAttribute(normals_, v, "SetNormals"); }
bool Mesh::SetTangents(std::span<const Vector4> v) { return SetAttribute(tangents_, v, "SetTangents"); }
bool Mesh::SetColors(std::span<const Color> v) { return SetAttribute(colors_, v, "SetColors"); }

// Reads any UV width as a flat run of floats, with stride counted in floats, not bytes: for
// Vector2 data element 3 starts at float 6. A count of 0 clears the channel and never touches
// data, which may then be null.
bool Mesh::SetUVsImpl(int channel, size_t count, int dims, const float* data, size_t stride) {
    if (channel < 0 || channel >= kUVChannels) {
        Log::Error("Mesh.SetUVs: channel " + std::to_string(channel) + " is not 0-3");
        return false;
    }
    if (count != 0 && count != vertices_.size()) {
        Log::Error("Mesh.SetUVs: '" + name_ + "' has " + std::to_string(vertices_.size()) + " vertices, got " +
                   std::to_string(count) + " uvs");
        return false;
    }
    auto& out = uvs_[channel];
    out.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const float* p = data + i * stride;
        // The dims tests also guard the reads: p[2] of a two-component element would belong to the
        // next element, or lie past the end for the last one.
        out[i] = Vector4{p[0], p[1], dims > 2 ? p[2] : 0.0f, dims > 3 ? p[3] : 0.0f};
    }
    uvDims_[channel] = count ? dims : 0;
    ++version_;
    ++vertexVersion_;
    return true;
}

// uvs[0] must not be evaluated on an empty span, hence the null pointer. The overloads rely on the
// vector's components lying next to each other from x on.
bool Mesh::SetUVs(int channel, std::span<const Vector2> uvs) {
    return SetUVsImpl(channel, uvs.size(), 2, uvs.empty() ? nullptr : &uvs[0].x, 2);
}
bool Mesh::SetUVs(int channel, std::span<const Vector3> uvs) {
    return SetUVsImpl(channel, uvs.size(), 3, uvs.empty() ? nullptr : &uvs[0].x, 3);
}
bool Mesh::SetUVs(int channel, std::span<const Vector4> uvs) {
    return SetUVsImpl(channel, uvs.size(), 4, uvs.empty() ? nullptr : &uvs[0].x, 4);
}

int Mesh::UVDimension(int channel) const { return channel >= 0 && channel < kUVChannels ? uvDims_[channel] : 0; }

// A channel outside 0-3 looks the same to the caller as an empty one.
const std::vector<Vector4>& Mesh::UVs(int channel) const {
    static const std::vector<Vector4> none;
    return channel >= 0 && channel < kUVChannels ? uvs_[channel] : none;
}

void Mesh::GetUVs(int channel, std::vector<Vector2>& out) const {
    const auto& src = UVs(channel);
    out.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) out[i] = {src[i].x, src[i].y};
}

// A channel set with two components gives z = 0 here, because it was stored widened.
void Mesh::GetUVs(int channel, std::vector<Vector3>& out) const {
    const auto& src = UVs(channel);
    out.resize(src.size());
    for (size_t i = 0; i < src.size(); ++i) out[i] = {src[i].x, src[i].y, src[i].z};
}

// Keeping at least one list is what lets Clear index subMeshes_[0] without a check.
void Mesh::SetSubMeshCount(size_t count) {
    subMeshes_.resize(count < 1 ? 1 : count);
    ++version_;
    ++vertexVersion_;
}

// The vertices must already be set. An empty list is valid and clears the sub-mesh.
bool Mesh::SetTriangles(std::span<const uint32_t> indices, size_t subMesh) {
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh.SetTriangles: '" + name_ + "' got " + std::to_string(indices.size()) +
                   " indices, not a multiple of 3");
        return false;
    }
    for (uint32_t i : indices) {
        if (i >= vertices_.size()) {
            Log::Error("Mesh.SetTriangles: '" + name_ + "' index " + std::to_string(i) + " is out of range (" +
                       std::to_string(vertices_.size()) + " vertices)");
            return false;
        }
    }
    // Growing only after the checks keeps a refused list from adding sub-meshes. Writing sub-mesh
    // 2 of a one-list mesh makes three lists, with list 1 empty.
    if (subMesh >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh].assign(indices.begin(), indices.end());
    ++version_;
    return true;
}

bool Mesh::SetTriangles(std::span<const int> indices, size_t subMesh) {
    std::vector<uint32_t> converted(indices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        // Tested before the cast, which would turn -1 into 4294967295 and report a misleading
        // index.
        if (indices[i] < 0) {
            Log::Error("Mesh.SetTriangles: '" + name_ + "' has a negative index");
            return false;
        }
        converted[i] = static_cast<uint32_t>(indices[i]);
    }
    return SetTriangles(std::span<const uint32_t>(converted), subMesh);
}

namespace {
// Compares count with the room left instead of adding first + count, which could wrap. With
// listSize 6 and first 4, a count of 3 fails against 2. The first <= listSize test must come
// earlier, or the subtraction would wrap. An empty range at the very end fits.
bool RangeFits(const std::string& mesh, const char* what, size_t subMeshes, size_t subMesh, size_t listSize,
               size_t first, size_t count) {
    if (subMesh < subMeshes && first <= listSize && count <= listSize - first) return true;
    Log::Error(std::string("Mesh.") + what + ": '" + mesh + "' has no range " + std::to_string(first) + "+" +
               std::to_string(count) + " in sub-mesh " + std::to_string(subMesh));
    return false;
}
}  // namespace

// Positions and count are in indices, not triangles. Entries outside the target keep their values:
// moving 3 from 3 to 0 in 0 1 2 3 4 5 gives 3 4 5 3 4 5. No vertex check is needed, since the
// values were already in the list.
bool Mesh::MoveTriangles(size_t subMesh, size_t from, size_t to, size_t count) {
    const size_t size = subMesh < subMeshes_.size() ? subMeshes_[subMesh].size() : 0;
    if (!RangeFits(name_, "MoveTriangles", subMeshes_.size(), subMesh, size, from, count) ||
        !RangeFits(name_, "MoveTriangles", subMeshes_.size(), subMesh, size, to, count)) {
        return false;
    }
    if (count > 0 && from != to) {
        uint32_t* data = subMeshes_[subMesh].data();
        // memmove, because source and target may overlap.
        std::memmove(data + to, data + from, count * sizeof(uint32_t));
    }
    ++version_;
    return true;
}

bool Mesh::WriteTriangles(size_t subMesh, size_t first, std::span<const uint32_t> values) {
    const size_t size = subMesh < subMeshes_.size() ? subMeshes_[subMesh].size() : 0;
    if (!RangeFits(name_, "WriteTriangles", subMeshes_.size(), subMesh, size, first, values.size())) return false;
    // The whole batch is checked through its highest index before anything is written, so a
    // refusal cannot leave half of it in the list.
    uint32_t highest = 0;
    for (uint32_t i : values) highest = std::max(highest, i);
    // Without the empty test, writing nothing to a mesh without vertices would be refused, as
    // highest is 0 there.
    if (!values.empty() && highest >= vertices_.size()) {
        Log::Error("Mesh.WriteTriangles: '" + name_ + "' index " + std::to_string(highest) + " is out of range (" +
                   std::to_string(vertices_.size()) + " vertices)");
        return false;
    }
    std::copy(values.begin(), values.end(), subMeshes_[subMesh].begin() + static_cast<ptrdiff_t>(first));
    ++version_;
    return true;
}

// Three equal indices make a triangle without area, so filling whole triangles with one valid
// index blanks them while the list keeps its length.
bool Mesh::FillTriangles(size_t subMesh, size_t first, size_t count, uint32_t value) {
    const size_t size = subMesh < subMeshes_.size() ? subMeshes_[subMesh].size() : 0;
    if (!RangeFits(name_, "FillTriangles", subMeshes_.size(), subMesh, size, first, count)) return false;
    if (count > 0 && value >= vertices_.size()) {
        Log::Error("Mesh.FillTriangles: '" + name_ + "' index " + std::to_string(value) + " is out of range");
        return false;
    }
    std::fill_n(subMeshes_[subMesh].begin() + static_cast<ptrdiff_t>(first), count, value);
    ++version_;
    return true;
}

const std::vector<uint32_t>& Mesh::GetTriangles(size_t subMesh) const {
    return subMesh < subMeshes_.size() ? subMeshes_[subMesh] : kNoIndices;
}

// The lists can simply be joined: all sub-meshes index the same vertex array, so no index needs an
// offset.
std::vector<uint32_t> Mesh::Triangles() const {
    std::vector<uint32_t> all;
    all.reserve(IndexCount());
    for (const auto& s : subMeshes_) all.insert(all.end(), s.begin(), s.end());
    return all;
}

size_t Mesh::IndexCount() const {
    size_t n = 0;
    for (const auto& s : subMeshes_) n += s.size();
    return n;
}

// Computed on demand and cached in mutable members, so this const call can write to the mesh.
// Several vertex changes in a row cost one pass.
const Bounds& Mesh::GetBounds() const {
    if (boundsDirty_) {
        boundsDirty_ = false;
        if (vertices_.empty()) {
            bounds_ = {};
        } else {
            // Starting from a real vertex rather than zero keeps the origin out of the box of a
            // mesh that lies away from it.
            Vector3 lo = vertices_[0], hi = vertices_[0];
            for (const auto& v : vertices_) {
                lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
                hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
            }
            // Stored as centre and half size: x from 1 to 5 gives centre 3 and extent 2.
            bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
        }
    }
    return bounds_;
}

// Sums by index, so triangles that share a vertex are smoothed together, while duplicated vertices
// at one position keep separate normals and a hard edge.
void Mesh::RecalculateNormals() {
    std::vector<Vector3> n(vertices_.size());
    for (const auto& s : subMeshes_) {
        for (size_t t = 0; t + 2 < s.size(); t += 3) {
            const Vector3& a = vertices_[s[t]];
            // Left unnormalised on purpose: the cross product's length is twice the triangle's
            // area, which gives larger faces more weight in the sum.
            Vector3 face = Vector3::Cross(vertices_[s[t + 1]] - a, vertices_[s[t + 2]] - a);
            n[s[t]] += face;
            n[s[t + 1]] += face;
            n[s[t + 2]] += face;
        }
    }
    for (auto& v : n) v = v.Normalized();
    normals_ = std::move(n);
    ++version_;
    ++vertexVersion_;
}

std::shared_ptr<Mesh> Mesh::LoadAsset(const std::string& key) {
    // The prefix is 8 characters long, so "Builtin/Cube" asks for "Cube". Built-in names never
    // reach the resource path check or the JSON loader.
    if (key.rfind("Builtin/", 0) == 0) {
        auto mesh = PrimitiveMeshes::ByName(key.substr(8));
        if (!mesh) Log::Error("Mesh: no built-in mesh '" + key + "'");
        return mesh;
    }
    if (!Resources::IsSafeResourcePath(key)) {
        Log::Error("Mesh: refused resource path '" + key + "'");
        return nullptr;
    }
    auto json = Resources::LoadJson(key);
    if (!json || !json->is_object()) {
        Log::Error("Mesh: no mesh resource '" + key + "'");
        return nullptr;
    }
    const auto& j = *json;
    auto fail = [&](const std::string& what) -> std::shared_ptr<Mesh> {
        Log::Error("Mesh '" + key + "': " + what);
        return nullptr;
    };
    // Flattens rows into one float list: [[1, 2, 3], [4, 5, 6]] becomes 1 2 3 4 5 6. Each row must
    // have exactly dims numbers, so the divisions by 3 or 2 below leave no remainder.
    auto readVec = [](const nlohmann::ordered_json& a, size_t dims, std::vector<float>& out) {
        out.clear();
        if (!a.is_array()) return false;
        for (const auto& e : a) {
            if (!e.is_array() || e.size() != dims) return false;
            for (const auto& c : e) {
                if (!c.is_number()) return false;
                out.push_back(c.get<float>());
            }
        }
        return true;
    };
    // Accepts only JSON integers without a sign, so -1 and 1.0 both fail.
    auto readIndices = [](const nlohmann::ordered_json& a, std::vector<uint32_t>& out) {
        out.clear();
        if (!a.is_array()) return false;
        for (const auto& e : a) {
            if (!e.is_number_unsigned()) return false;
            out.push_back(e.get<uint32_t>());
        }
        return true;
    };
    // "Meshes/Rock" is named "Rock"; a key without a slash is used whole.
    size_t slash = key.rfind('/');
    auto mesh = std::make_shared<Mesh>(slash == std::string::npos ? key : key.substr(slash + 1));
    std::vector<float> f;
    if (!j.contains("vertices") || !readVec(j["vertices"], 3, f)) return fail("\"vertices\" must be [[x, y, z], ...]");
    std::vector<Vector3> v3(f.size() / 3);
    for (size_t i = 0; i < v3.size(); ++i) v3[i] = {f[3 * i], f[3 * i + 1], f[3 * i + 2]};
    // Must precede the other setters, which check against the vertex count. It cannot be refused,
    // as the new mesh has no triangles yet.
    mesh->SetVertices(v3);
    // Normals are optional and are not computed when absent; the array then stays empty.
    if (j.contains("normals")) {
        if (!readVec(j["normals"], 3, f)) return fail("\"normals\" must be [[x, y, z], ...]");
        std::vector<Vector3> n(f.size() / 3);
        for (size_t i = 0; i < n.size(); ++i) n[i] = {f[3 * i], f[3 * i + 1], f[3 * i + 2]};
        if (!mesh->SetNormals(n)) return fail("wrong number of normals");
    }
    if (j.contains("uv")) {
        if (!readVec(j["uv"], 2, f)) return fail("\"uv\" must be [[u, v], ...]");
        std::vector<Vector2> uv(f.size() / 2);
        for (size_t i = 0; i < uv.size(); ++i) uv[i] = {f[2 * i], f[2 * i + 1]};
        if (!mesh->SetUVs(0, std::span<const Vector2>(uv))) return fail("wrong number of uvs");
    }
    std::vector<uint32_t> idx;
    // When a file has both keys, "subMeshes" wins and "triangles" is ignored. With neither, the
    // mesh keeps its single empty sub-mesh.
    if (j.contains("subMeshes")) {
        if (!j["subMeshes"].is_array()) return fail("\"subMeshes\" must be a list of index lists");
        size_t s = 0;
        // The position in the file is the sub-mesh number, so an empty inner list still holds its
        // place.
        for (const auto& list : j["subMeshes"]) {
            if (!readIndices(list, idx) || !mesh->SetTriangles(std::span<const uint32_t>(idx), s)) {
                return fail("bad sub-mesh " + std::to_string(s));
            }
            ++s;
        }
    } else if (j.contains("triangles")) {
        if (!readIndices(j["triangles"], idx) || !mesh->SetTriangles(std::span<const uint32_t>(idx), 0)) {
            return fail("bad \"triangles\"");
        }
    }
    return mesh;
}

}  // namespace engine
