/*
 * Checks the built-in shapes for sound geometry, then the rules a mesh enforces on the arrays it
 * is given. Vertices come first, because the other attributes must match their number and
 * triangles may only refer to vertices that exist. Input that breaks a rule returns false, logs an
 * error and leaves the mesh as it was. Version numbers move with accepted changes, and a separate
 * vertex version lets triangle-only edits be told apart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Asset.h"
#include "engine/render/Mesh.h"
#include "engine/render/PrimitiveMeshes.h"

using namespace engine;

TEST(PrimitiveMeshesTest, UnitNormalsIndicesInRangeOutwardWindingAndUnitBounds) {
    struct Case {
        const char* name;
        // The expected extent of the bounds; the flat shapes have a zero along their normal, z for
        // the quad and y for the plane.
        Vector3 size;
    };
    const Case cases[] = {{"Cube", {1, 1, 1}},  {"Cylinder", {1, 1, 1}}, {"Sphere", {1, 1, 1}},
                          {"Spike", {1, 1, 1}}, {"Quad", {1, 1, 0}},     {"Plane", {1, 0, 1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = AssetLibrary<Mesh>::Resolve(std::string("Builtin/") + c.name);
        ASSERT_TRUE(mesh);
        EXPECT_EQ(mesh->Name(), c.name);
        const auto& v = mesh->Vertices();
        const auto& n = mesh->Normals();
        ASSERT_EQ(n.size(), v.size());
        EXPECT_EQ(mesh->UVs(0).size(), v.size());
        for (const auto& normal : n) EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
        const auto& idx = mesh->GetTriangles(0);
        ASSERT_FALSE(idx.empty());
        ASSERT_EQ(idx.size() % 3, 0u);
        for (size_t t = 0; t < idx.size(); t += 3) {
            // These are ASSERTs because the lines below use the indices to read the vertex and
            // normal arrays; a bad index has to end the test first.
            ASSERT_LT(idx[t], v.size());
            ASSERT_LT(idx[t + 1], v.size());
            ASSERT_LT(idx[t + 2], v.size());
            // The cross product of two edges is perpendicular to the triangle, its length is twice
            // the area, and its sign follows the winding. Zero length therefore means a degenerate
            // triangle.
            Vector3 face = Vector3::Cross(v[idx[t + 1]] - v[idx[t]], v[idx[t + 2]] - v[idx[t]]);
            ASSERT_GT(face.Magnitude(), 0.0f) << "degenerate triangle " << t / 3;
            // Clockwise from the front: the geometric normal agrees with the vertex normals.
            EXPECT_GT(Vector3::Dot(face, n[idx[t]] + n[idx[t + 1]] + n[idx[t + 2]]), 0.0f) << "triangle " << t / 3;
        }
        const Bounds& b = mesh->GetBounds();
        EXPECT_NEAR(b.center.Magnitude(), 0.0f, 1e-5f);
        EXPECT_NEAR(b.Size().x, c.size.x, 1e-5f);
        EXPECT_NEAR(b.Size().y, c.size.y, 1e-5f);
        EXPECT_NEAR(b.Size().z, c.size.z, 1e-5f);
    }
    EXPECT_EQ(PrimitiveMeshes::Quad()->Normals()[0], (Vector3{0, 0, -1}));
    // Four cells along each side need five vertices per side: 5 * 5 = 25.
    EXPECT_EQ(PrimitiveMeshes::Plane(4)->VertexCount(), 25u);
}

TEST(MeshTest, RefusesArraysThatDoNotMatch) {
    Mesh m("m");
    const std::vector<Vector3> three = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    ASSERT_TRUE(m.SetVertices(three));
    LogCapture log;
    // Each call breaks one rule: too few normals, too many colours, a length that is no multiple
    // of 3, index 3 when the last vertex is 2, a negative index, and a UV channel out of range
    // although its count is right. One error is logged for each.
    EXPECT_FALSE(m.SetNormals(std::vector<Vector3>(2)));
    EXPECT_FALSE(m.SetColors(std::vector<Color>(4)));
    EXPECT_FALSE(m.SetTriangles(std::vector<uint32_t>{0, 1}));
    EXPECT_FALSE(m.SetTriangles(std::vector<uint32_t>{0, 1, 3}));
    EXPECT_FALSE(m.SetTriangles(std::vector<int>{0, -1, 2}));
    EXPECT_FALSE(m.SetUVs(4, std::vector<Vector2>(3)));
    EXPECT_EQ(log.Count(LogSeverity::Error), 6u);
    EXPECT_TRUE(m.GetTriangles(0).empty());

    ASSERT_TRUE(m.SetTriangles(std::vector<int>{0, 1, 2}));
    // Fewer vertices than the triangles use is refused; more drops the other attributes.
    ASSERT_TRUE(m.SetNormals(std::vector<Vector3>(3, Vector3{0, 0, -1})));
    // The triangle uses index 2, which two vertices would not cover. The refusal leaves the
    // normals untouched as well.
    EXPECT_FALSE(m.SetVertices(std::vector<Vector3>(2)));
    EXPECT_EQ(m.Normals().size(), 3u);
    EXPECT_TRUE(m.SetVertices(std::vector<Vector3>(4)));
    // Three normals no longer fit four vertices, so they are dropped and have to be set again.
    EXPECT_TRUE(m.Normals().empty());
}

TEST(MeshTest, SubMeshesUvChannelsClearAndLargeIndices) {
    Mesh m;
    const size_t count = 70000;  // past the 16-bit index range
    std::vector<Vector3> v(count);
    for (size_t i = 0; i < count; ++i) v[i] = {float(i), 0, float(i % 7)};
    ASSERT_TRUE(m.SetVertices(v));
    ASSERT_TRUE(m.SetTriangles(std::vector<uint32_t>{0, 1, 69999}, 0));
    // Writing sub-mesh 2 while only 0 exists creates an empty sub-mesh 1 between them.
    ASSERT_TRUE(m.SetTriangles(std::vector<uint32_t>{69998, 69997, 2}, 2));
    EXPECT_EQ(m.SubMeshCount(), 3u);
    EXPECT_EQ(m.GetTriangles(0)[2], 69999u);
    EXPECT_TRUE(m.GetTriangles(1).empty());
    EXPECT_EQ(m.IndexCount(), 6u);
    // Triangles() joins the sub-meshes in order. Sub-mesh 0 fills places 0 to 2 and sub-mesh 1
    // nothing, so place 3 is the first index of sub-mesh 2.
    EXPECT_EQ(m.Triangles()[3], 69998u);
    // x runs up to 69999, and z is i % 7, which is 6 at most.
    EXPECT_EQ(m.GetBounds().Max(), (Vector3{69999, 0, 6}));

    std::vector<Vector3> uv3(count, Vector3{1, 2, 3});
    ASSERT_TRUE(m.SetUVs(2, std::span<const Vector3>(uv3)));
    // The channel remembers how many components it was given. Reading it back into Vector2 drops
    // the third.
    EXPECT_EQ(m.UVDimension(2), 3);
    std::vector<Vector3> back;
    m.GetUVs(2, back);
    EXPECT_EQ(back[5], (Vector3{1, 2, 3}));
    std::vector<Vector2> back2;
    m.GetUVs(2, back2);
    EXPECT_EQ(back2[5], (Vector2{1, 2}));

    const uint64_t version = m.Version();
    const size_t capacity = m.Vertices().capacity();
    // With true, the contents go but the vertex storage stays allocated, which suits a mesh that
    // is refilled often. With false, further down, the memory is given up too.
    m.Clear(true);
    EXPECT_GT(m.Version(), version);
    EXPECT_EQ(m.VertexCount(), 0u);
    EXPECT_EQ(m.SubMeshCount(), 1u);
    EXPECT_EQ(m.UVDimension(2), 0);
    EXPECT_EQ(m.Vertices().capacity(), capacity);
    EXPECT_EQ(m.GetBounds(), Bounds{});
    m.Clear(false);
    EXPECT_EQ(m.Vertices().capacity(), 0u);
}

TEST(MeshTest, RecalculateNormalsFollowsWinding) {
    Mesh m;
    // The edges from vertex 0 are (0, 1, 0) and (1, 0, 0), and their cross product is (0, 0, -1).
    m.SetVertices(std::vector<Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    m.SetTriangles(std::vector<int>{0, 1, 2});
    m.RecalculateNormals();
    // Clockwise seen from -z: the front faces -z.
    EXPECT_EQ(m.Normals()[0], (Vector3{0, 0, -1}));
}

TEST(MeshTest, InPlaceTriangleEditsKeepTheLengthAndOnlyTheTriangleVersionMoves) {
    Mesh m("m");
    ASSERT_TRUE(m.SetVertices(std::vector<Vector3>(6)));
    ASSERT_TRUE(m.SetTriangles(std::vector<uint32_t>{0, 1, 2, 3, 4, 5, 0, 0, 0}));
    const uint64_t vertexVersion = m.VertexVersion();
    uint64_t version = m.Version();
    // Reports whether the version moved since the last call and then takes the new value as its
    // base, so one call can cover several edits before it.
    auto bumped = [&] {
        const bool moved = m.Version() != version;
        version = m.Version();
        return moved;
    };
    EXPECT_TRUE(m.MoveTriangles(0, 3, 0, 3));  // overlapping ranges
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{3, 4, 5, 3, 4, 5, 0, 0, 0}));
    EXPECT_TRUE(bumped());
    // The arguments are sub-mesh, source, destination and count. Places 0 to 5 go to 3 to 8, so
    // source and destination share 3 to 5.
    EXPECT_TRUE(m.MoveTriangles(0, 0, 3, 6));
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{3, 4, 5, 3, 4, 5, 3, 4, 5}));
    EXPECT_TRUE(m.WriteTriangles(0, 0, std::vector<uint32_t>{2, 1, 0}));
    // Writes the value 0 into three places starting at 6.
    EXPECT_TRUE(m.FillTriangles(0, 6, 3, 0));
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{2, 1, 0, 3, 4, 5, 0, 0, 0}));
    EXPECT_TRUE(bumped());
    EXPECT_EQ(m.VertexVersion(), vertexVersion);

    LogCapture log;
    struct Refused {
        const char* what;
        bool ok;
    };
    // The whole list is built before the loop body first runs, so all six calls have been made by
    // then. The first three would each reach place 10 in a list of nine: 4 + 6, 4 + 6 and 8 + 2.
    // Vertices 6 and 9 do not exist among six, and neither does sub-mesh 3.
    for (const Refused& r : {Refused{"move past the end", m.MoveTriangles(0, 4, 0, 6)},
                             Refused{"move into the end", m.MoveTriangles(0, 0, 4, 6)},
                             Refused{"write past the end", m.WriteTriangles(0, 8, std::vector<uint32_t>{0, 0})},
                             Refused{"write a missing vertex", m.WriteTriangles(0, 0, std::vector<uint32_t>{6})},
                             Refused{"fill a missing vertex", m.FillTriangles(0, 0, 3, 9)},
                             Refused{"fill another sub-mesh", m.FillTriangles(3, 0, 1, 0)}}) {
        EXPECT_FALSE(r.ok) << r.what;
    }
    EXPECT_EQ(log.Count(LogSeverity::Error), 6u);
    // A refused edit must not move the version, or users of the mesh would see a change where
    // there is none.
    EXPECT_FALSE(bumped());
    EXPECT_EQ(m.GetTriangles(0), (std::vector<uint32_t>{2, 1, 0, 3, 4, 5, 0, 0, 0}));
    // A vertex change moves both versions.
    ASSERT_TRUE(m.SetNormals(std::vector<Vector3>(6)));
    EXPECT_NE(m.VertexVersion(), vertexVersion);
}
