/*
 * Drives scroll views, input fields, dropdowns and laid-out lists with scripted pointer, wheel,
 * key and text input, then checks their state, events and drawn text. Input is queued for a coming
 * frame and takes effect when Frames runs it, so the number of frames between an action and its
 * check matters. The canvas scale is 1 here: screen pixels equal canvas units and the point (400,
 * 300) is the middle of the canvas. Several tests build on the state left by their own earlier
 * steps, so the steps cannot be reordered freely.
 */
#include <cmath>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

using namespace uitest;

namespace {

class ScrollTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        // A 200 x 100 view over a 1000 x 100 content row; pages of 200 at normalised 0..1.
        Image* view = AddImage("View", nullptr, {0, 0}, {200, 100});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll_ = view->gameObject()->AddComponent<ScrollRect>();
        scroll_->vertical = false;
        GameObject* content = Element("Content", view->transform(), {0, 0}, {1000, 100}, {0, 0.5f});
        RectTransform::Of(content)->SetPivot({0, 0.5f});
        // With anchor and pivot both on the left edge, x = 0 shows the first page and x = -800 the
        // last, as 1000 - 200 = 800 units are hidden.
        RectTransform::Of(content)->SetAnchoredPosition({0, 0});
        scroll_->content = RectTransform::Of(content);
        scroll_->onBeginDrag.Add([this] { log_ += "begin "; });
        scroll_->onEndDrag.Add([this] { log_ += "end "; });
        scroll_->onValueChanged.Add([this](Vector2) { ++changes_; });
        Frames(1);
    }
    ScrollRect* scroll_ = nullptr;
    std::string log_;
    int changes_ = 0;
};

}  // namespace

TEST_F(ScrollTest, NormalisedPositionMapsTheHiddenLength) {
    EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), 0.0f, 1e-4f);
    // The last value, 0.5, is where the content stays, and the velocity check below relies on it.
    for (float v : {0.25f, 1.0f, 0.5f}) {
        scroll_->SetHorizontalNormalizedPosition(v);
        EXPECT_NEAR(scroll_->HorizontalNormalizedPosition(), v, 1e-4f);
        EXPECT_NEAR(scroll_->content->AnchoredPosition().x, -800.0f * v, 1e-2f);
    }
    scroll_->SetVelocity({-300, 0});
    scroll_->SetHorizontalNormalizedPosition(0.5f);  // no move: the velocity stays
    EXPECT_EQ(scroll_->Velocity().x, -300.0f);
    // A real move cancels the coasting, so a jump set by code is not carried on by an old fling.
    scroll_->SetHorizontalNormalizedPosition(0.75f);
    EXPECT_EQ(scroll_->Velocity().x, 0.0f);
    // A content no wider than the view sits at 0.
    RectTransform::Of(scroll_->content->gameObject())->SetSizeDelta({150, 100});
    scroll_->content->SetAnchoredPosition({0, 0});
    // The hidden length would be 150 - 200 = -50 here, which gives no meaningful ratio, so 0 is
    // expected.
    EXPECT_EQ(scroll_->HorizontalNormalizedPosition(), 0.0f);
}

TEST_F(ScrollTest, AFlingCoastsAndSlowsDownWithInertia) {
    runner_->Script().DragAtFrames(NextFrame(), {450, 300}, {330, 300}, 6);  // 20 px a frame
    Frames(8);
    EXPECT_EQ(log_, "begin end ");
    // The pointer covers 120 px in 6 frames, 20 px in each 1/64 second, which is 1280 units/s; the
    // bound of -300 leaves wide room for smoothing.
    const float v0 = scroll_->Velocity().x;
    EXPECT_LT(v0, -300.0f);  // towards the left, about 1280 units/s
    const float x0 = scroll_->content->AnchoredPosition().x;
    Frames(64);  // one second
    const float v1 = scroll_->Velocity().x;
    // The speed falls by a constant factor over time, with about 13.5 percent left after one
    // second.
    EXPECT_NEAR(v1 / v0, 0.135f, 0.02f);
    EXPECT_LT(scroll_->content->AnchoredPosition().x, x0 - 100.0f);
    EXPECT_GT(changes_, 10);
    Frames(64 * 4);
    // Decay alone would leave about 1280 * 0.135^5, or 0.06 units/s, after five seconds and never
    // reach zero. An exact 0 requires that very small speeds are cut off.
    EXPECT_EQ(scroll_->Velocity().x, 0.0f);
    // Without inertia the content stops where the drag ends.
    scroll_->inertia = false;
    // Starting from the middle keeps both edges out of reach, so nothing but inertia could move
    // the content after the release.
    scroll_->SetHorizontalNormalizedPosition(0.5f);
    runner_->Script().DragAtFrames(NextFrame(), {450, 300}, {420, 300}, 3);
    Frames(5);
    const float stopped = scroll_->content->AnchoredPosition().x;
    Frames(10);
    EXPECT_EQ(scroll_->content->AnchoredPosition().x, stopped);
}

TEST_F(ScrollTest, PulledPastAnEdgeItResistsAndSpringsBack) {
    // 100 px of pointer past the left edge move the content less than that.
    runner_->Script().DragAtFrames(NextFrame(), {400, 300}, {500, 300}, 4);
    // Just the drag's own frames run, so the reading comes before the content has had time to
    // spring back.
    Frames(4);
    const float pulled = scroll_->content->AnchoredPosition().x;
    EXPECT_GT(pulled, 10.0f);
    EXPECT_LT(pulled, 80.0f);
    // Content pulled to the right has a positive x, and the ratio is not clamped: 40 units would
    // read as -40 / 800 = -0.05.
    EXPECT_LT(scroll_->HorizontalNormalizedPosition(), 0.0f);
    Frames(64);
    EXPECT_NEAR(scroll_->content->AnchoredPosition().x, 0.0f, 0.5f);
    // Clamped never passes the edge.
    scroll_->movementType = ScrollRect::MovementType::Clamped;
    runner_->Script().DragAtFrames(NextFrame(), {400, 300}, {500, 300}, 4);
    Frames(4);
    EXPECT_NEAR(scroll_->content->AnchoredPosition().x, 0.0f, 1e-3f);
}

TEST_F(UiTest, InputFieldTakesFocusLimitsMasksAndEndsTheEdit) {
    Image* box = AddImage("Field", nullptr, {0, 0}, {300, 40});
    GameObject* label = Element("Text", box->transform(), {0, 0}, {280, 30});
    auto* text = label->AddComponent<Text>();
    // The label lies over the box, so it is taken out of pointer picking and the press lands on
    // the field.
    text->raycastTarget = false;
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->characterLimit = 5;
    std::vector<std::string> changes, ends;
    field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });
    Frames(1);
    EXPECT_FALSE(field->IsFocused());
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_TRUE(EventSystem::IsKeyboardFocused());
    runner_->Script().TextAtFrame(NextFrame(), "ab中");
    runner_->Script().TextAtFrame(NextFrame() + 1, "defg");
    Frames(2);
    // The limit counts code points, not bytes: three are there already, so two of the four typed
    // letters fit, though the UTF-8 string is 7 bytes long.
    EXPECT_EQ(field->GetText(), "ab中de");  // five code points
    runner_->Script().KeyAtFrame(Key::Backspace, NextFrame());
    Frames(2);
    EXPECT_EQ(field->GetText(), "ab中d");
    ui_.Collect(*world_);
    EXPECT_EQ(ui_.Find(text->Id())->text, "ab中d");
    // Space while typing is no jump.
    runner_->Script().KeyAtFrame(Key::Space, NextFrame());
    // One frame, because a button counts as down just in the frame its key arrives; the check has
    // to come right after it.
    Frames(1);
    EXPECT_FALSE(Input::GetButtonDown("jump"));
    Frames(1);
    // Password: the text shows as marks.
    field->contentType = InputField::ContentType::Password;
    Frames(1);
    // Four marks for four code points, which also shows that the bare Space key, sent without
    // text, added no character.
    EXPECT_EQ(field->DisplayedText(), "****");
    // Return ends a single-line edit; a press elsewhere would too.
    runner_->Script().KeyAtFrame(Key::Return, NextFrame());
    Frames(2);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(EventSystem::IsKeyboardFocused());
    ASSERT_EQ(ends.size(), 1u);
    // The event carries the real text, not the marks shown for a password.
    EXPECT_EQ(ends[0], "ab中d");
    EXPECT_EQ(changes.back(), "ab中d");
    // Number fields filter what is typed.
    field->contentType = InputField::ContentType::IntegerNumber;
    // A limit of 0 means no limit, as the five characters kept below show.
    field->characterLimit = 0;
    field->SetText("-12a3.4");
    // The letter and the point are dropped and the leading minus stays; text set by code goes
    // through the same filter as typing.
    EXPECT_EQ(field->GetText(), "-1234");
}

TEST_F(UiTest, InputFieldShowsTheCompositionAndEscapeRestores) {
    Image* box = AddImage("Field", nullptr, {0, 0}, {300, 40});
    auto* text = Element("Text", box->transform(), {0, 0}, {280, 30})->AddComponent<Text>();
    auto* field = box->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->SetTextWithoutNotify("ok");
    Frames(1);
    // Focus is given by code instead of a click. The text at this moment, "ok", is what Escape
    // brings back later.
    field->ActivateInputField();
    ScriptedInput compose;
    compose.composition = "ni";
    runner_->Script().AtFrame(NextFrame(), compose);
    Frames(1);
    // Text still being composed is shown after the real text but is not part of it until
    // committed.
    EXPECT_EQ(field->DisplayedText(), "okni");
    EXPECT_EQ(field->GetText(), "ok");
    ScriptedInput commit;
    // The composition ends in the same frame as its result arrives, otherwise both would be shown
    // together.
    commit.composition = "";
    commit.text = "你";
    runner_->Script().AtFrame(NextFrame(), commit);
    Frames(1);
    EXPECT_EQ(field->GetText(), "ok你");
    runner_->Script().KeyAtFrame(Key::Escape, NextFrame());
    Frames(2);
    EXPECT_EQ(field->GetText(), "ok");
    EXPECT_FALSE(field->IsFocused());
}

TEST_F(UiTest, DropdownOpensAListAndAClickedRowSetsTheValue) {
    Image* box = AddImage("Dropdown", nullptr, {0, 0}, {200, 30});
    auto* caption = Element("Label", box->transform(), {0, 0}, {180, 30})->AddComponent<Text>();
    caption->raycastTarget = false;
    auto* dd = box->gameObject()->AddComponent<Dropdown>();
    dd->captionText = caption;
    dd->AddOptions({"Easy", "Medium", "Hard"});
    std::vector<int> values;
    dd->onValueChanged.Add([&](int v) { values.push_back(v); });
    Frames(1);
    // The first option is shown without being chosen, and no event is sent for it: the list of
    // values checked later holds the clicked row alone.
    EXPECT_EQ(caption->text, "Easy");
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    ASSERT_TRUE(dd->IsExpanded());
    ASSERT_EQ(dd->Rows().size(), 3u);
    // Rows hang below the dropdown, 30 high each: the third is at 300 - 15 - 60 - 15.
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300 - 15 - 75});
    Frames(3);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(dd->Value(), 2);
    EXPECT_EQ(caption->text, "Hard");
    EXPECT_EQ(values, (std::vector<int>{2}));
    // A press beside the list closes it without a change.
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    ASSERT_TRUE(dd->IsExpanded());
    runner_->Script().ClickAtFrame(NextFrame(), {50, 50});
    Frames(3);
    EXPECT_FALSE(dd->IsExpanded());
    EXPECT_EQ(values.size(), 1u);
    // There are three options, so index 7 is out of range; the value stays at 2, the last valid
    // index, and no event follows.
    dd->SetValueWithoutNotify(7);
    EXPECT_EQ(dd->Value(), 2);
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(UiTest, ScrollingListOfRowsIsLaidOutAndScrollsWithTheWheel) {
    Image* view = AddImage("List", nullptr, {0, 0}, {200, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    GameObject* content = Element("Content", view->transform(), {0, 0}, {0, 0});
    RectTransform* crt = RectTransform::Of(content);
    // Stretched across the view and pinned to its top, the content grows downwards, and scrolling
    // down makes its anchored y larger.
    crt->SetAnchors({0, 1}, {1, 1});
    crt->SetPivot({0.5f, 1});
    auto* group = content->AddComponent<VerticalLayoutGroup>();
    group->padding = {5, 5, 10, 10};
    group->spacing = 5;
    group->childControlWidth = true;
    group->childForceExpandWidth = true;
    // The height comes from the layout group's preferred size, so adding a row lengthens the list
    // without setting a size by hand.
    content->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = crt;
    // A vertical bar beside the list: a 20 x 100 track with a handle.
    Image* track = AddImage("Bar", nullptr, {110, 0}, {20, 100});
    GameObject* handle = Element("Handle", track->transform(), {0, 0}, {0, 0});
    handle->AddComponent<Image>();
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    // Value 1 is then the top of the track, which agrees with a vertical position of 1 for the top
    // of the list.
    bar->direction = Scrollbar::Direction::BottomToTop;
    bar->handleRect = RectTransform::Of(handle);
    scroll->verticalScrollbar = bar;
    scroll->SetEnabled(false);  // hooks the bar when enabled again
    scroll->SetEnabled(true);
    std::vector<Image*> rows;
    for (int i = 0; i < 10; ++i) {
        Image* row = AddImage("Row", content->transform(), {0, 0}, {50, 30});
        row->gameObject()->AddComponent<LayoutElement>()->preferredHeight = 30;
        rows.push_back(row);
    }
    Frames(1);
    // Ten rows, nine gaps and 10 of padding at each end: 300 + 45 + 20 = 365.
    EXPECT_NEAR(crt->Height(), 10 * 30 + 9 * 5 + 20, 1e-3f);
    Vector3 c[4];
    RectTransform::Of(rows[1]->gameObject())->GetWorldCorners(c);
    EXPECT_NEAR(c[1].y, 350 - 10 - 30 - 5, 1e-3f);  // the view's top is at 350
    EXPECT_NEAR(c[0].x, 300 + 5, 1e-3f);
    // The 200 wide view less 5 of padding on both sides; the rows' own width of 50 is overridden
    // by the group.
    EXPECT_NEAR(c[2].x - c[0].x, 190, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    // The bar is checked one frame after the layout has settled.
    Frames(1);
    EXPECT_NEAR(bar->Size(), 100.0f / 365.0f, 1e-4f);
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-4f);
    // The handle covers the visible share of the list, 100 / 365 of a 100 high track, or about
    // 27.4.
    EXPECT_NEAR(RectTransform::Of(handle)->Height(), 100.0f * 100.0f / 365.0f, 1e-3f);
    // The wheel scrolls down; clamped at the end.
    ScriptedInput wheel;
    // The wheel goes to what lies under the pointer, so the pointer is placed over the list.
    wheel.pointer = Vector2{400, 300};
    wheel.wheel = -1;
    runner_->Script().AtFrame(NextFrame(), wheel);
    Frames(2);
    EXPECT_NEAR(crt->AnchoredPosition().y, 20, 1e-3f);
    Frames(1);
    EXPECT_LT(bar->Value(), 1.0f);
    bar->SetValue(0);  // the bar moves the list to its end
    EXPECT_NEAR(crt->AnchoredPosition().y, 365 - 100, 1e-2f);
    // Dragging the handle back up to the track's top.
    Frames(1);
    // At value 0 the handle spans 250 to about 277, so the press at 264 grabs its middle. The drag
    // ends at 400, past the track's top at 350, and the value must stop at 1.
    runner_->Script().DragAtFrames(NextFrame(), {510, 250 + 14}, {510, 400}, 3);
    Frames(5);
    EXPECT_NEAR(bar->Value(), 1.0f, 1e-4f);
    EXPECT_NEAR(crt->AnchoredPosition().y, 0.0f, 1e-2f);
    // A row added later is placed in the next frame.
    AddImage("Row", content->transform(), {0, 0}, {50, 30})
        ->gameObject()
        ->AddComponent<LayoutElement>()
        ->preferredHeight = 30;
    Frames(1);
    // One more row and one more gap: 330 + 50 + 20 = 400.
    EXPECT_NEAR(crt->Height(), 11 * 30 + 10 * 5 + 20, 1e-3f);
}
