/*
 * Follows objects from registration through the batching tree to the mesh their chunk draws. A
 * tree belongs to a tag and sorts its members by grid cell, then by material, then into chunks
 * that close once they are large enough. Registering switches an object's own renderer off at
 * once, while the chunk's mesh is rebuilt in later frames, so tests step the world before they
 * expect new content in it. The grid settings are shared state, written and reloaded by the
 * fixture before a test makes a tree. The scene tests add loads that end a tree while a member
 * lives on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/time/Time.h"
#include "visuals/batching/BatchConfig.h"
#include "visuals/batching/BatchFinal.h"
#include "visuals/batching/BatchLimit.h"
#include "visuals/batching/BatchMaterial.h"
#include "visuals/batching/BatchPosition.h"
#include "visuals/batching/Batchable.h"
#include "visuals/batching/BatchingUtility.h"

namespace tilehop {

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A mesh of `triangles` separate triangles (3 vertices each) in the plane z = 0, facing -z
// (towards a camera looking along +z), with normals and uvs.
std::shared_ptr<engine::Mesh> Triangles(int triangles) {
    auto mesh = std::make_shared<engine::Mesh>("Triangles");
    std::vector<engine::Vector3> v, n;
    std::vector<engine::Vector2> uv;
    std::vector<uint32_t> idx;
    for (int t = 0; t < triangles; ++t) {
        // Triangles fill rows of 100: triangle 250 starts at x = 50, y = 2.
        const float x = static_cast<float>(t % 100), y = static_cast<float>(t / 100);
        // The corner order agrees with the normals below: (0, 1, 0) x (1, 0, 0) = (0, 0, -1).
        v.insert(v.end(), {{x, y, 0}, {x, y + 1, 0}, {x + 1, y, 0}});
        n.insert(n.end(), 3, {0, 0, -1});
        uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 0}});
        // No vertex is shared, so the list is simply 0, 1, 2 and so on. Tests rely on this: a
        // member's indices in a chunk are its first vertex plus a running count.
        for (int k = 0; k < 3; ++k) idx.push_back(static_cast<uint32_t>(t * 3 + k));
    }
    mesh->SetVertices(v);
    mesh->SetNormals(n);
    mesh->SetUVs(0, std::span<const engine::Vector2>(uv));
    mesh->SetTriangles(std::span<const uint32_t>(idx));
    return mesh;
}

// Runs an action in its Update of one frame (after the trees made before it).
class LateAction : public engine::Component {
    ENGINE_COMPONENT(LateAction)
  public:
    int64_t atFrame = -1;
    std::function<void()> action;

  protected:
    void Update() override {
        // The exact match on the frame count keeps the action from running again in later frames.
        // An empty function is skipped because calling one would throw.
        if (engine::Time::FrameCount() == atFrame && action) action();
    }
};

class BatchTreeTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        // The file has to be in place before the reload below. An angle of 0 keeps the default
        // cells in line with the world axes, so the tests can work cells out by plain division.
        WriteResource("BatchConfig.json",
                      R"({"defaultConfig": {"name": "", "width": 40, "height": 20, "angle": 0},
                          "config": [{"name": "Turned", "width": 10, "height": 10, "angle": 90}]})");
        BatchConfig::ReloadForTests();
    }
    void TearDown() override {
        // Runs before the base class resets the data path.
        BatchConfig::ReloadForTests();
        VisualsTest::TearDown();
    }

    // Objects made without a material list share the fixture's material and so can end up in one
    // chunk. The tag is set here, but joining a tree is left to the test, through StartBatching or
    // Combine.
    Batchable* MakeMesh(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& position,
                        std::string tag = "Tiles", std::vector<std::shared_ptr<engine::Material>> materials = {}) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition(position);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
        if (materials.empty()) materials.push_back(material);
        go->AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
        auto* b = go->AddComponent<Batchable>();
        b->batchingTag = std::move(tag);
        return b;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    // Every chunk of a tree, in creation order.
    static std::vector<BatchFinal*> Chunks(const BatchPosition* tree) {
        // The levels are cell, then material, then chunk. The cast yields null for an object at
        // the lowest level that is not a BatchFinal. The pointers are borrowed from the tree and
        // end with it.
        std::vector<BatchFinal*> out;
        for (const auto& cell : tree->AllLowerLevel()) {
            for (const auto& limit : cell->AllLowerLevel()) {
                for (const auto& chunk : limit->AllLowerLevel()) out.push_back(dynamic_cast<BatchFinal*>(chunk.Get()));
            }
        }
        return out;
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Lit");
};

TEST_F(BatchTreeTest, GridCellsRoundHalvesToEvenAndUseTheHeight) {
    BatchPosition* tree = BatchPosition::InstanceWithTag("Tiles");
    ASSERT_EQ(tree->width, 40.0f);
    ASSERT_EQ(tree->height, 20.0f);
    ASSERT_EQ(tree->angle, 0.0f);
    struct Case {
        engine::Vector3 position;
        engine::Vector2 cell;
    };
    // At 40 by 20 the cases are 40/40 = 1, 20/40 = 0.5 to 0, 60/40 = 1.5 to 2, and 30/20 = 1.5 to
    // 2. The 0.5 case tells the rule apart from rounding halves up, which would give 1. In the
    // last case -0.5 goes to zero on both axes, and z = 500 plays no part in an unturned grid.
    for (const Case& c : {Case{{40, 0, 0}, {1, 0}}, Case{{20, 0, 0}, {0, 0}}, Case{{60, 0, 0}, {2, 0}},
                          Case{{0, 30, 0}, {0, 2}}, Case{{-20, -10, 500}, {0, 0}}}) {
        const engine::Vector2 cell = tree->GetGridPos(c.position);
        EXPECT_EQ(cell.x, c.cell.x) << c.position.x << "," << c.position.y;
        EXPECT_EQ(cell.y, c.cell.y) << c.position.x << "," << c.position.y;
    }
    // A turned grid (90 degrees about up) bands along the world z axis instead.
    BatchPosition* turned = BatchPosition::InstanceWithTag("Turned");
    EXPECT_EQ(turned->width, 10.0f);
    // 20 units along z over a width of 10 make two cells. The absolute value leaves open which way
    // the turn counts.
    EXPECT_EQ(std::abs(turned->GetGridPos(engine::Vector3{0, 0, 20}).x), 2.0f);
    EXPECT_EQ(turned->GetGridPos(engine::Vector3{20, 0, 0}).x, 0.0f);
}

TEST_F(BatchTreeTest, TreeLevelsAreNamedAndAChunkDrawsInsteadOfItsMembers) {
    // 40/40 = 1 and 42/40 = 1.05 both round to 1, so the two cubes share cell (1, 0).
    Batchable* a = MakeMesh("A", engine::PrimitiveMeshes::Cube(), {40, 0, 0});
    Batchable* b = MakeMesh("B", engine::PrimitiveMeshes::Cube(), {42, 0, 0});
    engine::GameObject* root = world.CreateGameObject("Static");
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    BatchingUtility::Combine(root, false);

    engine::GameObject* treeObject = world.Find("Batch [Tiles]");
    ASSERT_NE(treeObject, nullptr);
    BatchPosition* tree = treeObject->GetComponent<BatchPosition>();
    ASSERT_EQ(tree->AllLowerLevel().size(), 1u);
    EXPECT_EQ(tree->AllLowerLevel()[0]->gameObject()->Name(), "Level 1 - (1.0, 0.0)");
    const auto& limit = tree->AllLowerLevel()[0]->AllLowerLevel().at(0);
    EXPECT_EQ(limit->gameObject()->Name(), "Level 2 - Lit");
    const std::vector<BatchFinal*> chunks = Chunks(tree);
    ASSERT_EQ(chunks.size(), 1u);
    // The counter is static and has already moved past this chunk, so the name is compared with
    // its current value less one instead of a fixed number.
    EXPECT_EQ(chunks[0]->gameObject()->Name(), "Level 3 - " + std::to_string(BatchLimit::ID - 1));
    // The renderers are already off although no frame has run and the combined mesh is still
    // empty.
    EXPECT_FALSE(a->Renderer()->Enabled());
    EXPECT_FALSE(b->Renderer()->Enabled());

    world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>();
    engine::RenderWorld render;
    Frames(1);
    EXPECT_EQ(chunks[0]->CombinedMesh()->VertexCount(), 0u);  // built a frame after the request
    Frames(1);
    // Both cubes bring all 24 of their vertices, so Combine with false culled nothing.
    EXPECT_EQ(chunks[0]->CombinedMesh()->VertexCount(), 48u);
    EXPECT_EQ(chunks[0]->CombinedMesh()->GetTriangles(0).size() % 3, 0u);
    render.Render(world);
    // Two cubes, one draw call: the members' own renderers add none.
    ASSERT_EQ(render.DrawCallCount(), 1u);
    EXPECT_EQ(render.Draws()[0].mesh, chunks[0]->CombinedMesh());
    EXPECT_EQ(render.Draws()[0].material, material);

    // The world-space copy: the second cube's first vertex sits 42 to the right.
    EXPECT_FLOAT_EQ(b->GetWorldSpaceVertices()[0].x, engine::PrimitiveMeshes::Cube()->Vertices()[0].x + 42.0f);
}

TEST_F(BatchTreeTest, CullingDropsTrianglesFacingAlongTheCameraAndCompactsVertices) {
    Batchable* culled = MakeMesh("Culled", engine::PrimitiveMeshes::Cube(), {0, 0, 0});
    Batchable* whole = MakeMesh("Whole", engine::PrimitiveMeshes::Cube(), {0, 0, 0});
    ASSERT_EQ(engine::PrimitiveMeshes::Cube()->VertexCount(), 24u);
    culled->PreCalculate(true);
    whole->PreCalculate(false);
    // Three of the cube's six faces survive, with 4 vertices and 2 triangles each. Vertices of the
    // dropped faces are removed from the positions, normals and uvs alike, so one index still
    // addresses all three arrays.
    EXPECT_EQ(culled->vertexCount, 12);
    EXPECT_EQ(culled->verticesInWorldSpace.size(), 12u);
    EXPECT_EQ(culled->normals.size(), 12u);
    EXPECT_EQ(culled->uv.size(), 12u);
    EXPECT_EQ(culled->indecies[0].size(), 18u);  // 6 triangles
    EXPECT_EQ(whole->vertexCount, 24);
    EXPECT_EQ(whole->indecies[0].size(), 36u);
    // Every kept vertex is used, every index is in range, and the kept faces look back at the
    // camera (their normals point against the cull direction).
    std::vector<bool> used(12, false);
    // Dropping vertices moves the later ones down, so the indices have to be renumbered too. An
    // old number of 12 or more would fail the range check here.
    for (uint32_t i : culled->indecies[0]) {
        ASSERT_LT(i, 12u);
        used[i] = true;
        EXPECT_LT(engine::Vector3::Dot(culled->normals[i], Batchable::CullDirection()), 0.2f);
    }
    EXPECT_TRUE(std::all_of(used.begin(), used.end(), [](bool u) { return u; }));

    // A single triangle whose normal is exactly d is dropped; its mirror stays.
    const engine::Vector3 d = Batchable::CullDirection();
    // u and w are unit vectors at right angles to d, with u x w = d. This needs a d that is not
    // parallel to up, or the first cross product would have no direction.
    engine::Vector3 u = engine::Vector3::Cross(d, engine::Vector3::Up()).Normalized();
    engine::Vector3 w = engine::Vector3::Cross(d, u).Normalized();
    for (bool facingD : {true, false}) {
        auto tri = std::make_shared<engine::Mesh>("Tri");
        // n = cross(p0 - p1, p0 - p2) = cross(p1 - p0, p2 - p0).
        const std::vector<engine::Vector3> v =
            facingD ? std::vector<engine::Vector3>{{0, 0, 0}, u, w} : std::vector<engine::Vector3>{{0, 0, 0}, w, u};
        ASSERT_NEAR(engine::Vector3::Dot(engine::Vector3::Cross(v[1] - v[0], v[2] - v[0]).Normalized(), d),
                    facingD ? 1.0f : -1.0f, 1e-5f);
        tri->SetVertices(v);
        // Both triangles store d as their normal, yet just one of them is dropped. The decision
        // therefore comes from the corner positions and their order, not from the stored normals.
        tri->SetNormals(std::vector<engine::Vector3>(3, d));
        tri->SetTriangles(std::vector<uint32_t>{0, 1, 2});
        Batchable* b = MakeMesh(facingD ? "AlongD" : "AgainstD", tri, {0, 0, 0});
        b->PreCalculate(true);
        EXPECT_EQ(b->indecies[0].size(), facingD ? 0u : 3u);
        EXPECT_EQ(b->vertexCount, facingD ? 0 : 3);
        // A second call starts over: the dropped triangle is back, and the kept one has 3 indices
        // again, not 6.
        b->PreCalculate(false);
        EXPECT_EQ(b->indecies[0].size(), 3u);
    }
}

TEST_F(BatchTreeTest, NormalsTurnByTheInverseTransposeAndStayUnitLength) {
    Batchable* b = MakeMesh("Squashed", engine::PrimitiveMeshes::Cube(), {0, 0, 0});
    // Scaling x by 4 shrinks a unit x normal to length 1/4 under the inverse transpose, so the
    // result has to be normalised again to pass the length check.
    b->transform()->SetLocalScale({4, 1, 1});
    b->transform()->SetRotation(engine::Quaternion::Euler(0, 0, 45));
    b->PreCalculate(false);
    const auto cube = engine::PrimitiveMeshes::Cube();
    const auto& src = cube->Vertices();
    const auto& srcNormals = cube->Normals();
    for (size_t i = 0; i < b->normals.size(); ++i) {
        EXPECT_NEAR(b->normals[i].Magnitude(), 1.0f, 1e-5f);
        // A normal stays perpendicular to the face: compare with an edge of the same face.
        for (size_t j = 0; j < src.size(); ++j) {
            // Vertices with equal source normals lie on the same cube face, so the line between
            // them lies in that face. Comparing i and j across the source and the result works
            // because PreCalculate(false) keeps the vertex order.
            if (j == i || srcNormals[j] != srcNormals[i]) continue;
            const engine::Vector3 edge = b->verticesInWorldSpace[j] - b->verticesInWorldSpace[i];
            EXPECT_NEAR(engine::Vector3::Dot(edge, b->normals[i]), 0.0f, 1e-4f);
        }
    }
}

TEST_F(BatchTreeTest, MeshWithoutNormalsKeepsItsOwnRenderer) {
    auto bare = std::make_shared<engine::Mesh>("Bare");
    bare->SetVertices(std::vector<engine::Vector3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    bare->SetTriangles(std::vector<uint32_t>{0, 1, 2});
    Batchable* b = MakeMesh("NoNormals", bare, {0, 0, 0});
    // The object is turned away before a tree is looked up or made, so no empty tree is left
    // behind. Its renderer stays on, which keeps it visible.
    b->StartBatching(false);
    EXPECT_FALSE(b->IsBatched());
    EXPECT_TRUE(b->Renderer()->Enabled());
    EXPECT_TRUE(log.Contains("Mesh has no normals on NoNormals"));
    EXPECT_EQ(world.Find("Batch [Tiles]"), nullptr);
    EXPECT_EQ(Batchable().batchingTag, "");
}

TEST_F(BatchTreeTest, ChunksCloseOnceTheyHoldMoreThan29999Vertices) {
    auto big = Triangles(4000);  // 12,000 vertices
    std::vector<Batchable*> members;
    for (int i = 0; i < 4; ++i) members.push_back(MakeMesh("Big" + std::to_string(i), big, {0, 0, 0}));
    for (Batchable* m : members) m->StartBatching(false);
    Frames(2);
    const std::vector<BatchFinal*> chunks = Chunks(BatchPosition::FindWithTag("Tiles"));
    // Two members make 24,000 vertices, which is not above 29,999, so the third still joins and
    // brings the chunk to 36,000. Now it is closed and the fourth member opens a new one. A chunk
    // can thus pass the limit by most of its last member's size.
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0]->CombinedMesh()->VertexCount(), 36000u);
    EXPECT_EQ(chunks[0]->MemberCount(), 3u);
    EXPECT_EQ(chunks[1]->CombinedMesh()->VertexCount(), 12000u);
    EXPECT_EQ(chunks[0]->CombinedMesh()->GetTriangles(0).size(), 36000u + BatchFinal::kIndexSlack);
    // Indices past 65,535 reach the third member's vertices.
    EXPECT_EQ(*std::max_element(chunks[0]->CombinedMesh()->GetTriangles(0).begin(),
                                chunks[0]->CombinedMesh()->GetTriangles(0).end()),
              35999u);
}

TEST_F(BatchTreeTest, HidingRemovesOnlyTrianglesAndTheIndexArrayOnlyGrows) {
    auto tris = Triangles(50);  // 150 vertices, 150 indices
    Batchable* a = MakeMesh("A", tris, {0, 0, 0});
    Batchable* b = MakeMesh("B", tris, {1, 0, 0});
    a->StartBatching(false);
    Frames(2);
    BatchFinal* chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
    EXPECT_EQ(chunk->indecies.size(), 150u + 111u) << "grew past the first 111 entries to need + 111";
    b->StartBatching(false);
    Frames(2);
    ASSERT_EQ(chunk->CombinedMesh()->VertexCount(), 300u);
    // The 300 indices no longer fit in the 261 entries, so the array grows to 300 + 111 = 411.
    EXPECT_EQ(chunk->indecies.size(), 300u + 111u);
    // Kept to show that the rebuilds below write into the same storage instead of allocating
    // again.
    const uint32_t* before = chunk->indecies.data();

    a->SetVisible(false);
    EXPECT_FALSE(a->Renderer()->Enabled());  // the part is hidden in the chunk, not drawn by itself
    Frames(1);
    // The length cannot tell whether the rebuild has run: it is 411 before and after, because the
    // list is padded and not cut.
    EXPECT_EQ(chunk->CombinedMesh()->GetTriangles(0).size(), 411u);
    Frames(1);
    const auto& list = chunk->CombinedMesh()->GetTriangles(0);
    EXPECT_EQ(chunk->CombinedMesh()->VertexCount(), 300u);  // vertices stay
    ASSERT_EQ(list.size(), 411u);
    // B moves to the front of the list but keeps its numbers from 150 up, since A's vertices still
    // fill the first 150 places.
    for (size_t i = 0; i < 150; ++i) ASSERT_EQ(list[i], 150u + i);  // B's triangles, offset
    // The freed entries must be zeroed, or old triangles would still be drawn. Three zeros name
    // the same vertex three times, a triangle without area.
    for (size_t i = 150; i < list.size(); ++i) ASSERT_EQ(list[i], 0u) << i;
    EXPECT_EQ(chunk->indecies.data(), before);  // no new array

    a->SetVisible(true);
    Frames(2);
    // A is back in front of B. With both shown, the list counts from 0 to 299 again.
    EXPECT_EQ(chunk->CombinedMesh()->GetTriangles(0)[0], 0u);
    EXPECT_EQ(chunk->CombinedMesh()->GetTriangles(0)[299], 299u);
    EXPECT_EQ(chunk->indecies.data(), before);
}

TEST_F(BatchTreeTest, ShowingAndHidingOneMemberAtATimeKeepsTheListInMemberOrder) {
    // Members of 1 to 5 triangles; one or two of them change between rebuilds.
    std::vector<Batchable*> members;
    // First vertex of each member in the chunk. The sizes 3, 6, 9, 12, 15, 3, 6, 9 give the starts
    // 0, 3, 9, 18, 30, 45, 48, 54 and 63 vertices in all.
    std::vector<uint32_t> base;
    uint32_t vertices = 0;
    for (int i = 0; i < 8; ++i) {
        members.push_back(MakeMesh("M" + std::to_string(i), Triangles(1 + i % 5), {0, 0, 0}));
        members.back()->StartBatching(false);
        base.push_back(vertices);
        vertices += static_cast<uint32_t>(3 * (1 + i % 5));
    }
    Frames(2);
    BatchFinal* chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
    // Each number flips that member, so its second appearance shows it again; at the end just
    // member 4 is hidden. The pair {5, 1} makes its calls against the member order, which must not
    // affect the list.
    const std::vector<std::vector<int>> steps = {{3}, {0}, {7}, {3}, {5, 1}, {0}, {6}, {7}, {2}, {5}, {1, 6}, {2}, {4}};
    for (const auto& step : steps) {
        for (int i : step) members[i]->SetVisible(!members[i]->Visible());
        Frames(2);
        // Worked out from scratch for every step. After the first one, member 3 with vertices 18
        // to 29 is missing, so the list runs from 0 to 17 and goes on at 30.
        std::vector<uint32_t> expected;
        for (size_t i = 0; i < members.size(); ++i) {
            if (!members[i]->Visible()) continue;
            for (uint32_t k = 0; k < 3 * (1 + i % 5); ++k) expected.push_back(base[i] + k);
        }
        const auto& list = chunk->CombinedMesh()->GetTriangles(0);
        // The comparisons below read this many entries from the list, so a shorter one has to stop
        // the test first.
        ASSERT_GE(list.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), list.begin())) << "after toggling " << step[0];
        EXPECT_TRUE(std::all_of(list.begin() + static_cast<ptrdiff_t>(expected.size()), list.end(),
                                [](uint32_t v) { return v == 0; }));
        // The mesh and the chunk's own array must agree over the whole list, padding included.
        EXPECT_TRUE(std::equal(list.begin(), list.end(), chunk->indecies.begin()));
    }
}

TEST_F(BatchTreeTest, AChunkIsNeverDrawnWithVerticesButNoTriangles) {
    auto tris = Triangles(10);
    Batchable* first = MakeMesh("First", tris, {0, 0, 0});
    first->StartBatching(false);
    BatchFinal* chunk = nullptr;
    // New members join while earlier rebuilds are still waiting; after each frame a chunk
    // with vertices has its triangles.
    for (int frame = 0; frame < 12; ++frame) {
        // Joins happen in frames 1, 4, 7 and 10. The first member is hidden in frame 2, shown in 6
        // and hidden in 10, so in frame 10 a join and a hide fall together.
        if (frame % 3 == 1) MakeMesh("Late" + std::to_string(frame), tris, {0, 0, 0})->StartBatching(false);
        if (frame % 4 == 2) first->SetVisible(frame % 8 != 2);
        world.Step(kFrame);
        if (chunk == nullptr) chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
        const engine::Mesh& mesh = *chunk->CombinedMesh();
        // A mesh that has no vertices yet has nothing to draw, so the rule does not apply to it.
        if (mesh.VertexCount() == 0) continue;
        const auto& list = mesh.GetTriangles(0);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](uint32_t i) { return i != 0; })) << frame;
        // A triangle list that got ahead of its vertices would point past their end.
        for (uint32_t i : list) ASSERT_LT(i, mesh.VertexCount());
    }
    Frames(2);
    // The first member and four late ones bring 30 vertices each. The first counts although it is
    // hidden, because hiding leaves vertices in place.
    EXPECT_EQ(chunk->CombinedMesh()->VertexCount(), 5u * 30u);
}

TEST_F(BatchTreeTest, RequestsMadeWhileARebuildWaitsAreKept) {
    auto tris = Triangles(10);
    Batchable* a = MakeMesh("A", tris, {0, 0, 0});
    Batchable* b = MakeMesh("B", tris, {0, 0, 0});
    Batchable* c = MakeMesh("C", tris, {0, 0, 0});
    for (Batchable* m : {a, b, c}) m->StartBatching(false);
    Frames(2);
    BatchFinal* chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
    auto* late = world.CreateGameObject("Late")->AddComponent<LateAction>();

    // A is hidden before a frame: its triangle rebuild waits into the next frame, in whose
    // Update (after the tree's pass) B is hidden and D joins. After every frame the chunk's
    // triangles match its vertices and some are drawn.
    a->SetVisible(false);
    Batchable* d = MakeMesh("D", tris, {0, 0, 0});
    // The second step from here, while the rebuild asked for by hiding A is under way.
    late->atFrame = engine::Time::FrameCount() + 2;
    // The captures are references to this test's locals, which is fine because the action runs
    // within the loop below.
    late->action = [&] {
        b->SetVisible(false);
        d->StartBatching(false);
    };
    for (int i = 0; i < 5; ++i) {
        world.Step(kFrame);
        const auto& list = chunk->CombinedMesh()->GetTriangles(0);
        EXPECT_TRUE(std::any_of(list.begin(), list.end(), [](uint32_t v) { return v != 0; })) << i;
        for (uint32_t index : list) ASSERT_LT(index, chunk->CombinedMesh()->VertexCount());
    }
    // Four members of 30 vertices: D's request was not lost, and hidden A and B still hold their
    // places.
    ASSERT_EQ(chunk->CombinedMesh()->VertexCount(), 120u);
    const auto& list = chunk->CombinedMesh()->GetTriangles(0);
    // C has vertices 60 to 89 and D 90 to 119, which gives 60 indices in one unbroken run.
    for (size_t i = 0; i < 60; ++i) ASSERT_EQ(list[i], 60u + i);  // C and D are shown
    for (size_t i = 60; i < list.size(); ++i) ASSERT_EQ(list[i], 0u);
}

TEST_F(BatchTreeTest, SubMeshesSharingTheLastSlotFormOneMember) {
    // The copy is split into two sub-meshes of one triangle each, while MakeMesh gives the object
    // a single material slot. The second sub-mesh has no slot of its own and uses the last one
    // there is.
    auto twoParts = std::make_shared<engine::Mesh>(*Triangles(2));
    twoParts->SetTriangles(std::vector<uint32_t>{0, 1, 2}, 0);
    twoParts->SetTriangles(std::vector<uint32_t>{3, 4, 5}, 1);
    Batchable* b = MakeMesh("TwoParts", twoParts, {0, 0, 0});
    b->StartBatching(false);
    Frames(2);
    BatchFinal* chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
    ASSERT_EQ(chunk->data.filterWithSubmeshIndecies.size(), 1u);
    EXPECT_EQ(chunk->data.filterWithSubmeshIndecies[0].subMeshIndecies, (std::vector<int32_t>{0, 1}));
    // Vertex 5 belongs to the second sub-mesh alone. Finding it exactly once shows that this part
    // was added and not added twice.
    EXPECT_EQ(
        std::count(chunk->CombinedMesh()->GetTriangles(0).begin(), chunk->CombinedMesh()->GetTriangles(0).end(), 5u),
        1);

    // Two materials: two material batchers, one chunk each.
    auto other = std::make_shared<engine::Material>("Other");
    Batchable* mixed = MakeMesh("Mixed", twoParts, {0, 0, 0}, "Mixed", {material, other});
    mixed->StartBatching(false);
    const BatchPosition* tree = BatchPosition::FindWithTag("Mixed");
    // Both parts have the same position and so share a cell; the split happens one level below, by
    // material. The levels exist as soon as StartBatching returns, without a frame.
    ASSERT_EQ(tree->AllLowerLevel().size(), 1u);
    EXPECT_EQ(tree->AllLowerLevel()[0]->AllLowerLevel().size(), 2u);
}

TEST_F(BatchTreeTest, DestroyingAMemberRemovesItsVerticesFromTheChunk) {
    auto tris = Triangles(10);
    Batchable* a = MakeMesh("A", tris, {0, 0, 0});
    Batchable* b = MakeMesh("B", tris, {0, 0, 0});
    BatchingUtility::Combine(a->gameObject(), false);
    BatchingUtility::Combine(b->gameObject(), false);
    Frames(2);
    BatchFinal* chunk = Chunks(BatchPosition::FindWithTag("Tiles")).at(0);
    ASSERT_EQ(chunk->CombinedMesh()->VertexCount(), 60u);
    world.Destroy(a->gameObject());
    Frames(3);
    // Unlike hiding, destroying gives the vertices back: 60 become 30.
    EXPECT_EQ(chunk->CombinedMesh()->VertexCount(), 30u);
    EXPECT_EQ(chunk->MemberCount(), 1u);
    world.Destroy(b->gameObject());
    Frames(3);
    // The chunk outlives its last member with an empty mesh. Here even the index padding is gone.
    EXPECT_EQ(chunk->CombinedMesh()->VertexCount(), 0u);
    EXPECT_EQ(chunk->CombinedMesh()->IndexCount(), 0u);
}

// Adds two scenes and starts in A, so a test can move to B and see what happens to trees and to
// objects kept across the load.
class BatchSceneTest : public BatchTreeTest {
  protected:
    void SetUp() override {
        BatchTreeTest::SetUp();
        world.Scenes().Register(0, "A");
        world.Scenes().Register(1, "B");
        world.LoadScene(0);
        // Applies the requested load at once, so that objects a test makes afterwards are created
        // in scene A.
        world.ApplyPendingSceneLoad();
    }
    // The request takes effect during the step, so the old scene's tree is gone when this returns.
    void LoadB() {
        world.LoadScene("B");
        world.Step(kFrame);
    }
};

TEST_F(BatchSceneTest, AnObjectKeptAcrossASceneLoadJoinsTheNewScenesTree) {
    Batchable* kept = MakeMesh("Kept", Triangles(4), {0, 0, 0});
    world.DontDestroyOnLoad(kept->gameObject());
    kept->StartBatching(false);
    kept->SetVisible(false);
    // A handle, because the load destroys the tree: the handle then tests false, where a raw
    // pointer would dangle.
    engine::Handle<BatchPosition> oldTree = BatchPosition::FindWithTag("Tiles");
    ASSERT_TRUE(oldTree);
    LoadB();
    ASSERT_FALSE(oldTree);

    // Looking a tree up for a visibility change or a removal never makes one.
    kept->SetVisible(true);
    kept->OnObjectChanged();
    EXPECT_EQ(world.Find("Batch [Tiles]"), nullptr);

    // The result is the number of objects newly registered, so a repeated call gives 0 and adds no
    // second copy.
    EXPECT_EQ(BatchingUtility::RegisterInCurrentScene(kept->gameObject()), 1);
    EXPECT_EQ(BatchingUtility::RegisterInCurrentScene(kept->gameObject()), 0);  // once
    BatchPosition* tree = BatchPosition::FindWithTag("Tiles");
    ASSERT_NE(tree, nullptr);
    // The tree has to belong to the new scene even though its member is kept across loads.
    EXPECT_EQ(tree->gameObject()->SceneHandle(), world.ActiveScene().handle);
    Frames(2);
    BatchFinal* chunk = Chunks(tree).at(0);
    // 4 triangles of 3 vertices. Twice that would mean the object had been merged twice.
    EXPECT_EQ(chunk->CombinedMesh()->VertexCount(), 12u);
    EXPECT_EQ(chunk->CombinedMesh()->GetTriangles(0)[11], 11u);  // shown, as last set
    EXPECT_FALSE(kept->Renderer()->Enabled());
}

TEST_F(BatchSceneTest, DestroyingAMemberAfterItsTreeEndedMakesNoTree) {
    Batchable* kept = MakeMesh("Kept", Triangles(4), {0, 0, 0});
    world.DontDestroyOnLoad(kept->gameObject());
    kept->StartBatching(false);
    LoadB();
    // The member's tree went with scene A, so its removal finds none to leave and must not make
    // one just for that.
    world.Destroy(kept->gameObject());
    Frames(1);
    EXPECT_EQ(world.Find("Batch [Tiles]"), nullptr);
    // Combine after the load also brings merged objects into the new tree.
    Batchable* again = MakeMesh("Again", Triangles(4), {0, 0, 0});
    world.DontDestroyOnLoad(again->gameObject());
    again->StartBatching(false);
    world.LoadScene("A");
    world.Step(kFrame);
    // The object was merged into a tree that has ended. Combine must not take that for being
    // registered still, and adds it to the tree of the current scene.
    BatchingUtility::Combine(again->gameObject(), false);
    ASSERT_NE(BatchPosition::FindWithTag("Tiles"), nullptr);
    EXPECT_TRUE(BatchPosition::FindWithTag("Tiles")->IsRegistered(again->FilterKey()));
}

TEST(BatchConfigTest, FindFallsBackToTheDefaultAndBrokenEntriesAreSkipped) {
    engine::LogCapture log;
    const BatchConfig config = BatchConfig::FromJson(nlohmann::ordered_json::parse(R"({
        "defaultConfig": {"name": "", "width": 8, "height": 4, "angle": 15},
        "config": [{"name": "A", "width": 1, "height": 2, "angle": 3}, {"name": "B", "width": "wide"},
                   {"name": "A", "width": 9}, {"name": "Z", "width": 0}]})"));
    // Two entries are named A, and the first one wins: width 1, not 9.
    EXPECT_EQ(config.Find("A").width, 1);
    EXPECT_EQ(config.Find("A").angle, 3);
    EXPECT_EQ(config.Find("B").width, 8);  // the broken entry was skipped
    EXPECT_EQ(config.Find("Z").width, 1);  // at least one unit
    EXPECT_EQ(config.Find("none").height, 4);
    // Both entries named A and the one named Z remain. Duplicates are kept in the list, and just B
    // is left out.
    EXPECT_EQ(config.config.size(), 3u);
    EXPECT_TRUE(log.Contains("BatchConfig: a broken config entry is skipped"));
    // An array holds no defaultConfig, so the built-in values apply.
    const BatchConfig fallback = BatchConfig::FromJson(nlohmann::ordered_json::array());
    EXPECT_EQ(fallback.Find("").width, 40);
    EXPECT_EQ(fallback.Find("").angle, 30);
}

}  // namespace

}  // namespace tilehop
