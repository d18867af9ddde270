// The snapping pager over a scroll view of five pages.
#include "GuiTestFixture.h"
#include "core/gui/widgets/ScrollRectSnap.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::ScrollRectSnap;

// The view is 100 wide and the content 100 for each page, so five pages rest at the normalised
// positions 0, 0.25, 0.5, 0.75 and 1.
class PagerTest : public GuiTest {
  protected:
    engine::ScrollRect* scroll = nullptr;
    ScrollRectSnap* pager = nullptr;
    std::vector<std::string> events;

    void Build(int screens) {
        engine::GameObject* view = world.CreateGameObject("View");
        auto* viewRect = engine::RectTransform::Of(view);
        viewRect->SetSizeDelta({100, 100});
        engine::GameObject* content = world.CreateGameObject("Content");
        content->transform()->SetParent(view->transform(), false);
        auto* contentRect = engine::RectTransform::Of(content);
        // At least one page wide, so that the content keeps a width even with no pages.
        contentRect->SetSizeDelta({100.0f * static_cast<float>(std::max(screens, 1)), 100});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = contentRect;
        scroll->vertical = false;
        // Switched off so that the first test can see the pager's Start switch it on.
        scroll->inertia = false;
        pager = view->AddComponent<ScrollRectSnap>();
        // Must be set before the step at the end, because Start works out the points from it.
        pager->screens = screens;
        // Released slower than this the view snaps at once, faster it coasts first. The cut-off of
        // 100 below decides whether a release counts as a fling to the neighbouring page.
        pager->scrollSpeed = 50;
        pager->inertiaCutoffMagnitude = 100;
        pager->StartScrollingEvent.Add([this](int p) { events.push_back("start " + std::to_string(p)); });
        pager->EndScrollingEvent.Add([this](int p) { events.push_back("end " + std::to_string(p)); });
        run.Step();  // Start
    }
    // A drag from where the view is to position, released with the velocity.
    void Drag(float position, engine::Vector2 velocity) {
        scroll->onBeginDrag.Invoke();
        scroll->SetHorizontalNormalizedPosition(position);
        run.Step();
        // Set after the frame and right before the end of the drag, so that the pager reads this
        // very velocity and not one the frame has changed.
        scroll->SetVelocity(velocity);
        scroll->onEndDrag.Invoke();
    }
    // Gives the engine time the snap took, which is 0 when none is running.
    double SettleUntilEnd() {
        const double t0 = engine::Time::TimeAsDouble();
        run.RunUntil([&] { return !pager->LerpH; }, 60);
        return engine::Time::TimeAsDouble() - t0;
    }
};

TEST_F(PagerTest, PointsOfFiveOneAndNoPages) {
    Build(5);
    EXPECT_TRUE(scroll->inertia);
    EXPECT_EQ(pager->points, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(PagerTest, SinglePageHasPointZeroAndNoPagesDoNotSnap) {
    for (int screens : {1, 0}) {
        SCOPED_TRACE(screens);
        Build(screens);
        EXPECT_EQ(pager->points.size(), static_cast<size_t>(screens));
        Drag(0.0f, {0, 0});
        // With one page the view still snaps, to point 0; with none there is nothing to snap to.
        EXPECT_EQ(pager->LerpH, screens == 1);
        SettleUntilEnd();
        EXPECT_EQ(pager->Target(), 0);
        // An empty list of points also gives index 0, not a negative one.
        EXPECT_EQ(ScrollRectSnap::FindNearest(0.7f, pager->points, -3, false), 0);
    }
}

// 0.3 is 0.05 from page 1 and 0.2 from page 2. The speed of 10 is below scrollSpeed, so the snap
// begins in the release itself.
TEST_F(PagerTest, SlowDragSnapsToTheNearestPageWithinATenthOfASecond) {
    Build(5);
    Drag(0.3f, {-10, 0});
    EXPECT_TRUE(pager->LerpH);
    const double took = SettleUntilEnd();
    EXPECT_LE(took, 0.1 + 1e-6);
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.25f, ScrollRectSnap::roundValue);
    EXPECT_EQ(pager->Target(), 1);
    // The start event carries the page the drag began on, the end event the page reached.
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "end 1"}));
}

TEST_F(PagerTest, StrongFlingMovesOnePageAndNeverPastTheEnds) {
    Build(5);
    // With the fixture's 50 a release at 500 would coast first and the page would depend on how
    // far it got.
    pager->scrollSpeed = 1000;  // released fast but under the snap speed: snaps at once
    struct Case {
        int from;
        float releasedAt;
        float velocityX;
        int expected;
    };
    const Case cases[] = {
        {1, 0.27f, -500, 2},  // content flung left: the next page
        {2, 0.48f, 500, 1},   // flung right: the page before
        {4, 0.98f, -500, 4},  // not past the last page
        {0, 0.02f, 500, 0},   // nor before the first
        {2, 0.5f, 0.5f, 2},   // a velocity x of 0..1 is no fling
        {1, 0.27f, -50, 1},   // below the cut-off: the nearest page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Puts the pager on the starting page without a drag, so that no case depends on where the
        // one before ended.
        pager->SetSelectedID(c.from);
        // Drag sets no vertical speed, so this case is played by hand. The y of 200 lifts the
        // magnitude over the cut-off of 100 while x stays at 0.5, which leaves x alone to rule out
        // the fling.
        if (c.velocityX == 0.5f) {
            scroll->onBeginDrag.Invoke();
            run.Step();
            scroll->SetVelocity({0.5f, 200});
            scroll->onEndDrag.Invoke();
        } else {
            Drag(c.releasedAt, {c.velocityX, 0});
        }
        SettleUntilEnd();
        EXPECT_EQ(pager->Target(), c.expected);
        EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), pager->points[static_cast<size_t>(c.expected)], 0.001f);
    }
}

TEST_F(PagerTest, FlingCoastsThenSnapsWhenSlow) {
    Build(5);
    scroll->inertia = true;
    // 60 lies between scrollSpeed 50 and the cut-off 100: too fast to snap at once, too slow for a
    // fling to the next page.
    Drag(0.3f, {-60, 0});  // faster than scrollSpeed: coasts first
    EXPECT_FALSE(pager->LerpH);
    // Waits for scrollStarted rather than LerpH, which is still false while coasting and would end
    // the wait at once.
    ASSERT_TRUE(run.RunUntil([&] { return !pager->scrollStarted; }, 600));
    // It slowed down past 0.3, more than a quarter page beyond page 1, while moving toward
    // higher pages: the page ahead.
    EXPECT_EQ(pager->Target(), 2);
    EXPECT_EQ(events.back(), "end 2");
    EXPECT_NEAR(scroll->HorizontalNormalizedPosition(), 0.5f, 0.001f);
}

TEST_F(PagerTest, PulledPastAnEdgeStartsNoSnap) {
    Build(5);
    // Lets the view stay beyond the last point, at 1.05, where another movement type could hold it
    // or pull it back.
    scroll->movementType = engine::ScrollRect::MovementType::Unrestricted;
    Drag(1.05f, {0, 0});
    EXPECT_FALSE(pager->LerpH);
    EXPECT_TRUE(pager->dragInit);
}

TEST_F(PagerTest, SetSelectedIdJumpsWithoutEvents) {
    Build(5);
    int scrolled = 0;
    pager->ScrollingEvent.Add([&](int) { ++scrolled; });
    pager->SetSelectedID(3);
    // A few frames give a late event or a snap the chance to show up; the view must still rest on
    // page 3, at 0.75.
    run.RunFrames(3);
    EXPECT_FLOAT_EQ(scroll->HorizontalNormalizedPosition(), 0.75f);
    EXPECT_EQ(pager->Target(), 3);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scrolled, 0);
}

// With points 0.25 apart a quarter page is 0.0625. At 0.32 page 1 is 0.07 behind, so page 2 ahead
// is taken; at 0.30 it is only 0.05 behind and wins.
TEST(PagerNearestTest, BehindTheMovementOnlyWithinAQuarterPage) {
    const std::vector<float> points{0.0f, 0.25f, 0.5f, 0.75f, 1.0f};
    // Moving toward higher pages (direction < 0): 0.3 is nearer 0.25, which lies behind and
    // more than a quarter page (0.0625) away.
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.32f, points, -5, false), 2);
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.30f, points, -5, false), 1) << "within a quarter page";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.32f, points, -5, true), 1) << "a drag end takes the nearest";
    // The mirror case: page 2 is nearest but 0.07 behind a movement toward lower pages, so page 1
    // is taken. At 0.45 it is only 0.05 behind and is kept.
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.43f, points, 5, false), 1) << "toward lower pages";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.43f, points, 0, false), 1) << "direction 0 counts as toward lower";
    EXPECT_EQ(ScrollRectSnap::FindNearest(0.45f, points, 5, false), 2) << "behind, but within a quarter page";
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
