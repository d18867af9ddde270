/*
 * Checks the textured quad of a clock image at two levels. The table test calls the static
 * BuildQuad directly and needs no world: rect, pivot, sprite and colour go in, four corners with
 * their depths and two sets of texture coordinates come out. The fixture test puts the component
 * on the canvas, runs a frame and reads the result back from the draw list, once as a record and
 * once as a mesh batch. Both depend on one corner order, so a change to it has to be made in the
 * two tests together.
 */
#include <memory>

#include "WidgetsFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "visuals/ui/ClockImage.h"

namespace tilehop {
namespace {

using engine::Rect;
using engine::Vector2;

// The rect is given as x, y, width, height but the expectation as two corners: {-50, -20, 100, 40}
// comes back as MinMax(-50, -20, 50, 20).
struct QuadCase {
    const char* what;
    Rect rect;
    Vector2 pivot;
    Vector2 spriteSize;  // 0 x 0: no sprite
    bool preserveAspect;
    Rect expected;  // x0, y0 .. x1, y1
};

TEST(ClockImageQuad, CornersFollowTheSimpleImageRule) {
    // With the aspect preserved, one side shrinks and the pivot's point in the rect stays where it
    // was. A 100 x 50 sprite in a 100 x 100 rect gets the height 100 / 2 = 50; the spare 50 units
    // are split 25 and 25 by a pivot of 0.5, all go above for 0 and all below for 1. The 25 x 50
    // sprite does the same sideways, with a width of 50.
    const QuadCase cases[] = {
        {"stretched", {-50, -50, 100, 100}, {0.5f, 0.5f}, {100, 50}, false, Rect::MinMax(-50, -50, 50, 50)},
        {"wide sprite, centred", {-50, -50, 100, 100}, {0.5f, 0.5f}, {100, 50}, true, Rect::MinMax(-50, -25, 50, 25)},
        {"wide sprite, pivot at the bottom",
         {0, 0, 100, 100},
         {0.5f, 0.0f},
         {100, 50},
         true,
         Rect::MinMax(0, 0, 100, 50)},
        {"wide sprite, pivot at the top",
         {0, -100, 100, 100},
         {0.5f, 1.0f},
         {100, 50},
         true,
         Rect::MinMax(0, -50, 100, 0)},
        {"tall sprite, pivot at the left", {0, 0, 100, 100}, {0.0f, 0.5f}, {25, 50}, true, Rect::MinMax(0, 0, 50, 100)},
        {"tall sprite, pivot at the right",
         {-100, 0, 100, 100},
         {1.0f, 0.5f},
         {25, 50},
         true,
         Rect::MinMax(-50, 0, 0, 100)},
        {"no sprite keeps the rect", {-50, -20, 100, 40}, {0.5f, 0.5f}, {0, 0}, true, Rect::MinMax(-50, -20, 50, 20)},
        {"zero rect", {0, 0, 0, 0}, {0.5f, 0.5f}, {100, 50}, true, Rect::MinMax(0, 0, 0, 0)},
    };
    // Twice the wide sprite's size in both directions, so that sprite ends at (0.5, 0.5) in
    // texture coordinates and the 25 x 50 one at (0.125, 0.5).
    auto texture = std::make_shared<engine::Texture>("clock", 200, 100);
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<engine::Sprite> sprite;
        // A size of zero leaves the pointer null, which is how BuildQuad is told that there is no
        // sprite.
        if (c.spriteSize.x > 0) sprite = engine::Sprite::Create(texture, {0, 0, c.spriteSize.x, c.spriteSize.y});
        // For the zero rect a division by its height would give NaN, and the comparisons below
        // would fail on that.
        const ClockQuad q = ClockImage::BuildQuad(c.rect, c.pivot, sprite.get(), c.preserveAspect, {1, 0, 0, 1});
        // Corners run from min x, min y up the left edge, across the top and down the right edge.
        EXPECT_FLOAT_EQ(q.position[0].x, c.expected.xMin());
        EXPECT_FLOAT_EQ(q.position[0].y, c.expected.yMin());
        EXPECT_FLOAT_EQ(q.position[1].x, c.expected.xMin());
        EXPECT_FLOAT_EQ(q.position[1].y, c.expected.yMax());
        EXPECT_FLOAT_EQ(q.position[2].x, c.expected.xMax());
        EXPECT_FLOAT_EQ(q.position[2].y, c.expected.yMax());
        EXPECT_FLOAT_EQ(q.position[3].x, c.expected.xMax());
        EXPECT_FLOAT_EQ(q.position[3].y, c.expected.yMin());
        // The depths and second coordinates never change with the rect or sprite.
        EXPECT_EQ(q.position[0].z, 5.0f);
        EXPECT_EQ(q.position[1].z, 3.0f);
        EXPECT_EQ(q.position[2].z, 1.0f);
        EXPECT_EQ(q.position[3].z, 8.0f);
        // This set has its axes swapped against the positions: corner 1 is at min x and max y, yet
        // its coordinate is (1, 0).
        EXPECT_EQ(q.uv2[0], (Vector2{0, 0}));
        EXPECT_EQ(q.uv2[1], (Vector2{1, 0}));
        EXPECT_EQ(q.uv2[2], (Vector2{1, 1}));
        EXPECT_EQ(q.uv2[3], (Vector2{0, 1}));
        EXPECT_EQ(q.color, (engine::Color{1, 0, 0, 1}));
        // The first coordinates are the sprite's texture rectangle, all zero without one.
        const Vector2 uvMax = sprite ? Vector2{c.spriteSize.x / 200.0f, c.spriteSize.y / 100.0f} : Vector2{0, 0};
        // Exact comparison works because 0.5 and 0.125 have exact float values; other texture
        // sizes may need a tolerance.
        EXPECT_EQ(q.uv[0], (Vector2{0, 0}));
        EXPECT_EQ(q.uv[1], (Vector2{0, uvMax.y}));
        EXPECT_EQ(q.uv[2], uvMax);
        EXPECT_EQ(q.uv[3], (Vector2{uvMax.x, 0}));
    }
}

TEST_F(WidgetsTest, ClockImageDrawsItsQuadAsAMeshWithTheSpriteAndMaterial) {
    auto texture = std::make_shared<engine::Texture>("clock", 128, 64);
    auto material = std::make_shared<engine::Material>("UI/Clock");
    auto* clock = Element("Clock", {100, 100})->AddComponent<ClockImage>();
    clock->SetSprite(engine::Sprite::Create(texture, {0, 0, 100, 50}));
    clock->preserveAspect = true;
    clock->material = material;
    clock->color = {0.5f, 1, 1, 1};
    Frames(1);

    const engine::UiDrawRecord* record = ui.Find(clock->Id());
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->kind, "ClockImage");
    EXPECT_EQ(record->texture, texture.get());
    // 100 x 50 centred in the 100 x 100 rect in the middle of the 800 x 600 screen.
    EXPECT_EQ(record->screenRect, (Rect{350, 275, 100, 50}));

    // The clock is the only thing drawn on the canvas, so one batch is expected and index 0 must
    // be its own.
    ASSERT_EQ(ui.Batches().size(), 1u);
    const engine::UiBatch& batch = ui.Batches()[0];
    ASSERT_EQ(batch.mesh, clock->QuadMesh());
    EXPECT_EQ(batch.texture, texture);
    EXPECT_EQ(batch.material, material.get());
    EXPECT_EQ(batch.color, clock->color);
    const engine::Mesh& mesh = *batch.mesh;
    ASSERT_EQ(mesh.VertexCount(), 4u);
    const float depths[4] = {5, 3, 1, 8};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(mesh.Vertices()[i].z, depths[i]);
        // Mesh space is the element's local space: the batch matrix puts it on screen.
        const engine::Vector3 px = batch.model.MultiplyPoint3x4(mesh.Vertices()[i]);
        // Corners 0 and 1 share the left edge, 0 and 3 the lower one. Local x of -50 and 50 lands
        // at 400 - 50 and 400 + 50, local y of -25 and 25 at 300 - 25 and 300 + 25.
        EXPECT_FLOAT_EQ(px.x, i < 2 ? 350.0f : 450.0f);
        EXPECT_FLOAT_EQ(px.y, i == 0 || i == 3 ? 275.0f : 325.0f);
    }
    std::vector<engine::Vector2> uv2;
    mesh.GetUVs(1, uv2);
    EXPECT_EQ(uv2, (std::vector<engine::Vector2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // Two triangles that share the diagonal from corner 0 to corner 2.
    EXPECT_EQ(mesh.GetTriangles(0), (std::vector<uint32_t>{0, 1, 2, 2, 3, 0}));

    // Rebuilt every frame into the same mesh.
    const engine::Mesh* first = clock->QuadMesh().get();
    // Without the aspect the quad fills the whole 100 x 100 element, so the lower edge moves from
    // 275 to 250. The changed rect shows that the corners were computed again, the equal pointer
    // that no new mesh was made for them.
    clock->preserveAspect = false;
    Frames(1);
    EXPECT_EQ(clock->QuadMesh().get(), first);
    EXPECT_EQ(ui.Find(clock->Id())->screenRect, (Rect{350, 250, 100, 100}));
}

}  // namespace
}  // namespace tilehop
