// The spline package's line drawer: each listed spline becomes a line drawn for the drawer's
// own camera only, following the curve from its first to its last control point.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/RenderWorld.h"
#include "engine/scene/World.h"
#include "platform/spline/SplineComponent.h"
#include "platform/spline/SplineLineDrawer.h"

namespace {

using engine::Vector3;

// Fixture with a world holding two cameras at the same place, so a line that ignored its camera
// limit would be drawn twice. The drawer sits on the first camera's object; the world owns all
// objects, and the raw pointers here are just handles into it.
class SplineLineDrawerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::GameObject* own = w.CreateGameObject("Spline Camera");
        own->transform()->SetPosition({0, 0, -10});
        ownCamera = own->AddComponent<engine::Camera>();
        drawer = own->AddComponent<platform::SplineLineDrawer>();
        engine::GameObject* other = w.CreateGameObject("Other Camera");
        other->transform()->SetPosition({0, 0, -10});
        other->AddComponent<engine::Camera>();
    }
    // Builds a spline object through the points and wraps it in a slot that is not yet listed. The
    // caller decides when to add it to the drawer, and may still move the spline's object before
    // lines are built.
    std::shared_ptr<platform::SplineLineSlot> SplineThrough(std::initializer_list<Vector3> points) {
        auto* spline = w.CreateGameObject("Spline")->AddComponent<platform::SplineComponent>();
        for (const Vector3& p : points) {
            platform::SplineControlPoint c;
            c.position = p;
            spline->GetSpline().Append(c);
        }
        // Appended points do not change what a spline answers until it is recomputed, so the
        // refresh comes before the slot is handed out.
        spline->Refresh();
        auto slot = std::make_shared<platform::SplineLineSlot>();
        slot->spline = spline;
        return slot;
    }
    // Counts draw calls by mesh identity in the last rendered frame. A null mesh counts as zero,
    // so draws without a mesh cannot match a line that has none.
    int DrawsOf(const engine::Mesh* mesh) const {
        int n = 0;
        for (const engine::DrawCall& d : frame.Draws()) n += (mesh != nullptr && d.mesh.get() == mesh) ? 1 : 0;
        return n;
    }

    engine::World w;
    engine::RenderWorld frame;
    engine::Camera* ownCamera = nullptr;
    platform::SplineLineDrawer* drawer = nullptr;
};

TEST_F(SplineLineDrawerTest, ListedSplinesAreDrawnAlongTheCurveForTheDrawersCameraOnly) {
    auto straight = SplineThrough({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}});
    drawer->AddSlot(straight);
    drawer->AddSlot(straight);
    drawer->RemoveSlot(straight);  // every occurrence goes
    EXPECT_TRUE(drawer->Slots().empty());
    drawer->AddSlot(straight);
    drawer->AddSlot(SplineThrough({{0, 2, 0}, {3, 2, 0}}));
    // One world step is enough to build the lines; this test does not call RebuildLines itself,
    // unlike the others.
    w.Step(1.0 / 60.0);

    for (int i = 0; i < 2; ++i) {
        engine::LineRenderer* line = drawer->LineAt(i);
        ASSERT_NE(line, nullptr) << i;
        EXPECT_EQ(line->onlyForCamera.Get(), ownCamera);
        // Each segment gives samplesPerSegment positions and the final point adds one: three
        // control points make two segments, so 2 * n + 1 positions, and two control points make n
        // + 1.
        EXPECT_EQ(line->PositionCount(), (i == 0 ? 2 : 1) * drawer->samplesPerSegment + 1) << i;
    }
    engine::LineRenderer* first = drawer->LineAt(0);
    const Vector3 start = first->GetPosition(0);
    // The sample at index samplesPerSegment is the joint between the two segments, which is the
    // second control point at x = 4.
    const Vector3 middle = first->GetPosition(drawer->samplesPerSegment);
    const Vector3 end = first->GetPosition(first->PositionCount() - 1);
    EXPECT_NEAR(start.x, 0.0f, 1e-4f);
    EXPECT_NEAR(middle.x, 4.0f, 1e-4f);
    EXPECT_NEAR(end.x, 8.0f, 1e-4f);

    frame.Render(w);
    // Two cameras see every layer, but the line is drawn once: for the drawer's camera.
    EXPECT_EQ(DrawsOf(first->RibbonMesh()), 1);
}

TEST_F(SplineLineDrawerTest, ASlotWhoseSplineIsGoneDrawsNothingAndTheLinesAreReused) {
    auto slot = SplineThrough({{0, 0, 0}, {2, 0, 0}});
    drawer->AddSlot(slot);
    drawer->RebuildLines();
    engine::LineRenderer* line = drawer->LineAt(0);
    ASSERT_NE(line, nullptr);
    // Only the spline's object is destroyed. The slot stays listed, so the rebuild has to cope
    // with a slot whose spline no longer exists.
    w.DestroyImmediate(slot->spline.Get()->gameObject());
    drawer->RebuildLines();
    // The line object is switched off rather than destroyed, which is why the pointer taken
    // earlier can still be used below.
    EXPECT_FALSE(line->gameObject()->ActiveSelf());

    drawer->ClearSlots();
    drawer->AddSlot(SplineThrough({{1, 1, 0}, {5, 1, 0}}));
    drawer->RebuildLines();
    EXPECT_EQ(drawer->LineAt(0), line) << "the first line object is used again";
    EXPECT_TRUE(line->gameObject()->ActiveSelf());
    EXPECT_EQ(drawer->LineAt(1), nullptr);
}

TEST_F(SplineLineDrawerTest, TheLineFollowsTheSplineObjectsPlacement) {
    // A ground-plane curve under a root lifted by 500 and turned -90 degrees about x (so a camera
    // looking along +z faces the ground plane): the line lies where the root puts the curve.
    engine::GameObject* root = w.CreateGameObject("Root");
    root->transform()->SetPosition({0, 500, 0});
    root->transform()->SetLocalEulerAngles({-90, 0, 0});
    auto slot = SplineThrough({{0, 0, 0}, {6, 0, 4}});
    // The spline ends up at the root's origin, so only the root's placement counts. Turning (6, 0,
    // 4) by -90 degrees about x gives (6, 4, 0), and the lift of 500 makes it (6, 504, 0).
    slot->spline.Get()->transform()->SetParentAndZero(root->transform());
    drawer->AddSlot(slot);
    drawer->RebuildLines();
    engine::LineRenderer* line = drawer->LineAt(0);
    ASSERT_NE(line, nullptr);
    const Vector3 start = line->GetPosition(0);
    const Vector3 end = line->GetPosition(line->PositionCount() - 1);
    EXPECT_NEAR(start.y, 500.0f, 1e-3f);
    EXPECT_NEAR(start.z, 0.0f, 1e-3f);
    EXPECT_NEAR(end.x, 6.0f, 1e-3f);
    EXPECT_NEAR(end.y, 504.0f, 1e-3f) << "the curve's depth became height in front of the camera";
    EXPECT_NEAR(end.z, 0.0f, 1e-3f);
}

}  // namespace
