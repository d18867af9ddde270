// Layout utilities: rectangle edges and sizes, anchoring to other rectangles, child order,
// template instantiation by path.
#include <cmath>

#include "GuiTestFixture.h"
#include "core/gui/AssetUtility.h"
#include "core/gui/GuiCamera.h"
#include "core/gui/GuiPanelID.h"
#include "core/gui/GuiSettings.h"
#include "core/gui/GuiUtility.h"
#include "core/gui/layout/OverrideAnchor.h"
#include "core/gui/layout/RectTransformExtensions.h"
#include "engine/io/Application.h"
#include "engine/ui/RectTransform.h"

namespace tilehop {

namespace guitest {
namespace {

using X = RectTransformExtensions;

// The position is that of the pivot. Without a parent it is also the world position: size {100,
// 50} with pivot {0, 0} at the origin spans 0..100 by 0..50.
engine::RectTransform* MakeRect(engine::World& w, const char* name, engine::Vector2 pos, engine::Vector2 size,
                                engine::Vector2 pivot = {0.5f, 0.5f}) {
    engine::RectTransform* r = engine::RectTransform::Of(w.CreateGameObject(name));
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
}

// The corners run bottom left, top left, top right, bottom right. Corners 0 and 2 lie opposite
// each other and fix an unrotated rectangle completely.
void ExpectCorners(const engine::RectTransform& r, float left, float bottom, float right, float top) {
    engine::Vector3 c[4];
    r.GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, left, 1e-3f);
    EXPECT_NEAR(c[0].y, bottom, 1e-3f);
    EXPECT_NEAR(c[2].x, right, 1e-3f);
    EXPECT_NEAR(c[2].y, top, 1e-3f);
}

// The pivot stays put. At {0, 0} all growth goes right and up; at the centre it is split, so 140 x
// 80 reaches 70 to each side and 40 up and down.
TEST_F(GuiTest, SetSizeGrowsAroundThePivot) {
    engine::RectTransform* corner = MakeRect(world, "Corner", {0, 0}, {100, 50}, {0, 0});
    X::SetSize(*corner, {140, 80});
    ExpectCorners(*corner, 0, 0, 140, 80);
    engine::RectTransform* centred = MakeRect(world, "Centred", {0, 0}, {100, 50});
    X::SetSize(*centred, {140, 80});
    ExpectCorners(*centred, -70, -40, 70, 40);

    // Setting the width and height the rectangle already has must leave its edges exactly where
    // they were, hence EXPECT_EQ rather than a tolerance.
    const engine::Vector2 lo = centred->OffsetMin(), hi = centred->OffsetMax();
    X::SetWidth(*centred, 140);
    X::SetHeight(*centred, 80);
    EXPECT_EQ(centred->OffsetMin().x, lo.x);
    EXPECT_EQ(centred->OffsetMax().y, hi.y);
    // Going from 80 to 100 adds 10 above and 10 below; the width is not touched.
    X::SetHeight(*centred, 100);
    ExpectCorners(*centred, -70, -50, 70, 50);
}

// At height 60 with the top edge at 200, the pivot lies at 170, 140 or 200 for pivotY 0.5, 0 and
// 1. Adding half the height, as for a centred pivot, gives 200, 170 and 230, so only 0.5 reads
// back the value set.
TEST_F(GuiTest, TopEdgeRoundTripsOnlyForACentredPivot) {
    for (float pivotY : {0.5f, 0.0f, 1.0f}) {
        SCOPED_TRACE(pivotY);
        engine::RectTransform* r = MakeRect(world, "R", {10, 20}, {100, 60}, {0.5f, pivotY});
        X::SetTopPosition(*r, 200);
        // The setter honours the pivot: the real top edge is at 200.
        engine::Vector3 c[4];
        r->GetWorldCorners(c);
        EXPECT_NEAR(c[1].y, 200.0f, 1e-3f);
        // The getter assumes a centred rectangle.
        EXPECT_EQ(std::fabs(X::GetTopYPosition(*r) - 200.0f) < 1e-3f, pivotY == 0.5f);
        X::SetLeftBottomPosition(*r, {-50, -40});
        r->GetWorldCorners(c);
        EXPECT_NEAR(c[0].x, -50.0f, 1e-3f);
        EXPECT_NEAR(c[0].y, -40.0f, 1e-3f);
    }
}

TEST_F(GuiTest, EdgesAgreeUnderAScaledParent) {
    engine::GameObject* canvas = world.CreateGameObject("Canvas");
    // Doubles everything below it: the 100 x 60 rectangle measures 200 x 120 in the world, so a
    // right top corner at (300, 200) puts the left bottom one at (100, 80).
    canvas->transform()->SetLocalScale({2, 2, 1});
    engine::RectTransform* r = MakeRect(world, "R", {0, 0}, {100, 60});
    r->transform()->SetParent(canvas->transform(), false);
    X::SetRightTopPosition(*r, {300, 200});
    EXPECT_NEAR(X::GetRightXPosition(*r), 300.0f, 1e-3f);
    EXPECT_NEAR(X::GetTopYPosition(*r), 200.0f, 1e-3f);
    ExpectCorners(*r, 100, 80, 300, 200);
}

// The target is centred on (40, -30) and measures 300 x 200, so its edges are 40 - 150 = -110, -30
// - 100 = -130, 40 + 150 = 190 and -30 + 100 = 70.
TEST_F(GuiTest, NormalAnchoringCoversItsTarget) {
    engine::RectTransform* target = MakeRect(world, "Target", {40, -30}, {300, 200});
    struct Case {
        engine::Vector2 pivot;
        // How often Apply runs before the corners are compared: once for the corner pivot, twice
        // for the centred one. The size is checked after the first call in both cases.
        int applications;
    };
    for (const Case c : {Case{{0, 0}, 1}, Case{{0.5f, 0.5f}, 2}}) {
        SCOPED_TRACE(c.pivot.x);
        engine::RectTransform* r = MakeRect(world, "Glued", {0, 0}, {50, 50}, c.pivot);
        auto* anchor = r->gameObject()->AddComponent<OverrideAnchor>();
        anchor->type = AnchorType::Normal;
        anchor->updateType = UpdateType::OrientationChange;
        anchor->normalAnchor.target = target;
        anchor->Apply();
        EXPECT_NEAR(r->Width(), 300.0f, 1e-3f);
        EXPECT_NEAR(r->Height(), 200.0f, 1e-3f);
        for (int i = 1; i < c.applications; ++i) anchor->Apply();
        ExpectCorners(*r, -110, -130, 190, 70);
    }
}

// The upper target's bottom edge is 300 - 50 = 250 and the lower one's top edge -300 + 50 = -250.
// With bottomPlus 10 the band runs from -240 to 250 and is 490 high.
TEST_F(GuiTest, AdvancedAnchoringSetsOnlyEdgesWithTargets) {
    engine::RectTransform* top = MakeRect(world, "Top", {0, 300}, {100, 100});
    engine::RectTransform* bottom = MakeRect(world, "Bottom", {0, -300}, {100, 100});
    engine::RectTransform* r = MakeRect(world, "Band", {25, 0}, {80, 10}, {0.5f, 0.5f});
    auto* anchor = r->gameObject()->AddComponent<OverrideAnchor>();
    anchor->type = AnchorType::Advanced;
    anchor->updateType = UpdateType::Update;
    anchor->advancedAnchor.topTarget = top;
    anchor->advancedAnchor.top = nGUI_VerticalAnchor::TargetBottom;
    anchor->advancedAnchor.bottomTarget = bottom;
    anchor->advancedAnchor.bottom = nGUI_VerticalAnchor::TargetTop;
    anchor->advancedAnchor.bottomPlus = 10;
    run.RunFrames(2);  // applied every frame
    EXPECT_NEAR(r->Height(), 250.0f - (-240.0f), 1e-3f);
    EXPECT_NEAR(r->Width(), 80.0f, 1e-3f) << "no side targets: width kept";
    EXPECT_NEAR(X::GetCenterXPosition(*r), 25.0f, 1e-3f);
}

TEST_F(GuiTest, SortDirectChildrenActiveFirstThenByDepth) {
    engine::GameObject* root = world.CreateGameObject("Root");
    // Listed out of order on purpose. "off" has the smallest depth and would come first by depth
    // alone, so its last place shows that being active counts before depth.
    const std::pair<const char*, float> kids[] = {{"c", 0.003f}, {"a", 0.001f}, {"off", 0.0f}, {"b", 0.002f}};
    for (auto [name, z] : kids) {
        engine::GameObject* k = world.CreateGameObject(name);
        k->transform()->SetParent(root->transform(), false);
        k->transform()->SetLocalPosition({0, 0, z});
        if (std::string(name) == "off") k->SetActive(false);
    }
    GuiUtility::SortDirectChildren(root->transform());
    std::string order;
    for (size_t i = 0; i < root->transform()->ChildCount(); ++i) {
        order += root->transform()->GetChild(i)->gameObject()->Name() + " ";
    }
    EXPECT_EQ(order, "a b c off ");
    // A sort needs an element to compare equal to itself.
    EXPECT_EQ(GuiUtility::Compare(root->transform(), root->transform()), 0);
}

TEST_F(GuiTest, CreateInstanceByPathAndRelativePaths) {
    // The fixture does not build this template, so the test depends on the game's own template of
    // that name. The instance carries the plain name, without a "(Clone)" suffix.
    engine::GameObject* dead = AssetUtility::CreateInstance("Gui/Dead Panel");
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->Name(), "Dead Panel");
    EXPECT_EQ(AssetUtility::CreateInstance("Gui/No Such Panel"), nullptr);
    // A path that climbs out of the template folder gives null, just as an unknown name does.
    EXPECT_EQ(AssetUtility::CreateInstance("../outside"), nullptr);
    // Repeated suffixes are all removed, as an instance made from an instance would carry them.
    EXPECT_EQ(AssetUtility::WithoutClone("A(Clone)(Clone)"), "A");

    const std::string data = engine::Application::DataPath();
    // The data folder is replaced by "Assets" and the backslashes become forward slashes.
    EXPECT_EQ(AssetUtility::AbsoluteToRelativePath(data + "\\Gui\\Dead Panel.json"), "Assets/Gui/Dead Panel.json");
}

TEST_F(GuiTest, GuiCameraRaisesNoPointerEventsAndIsFoundOnce) {
    engine::GameObject* go = world.CreateGameObject("UICamera");
    auto* cam = go->AddComponent<engine::Camera>();
    // Added after the camera on the same object, which it picks up. No frame runs before the
    // checks, so the event mask is already cleared without a step.
    auto* gui = go->AddComponent<GuiCamera>();
    EXPECT_EQ(cam->eventMask, 0u);
    EXPECT_EQ(gui->guiCamera.Get(), cam);
    EXPECT_EQ(GuiCamera::Instance(), gui);
}

// Plain values that need no scene, hence TEST without the fixture.
TEST(GuiValueTypesTest, IdentifiersAndSettingsCompareByValue) {
    EXPECT_EQ(GuiPanelID("WorldMapPanel"), GuiPanelID("WorldMapPanel"));
    EXPECT_FALSE(GuiPopupID("A") == GuiPopupID("B"));
    GuiSettings a;
    a.guiPanelPrebsPath = "Gui";
    GuiSettings b = a.Clone();
    EXPECT_EQ(a, b);
    // One differing path has to be enough to make the two unequal. It also shows that the clone
    // has strings of its own, as a shared one would change in both.
    b.guiPopupConstantsCollectionPath = "x";
    EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
