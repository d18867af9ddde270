/*
 * Builds each shape by adding vertices to a local Builder, joining them into triangles by index
 * and letting Finish make the mesh. Vertices at the same position are repeated wherever the normal
 * or the uv differs, which gives hard edges and clean texture seams. The generators need not care
 * about winding, since Tri turns each triangle to match an outward direction. Nothing is cached,
 * so a caller may change the mesh it gets without touching another.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Collects vertices and triangles; every face is wound so that its geometric normal agrees
// with the normal given for it.
struct Builder {
    std::vector<Vector3> v, n;
    std::vector<Vector2> uv;
    std::vector<uint32_t> idx;

    // The three arrays grow together, so the returned index means the same vertex in each. The
    // normal may have any length except zero.
    uint32_t Add(const Vector3& p, const Vector3& normal, const Vector2& t) {
        v.push_back(p);
        n.push_back(normal.Normalized());
        uv.push_back(t);
        return static_cast<uint32_t>(v.size() - 1);
    }
    // The cross product of two edges is the face's own normal. If it points against outward, b and
    // c are swapped, which reverses the winding. Only the sign of the dot product counts, so
    // outward may be approximate and of any length.
    void Tri(uint32_t a, uint32_t b, uint32_t c, const Vector3& outward) {
        Vector3 g = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        if (Vector3::Dot(g, outward) >= 0.0f) {
            idx.insert(idx.end(), {a, b, c});
        } else {
            idx.insert(idx.end(), {a, c, b});
        }
    }
    // Corners in order around the quad.
    void Quad(uint32_t a, uint32_t b, uint32_t c, uint32_t d, const Vector3& outward) {
        // Splits along the diagonal a-c. Corners given in a crossing order would make the two
        // triangles overlap.
        Tri(a, b, c, outward);
        Tri(a, c, d, outward);
    }
    std::shared_ptr<Mesh> Finish(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(v);
        mesh->SetNormals(n);
        mesh->SetUVs(0, std::span<const Vector2>(uv));
        mesh->SetTriangles(std::span<const uint32_t>(idx), 0);
        return mesh;
    }
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMeshes::Cube() {
    Builder b;
    // Each face: normal, and two axes spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        // Half the normal reaches the face's centre and half of each axis its corners: the first
        // face has its centre at (0.5, 0, 0) and its first corner at (0.5, -0.5, -0.5).
        const Vector3 c = f[0] * 0.5f, u = f[1] * 0.5f, w = f[2] * 0.5f;
        uint32_t a = b.Add(c - u - w, f[0], {0, 0});
        uint32_t bb = b.Add(c + u - w, f[0], {1, 0});
        uint32_t cc = b.Add(c + u + w, f[0], {1, 1});
        uint32_t d = b.Add(c - u + w, f[0], {0, 1});
        b.Quad(a, bb, cc, d, f[0]);
    }
    return b.Finish("Cube");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Cylinder(int segments) {
    // Fewer than three sides enclose no volume.
    if (segments < 3) segments = 3;
    Builder b;
    // The loop runs one step past the last side: the final column repeats the first position with
    // u = 1, so the last side does not squeeze the whole texture backwards to u = 0.
    for (int i = 0; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float a = t * 2.0f * Mathf::PI;
        Vector3 dir{std::sin(a), 0.0f, std::cos(a)};
        b.Add(dir * 0.5f + Vector3{0, -0.5f, 0}, dir, {t, 0});
        b.Add(dir * 0.5f + Vector3{0, 0.5f, 0}, dir, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Column i owns vertices 2i (bottom) and 2i + 1 (top), so k to k + 3 are the corners of
        // one side.
        uint32_t k = static_cast<uint32_t>(2 * i);
        // The direction through the middle of the side serves as its outward direction.
        float a = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments) * 2.0f * Mathf::PI;
        b.Quad(k, k + 1, k + 3, k + 2, {std::sin(a), 0.0f, std::cos(a)});
    }
    // The caps get vertices of their own, because the side's normals point outwards and not along
    // y.
    for (float y : {-0.5f, 0.5f}) {
        Vector3 normal{0, y > 0 ? 1.0f : -1.0f, 0};
        uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
        // Taken after the centre is added, so it is the index of the first rim vertex.
        uint32_t first = static_cast<uint32_t>(b.v.size());
        for (int i = 0; i < segments; ++i) {
            float a = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * Mathf::PI;
            b.Add({std::sin(a) * 0.5f, y, std::cos(a) * 0.5f}, normal,
                  {0.5f + std::sin(a) * 0.5f, 0.5f + std::cos(a) * 0.5f});
        }
        // The rim has no repeated vertex; the modulo closes the fan, so with 24 segments the last
        // triangle joins rim vertices 23 and 0.
        for (int i = 0; i < segments; ++i) {
            b.Tri(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>((i + 1) % segments), normal);
        }
    }
    return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Sphere(int segments, int rings) {
    if (segments < 3) segments = 3;
    if (rings < 2) rings = 2;
    Builder b;
    // Each ring repeats its first position at u = 1, and each pole is a whole row of vertices at
    // one point that differ in u. The defaults give 17 × 25 = 425 vertices.
    for (int r = 0; r <= rings; ++r) {
        float v = static_cast<float>(r) / static_cast<float>(rings);
        float polar = v * Mathf::PI;  // 0 at the bottom pole
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float az = u * 2.0f * Mathf::PI;
            Vector3 dir{std::sin(polar) * std::sin(az), -std::cos(polar), std::sin(polar) * std::cos(az)};
            b.Add(dir * 0.5f, dir, {u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    // With the defaults, 24 × 16 cells would give 768 triangles; leaving out 24 at each pole makes
    // 720.
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            uint32_t a = static_cast<uint32_t>(r) * row + static_cast<uint32_t>(s);
            uint32_t c = a + row;
            // On a sphere centred on the origin, the mean of the corner normals points out of the
            // cell.
            Vector3 mid = (b.n[a] + b.n[a + 1] + b.n[c] + b.n[c + 1]).Normalized();
            // Skip the degenerate triangle at each pole.
            if (r != 0) b.Tri(a, a + 1, c + 1, mid);
            if (r != rings - 1) b.Tri(a, c + 1, c, mid);
        }
    }
    return b.Finish("Sphere");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Spike() {
    Builder b;
    const Vector3 apex{0, 0.5f, 0};
    const Vector3 base[4] = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f}};
    for (int i = 0; i < 4; ++i) {
        const Vector3& p = base[i];
        const Vector3& q = base[(i + 1) % 4];
        // The sign depends on the order of the corners, so it is checked against the direction
        // from the base's centre to the middle of the edge. For the first edge the product is (0,
        // -0.5, 1) and that direction (0, 0, -0.5), so the normal becomes (0, 0.5, -1).
        Vector3 normal = Vector3::Cross(q - p, apex - p);
        Vector3 outward = (p + q) * 0.5f - Vector3{0, -0.5f, 0};
        if (Vector3::Dot(normal, outward) < 0.0f) normal = -normal;
        uint32_t a = b.Add(p, normal, {0, 0});
        uint32_t c = b.Add(q, normal, {1, 0});
        // The apex is added once per side, so that each side keeps its own flat normal.
        uint32_t d = b.Add(apex, normal, {0.5f, 1});
        b.Tri(a, c, d, normal);
    }
    const Vector3 down{0, -1, 0};
    uint32_t k[4];
    // The base corners are added again with a downward normal; x and z shifted by 0.5 give uvs
    // from 0 to 1.
    for (int i = 0; i < 4; ++i) k[i] = b.Add(base[i], down, {base[i].x + 0.5f, base[i].z + 0.5f});
    b.Quad(k[0], k[1], k[2], k[3], down);
    return b.Finish("Spike");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Quad() {
    Builder b;
    const Vector3 n{0, 0, -1};
    uint32_t a = b.Add({-0.5f, -0.5f, 0}, n, {0, 0});
    uint32_t c = b.Add({0.5f, -0.5f, 0}, n, {1, 0});
    uint32_t d = b.Add({0.5f, 0.5f, 0}, n, {1, 1});
    uint32_t e = b.Add({-0.5f, 0.5f, 0}, n, {0, 1});
    b.Quad(a, c, d, e, n);
    return b.Finish("Quad");
}

std::shared_ptr<Mesh> PrimitiveMeshes::Plane(int segments) {
    if (segments < 1) segments = 1;
    Builder b;
    const Vector3 n{0, 1, 0};
    // Vertices per row, one more than the cells. With two segments row is 3, and the cell at x =
    // 1, z = 1 has the corners 4, 5, 8 and 7.
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (int z = 0; z <= segments; ++z) {
        for (int x = 0; x <= segments; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(segments);
            float v = static_cast<float>(z) / static_cast<float>(segments);
            b.Add({u - 0.5f, 0, v - 0.5f}, n, {u, v});
        }
    }
    for (uint32_t z = 0; z < static_cast<uint32_t>(segments); ++z) {
        for (uint32_t x = 0; x < static_cast<uint32_t>(segments); ++x) {
            uint32_t a = z * row + x;
            b.Quad(a, a + 1, a + row + 1, a + row, n);
        }
    }
    return b.Finish("Plane");
}

// The match is exact and takes the bare name: "cube" and "Builtin/Cube" both give nullptr. Shapes
// come with their default detail.
std::shared_ptr<Mesh> PrimitiveMeshes::ByName(std::string_view name) {
    if (name == "Cube") return Cube();
    if (name == "Cylinder") return Cylinder();
    if (name == "Sphere") return Sphere();
    if (name == "Spike") return Spike();
    if (name == "Quad") return Quad();
    if (name == "Plane") return Plane();
    return nullptr;
}

}  // namespace engine
