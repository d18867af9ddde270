/*
 * Checks that rect transforms turn anchors, pivot, size and offsets into the right place on an 800
 * x 600 canvas, and that this holds through resizing, canvas scaling, re-parenting and building
 * from JSON. Elements come from the fixture's helpers or are set up by hand. Results are read back
 * through world corners, transform positions or the draw list. Positions and sizes are in canvas
 * units; screen rects in the draw list are in pixels, larger by the scale factor. Many checks read
 * straight after a write, with no frame in between, so a change has to take effect at once.
 */
#include <cmath>

#include "UiFixture.h"
#include "engine/template/Templates.h"
#include "engine/ui/UiComponents.h"

using namespace uitest;

namespace {

// The edge arithmetic game code does on interface rectangles: world position and rect size.
float Top(RectTransform* r) { return r->transform()->Position().y + r->Height() * 0.5f; }
// Like Top, this takes the position as the rect's centre, so the result is the real edge just for
// a pivot of 0.5 on that axis.
float Left(RectTransform* r) { return r->transform()->Position().x - r->Width() * 0.5f; }
// Takes the pivot into account: a box 80 high with pivot y 0.5 and a wanted top of 200 gets y =
// 200 - 80 * 0.5 = 160.
void SetTop(RectTransform* r, float y) {
    Vector3 p = r->transform()->Position();
    p.y = y - r->Height() * (1.0f - r->Pivot().y);
    r->transform()->SetPosition(p);
}
// Resizes around the pivot by sharing the growth between the two offsets. Going from 60 to 90 wide
// with pivot x 0 leaves the minimum alone and adds all 30 to the maximum; with pivot x 0.5 each
// side would take 15.
void SetSize(RectTransform* r, Vector2 size) {
    // The difference is taken before either offset is written, since the first write already
    // changes the size.
    const Vector2 d = size - r->Size();
    r->SetOffsetMin(r->OffsetMin() - Vector2{d.x * r->Pivot().x, d.y * r->Pivot().y});
    r->SetOffsetMax(r->OffsetMax() + Vector2{d.x * (1 - r->Pivot().x), d.y * (1 - r->Pivot().y)});
}

}  // namespace

TEST_F(UiTest, AnchorsPivotAndOffsetsGiveTheRectAndItsPlace) {
    struct Case {
        const char* name;
        Vector2 aMin, aMax, pivot, pos, delta;
        Rect expectWorld;  // in canvas units, lower left origin
    };
    // Worked by hand for 800 x 600: the upper right corner case ends 5 inside the canvas, so its
    // lower left is 800 - 5 - 40 = 755 and 600 - 5 - 40 = 555. For stretched anchors the delta is
    // added to the parent's size, so -20 gives a width of 780.
    const Case cases[] = {
        {"centred point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {350, 275, 100, 50}},
        {"lower left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {40, 40}, {755, 555, 40, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 780, 560}},
        {"stretched row at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 30}, {0, 570, 800, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* go = world_->CreateGameObject(c.name);
        go->transform()->SetParent(canvas_->transform(), false);
        RectTransform* rt = RectTransform::Of(go);
        rt->SetAnchors(c.aMin, c.aMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.delta);
        rt->SetAnchoredPosition(c.pos);
        Vector3 corners[4];
        // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to fix
        // the rect.
        rt->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, c.expectWorld.x, 1e-3f);
        EXPECT_NEAR(corners[0].y, c.expectWorld.y, 1e-3f);
        EXPECT_NEAR(corners[2].x, c.expectWorld.xMax(), 1e-3f);
        EXPECT_NEAR(corners[2].y, c.expectWorld.yMax(), 1e-3f);
        EXPECT_NEAR(rt->Width(), c.expectWorld.width, 1e-3f);
        // Offsets describe the same rect.
        const Vector2 omin = rt->OffsetMin(), omax = rt->OffsetMax();
        // The offsets' difference equals the size delta, not the size: the insets case has offsets
        // of 10 and -10 in x, which gives -20 for a rect 780 wide.
        EXPECT_NEAR(omax.x - omin.x, c.delta.x, 1e-3f);
        EXPECT_NEAR(omax.y - omin.y, c.delta.y, 1e-3f);
    }
}

TEST_F(UiTest, ParentResizeMovesAndStretchesChildrenAtOnce) {
    GameObject* panel = Element("Panel", nullptr, {0, 0}, {400, 300});
    GameObject* stretch = Element("Fill", panel->transform(), {0, 0}, {0, 0});
    RectTransform::Of(stretch)->SetAnchors({0, 0}, {1, 1});
    GameObject* corner = Element("Corner", panel->transform(), {0, 0}, {10, 10}, {1, 1});
    // The panel shrinks around its centre at (400, 300), so its upper right corner, where the
    // small element is anchored, goes from (600, 450) to (500, 350).
    RectTransform::Of(panel)->SetSizeDelta({200, 100});
    // Transform reads are right without touching the children's rect transforms.
    EXPECT_NEAR(corner->transform()->Position().x, 400 + 100, 1e-3f);
    EXPECT_NEAR(corner->transform()->Position().y, 300 + 50, 1e-3f);
    EXPECT_NEAR(RectTransform::Of(stretch)->Width(), 200, 1e-3f);
    // A position written through the Transform becomes the anchored position.
    corner->transform()->SetPosition({480, 330, 0});
    // Measured from the anchor at the panel's upper right corner: 480 - 500 and 330 - 350 are both
    // -20.
    EXPECT_EQ(RectTransform::Of(corner)->AnchoredPosition(), (Vector2{-20, -20}));
}

TEST_F(UiTest, EdgeArithmeticHoldsAtEveryScaleFactor) {
    for (float scale : {1.0f, 0.5f, 1.5f, 2.25f}) {
        SCOPED_TRACE(scale);
        canvas_->scaleFactor = scale;
        // Applies the new factor without running a frame, so the canvas size can be checked right
        // away.
        canvas_->Refresh();
        EXPECT_NEAR(canvas_->Size().x, 800 / scale, 1e-3f);
        GameObject* go = Element("Box", nullptr, {30, -12}, {120, 80});
        RectTransform* rt = RectTransform::Of(go);
        rt->SetPivot({0.5f, 0.5f});
        SetTop(rt, 200.0f);
        EXPECT_NEAR(Top(rt), 200.0f, 1e-3f);
        SetSize(rt, {60, 40});  // around a lower-left pivot the corner stays
        rt->SetPivot({0, 0});
        // Read after the pivot moves to the lower left, because from then on the position is the
        // left edge itself.
        const float left = rt->transform()->Position().x;
        SetSize(rt, {90, 40});
        EXPECT_NEAR(rt->transform()->Position().x, left, 1e-3f);
        EXPECT_NEAR(rt->Width(), 90.0f, 1e-3f);
        // On screen the element covers its corners (canvas units) times the scale.
        auto* img = go->AddComponent<Image>();
        Vector3 c[4];
        rt->GetWorldCorners(c);
        // Fills the draw list directly; no frame runs in this loop, so the render hook does not do
        // it.
        ui_.Collect(*world_);
        const UiDrawRecord* r = ui_.Find(img->Id());
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->screenRect.x, c[0].x * scale, 1e-2f);
        EXPECT_NEAR(r->screenRect.yMax(), c[2].y * scale, 1e-2f);
        // The pivot is now at 0, so Left gives a value half a width below the real edge; the
        // expected side works out the same shift from the corner.
        EXPECT_NEAR(Left(rt), c[0].x + rt->Width() * rt->Pivot().x - rt->Width() * 0.5f, 1e-3f);
        // Removed at once, as the next pass builds its own box before any frame runs.
        world_->DestroyImmediate(go);
    }
}

// The match value blends the logarithms of the two ratios. Halfway between 2 and 1 this gives the
// square root of 2, about 1.414, where a plain average would give 1.5. Expand takes the smaller
// ratio and Shrink the larger.
TEST_F(UiTest, ScalerMatchesWidthOrHeightLogarithmically) {
    auto* scaler = canvas_->gameObject()->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {400, 600};
    struct Case {
        float match;
        CanvasScaler::ScreenMatchMode mode;
        float expect;
    };
    // Screen 800 x 600: width ratio 2, height ratio 1.
    const Case cases[] = {{0, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 2.0f},
                          {1, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1.0f},
                          {0.5f, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, std::sqrt(2.0f)},
                          {0, CanvasScaler::ScreenMatchMode::Expand, 1.0f},
                          {0, CanvasScaler::ScreenMatchMode::Shrink, 2.0f}};
    for (const Case& c : cases) {
        scaler->matchWidthOrHeight = c.match;
        scaler->screenMatchMode = c.mode;
        canvas_->Refresh();
        EXPECT_NEAR(canvas_->ScaleFactor(), c.expect, 1e-4f);
        EXPECT_NEAR(canvas_->Size().y, 600 / c.expect, 1e-2f);
    }
    // A stretched child follows the canvas when the screen changes size.
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    GameObject* fill = Element("Fill", nullptr, {0, 0}, {0, 0});
    RectTransform::Of(fill)->SetAnchors({0, 0}, {1, 1});
    Screen::SetSize(1000, 500);
    Frames(1);
    // With constant pixel size the scale is back to 1, so the stretched width equals the screen's
    // 1000 pixels.
    EXPECT_NEAR(RectTransform::Of(fill)->Width(), 1000, 1e-3f);
    EXPECT_NEAR(fill->transform()->Position().y, 250, 1e-3f);
}

TEST_F(UiTest, InstantiatedCopiesKeepTheirAnchoredPlaceUnderANewParent) {
    GameObject* tpl = world_->CreateTemplateObject("Row");
    RectTransform* rt = RectTransform::Of(tpl);
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta({100, 20});
    rt->SetAnchoredPosition({5, -5});
    // Anchor and pivot are both upper left, so the copy lands at 600 - 5 = 595 under the canvas.
    GameObject* copy = world_->Instantiate(*tpl, canvas_->transform());
    EXPECT_NEAR(copy->transform()->Position().x, 5, 1e-3f);
    EXPECT_NEAR(copy->transform()->Position().y, 595, 1e-3f);
    // Re-parented keeping the world place: the anchored position follows it.
    GameObject* panel = Element("Panel", nullptr, {0, 0}, {200, 200});
    copy->transform()->SetParent(panel->transform(), true);
    EXPECT_NEAR(copy->transform()->Position().y, 595, 1e-3f);
    // The panel's top is at 300 + 100 = 400, and the unchanged world height of 595 is now measured
    // from there, giving 195.
    EXPECT_NEAR(RectTransform::Of(copy)->AnchoredPosition().y, 595 - 400, 1e-3f);
}

TEST_F(UiTest, TemplatesBuildInterfaceTreesFromJson) {
    // The component types have to be known by name before the JSON refers to them.
    RegisterUiComponents();
    const auto json = nlohmann::ordered_json::parse(R"({
      "name": "Popup",
      "components": [{"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-100, -100]}},
                     {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}}],
      "children": [{"name": "Ok",
        "components": [{"type": "RectTransform", "fields": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                                           "anchoredPosition": [0, 20], "sizeDelta": [120, 40]}},
                       {"type": "Image", "fields": {}},
                       {"type": "Button", "fields": {"interactable": false, "targetGraphic": "Ok",
                                                     "colors": {"disabledColor": [1, 0, 0, 1], "fadeDuration": 0}}}],
        "children": [{"name": "Label", "components": [
                       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       {"type": "Text", "fields": {"text": "确定", "fontSize": 20, "alignment": "MiddleCenter",
                                                   "raycastTarget": false}}]}]}]})");
    GameObject* popup = Templates::InstantiateFromJson(json, canvas_->transform());
    ASSERT_NE(popup, nullptr);
    Transform* ok = popup->transform()->Find("Ok");
    ASSERT_NE(ok, nullptr);
    auto* button = ok->gameObject()->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->Interactable());
    // The graphic is given in the JSON as an object name and must end up as the Image on that
    // object.
    EXPECT_EQ(button->targetGraphic.Get(), ok->gameObject()->GetComponent<Image>());
    EXPECT_NEAR(RectTransform::Of(popup)->Width(), 700, 1e-3f);
    // The button's pivot (its bottom edge) sits 20 above the popup's bottom (50 above the canvas's).
    EXPECT_NEAR(ok->Position().y, 50 + 20, 1e-3f);
    EXPECT_NEAR(ok->Position().x, 400, 1e-3f);
    Frames(1);
    const UiDrawRecord* label = ui_.Find(ok->Find("Label")->gameObject()->GetComponent<Text>()->Id());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "确定");
    // A fade duration of 0 lets the disabled colour show in full after a single frame.
    EXPECT_EQ(ok->gameObject()->GetComponent<Image>()->DrawColor(), (Color{1, 0, 0, 1}));
}
