/*
 * Drives the UI's input path from end to end: scripted pointer events go in through the runner,
 * Frames lets the event system raycast and dispatch them, and the tests read what handlers,
 * buttons, toggles and the Input queries saw. Positions come in two systems: elements are placed
 * relative to the canvas centre, while pointers and raycasts use screen pixels, where that centre
 * is (400, 300). Scripted events are set for NextFrame, so they must be queued before the Frames
 * call that plays them.
 */
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/template/Templates.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace uitest;

namespace {

// Logs each pointer callback as one word in order of arrival, so a whole gesture can be compared
// as a single string.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
    ENGINE_COMPONENT(Recorder)
  public:
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
    void OnDrag(PointerEventData&) override { log.push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

// Takes the calls a template binds by method name.
class ClickProbe : public Component, public IActionReceiver {
    ENGINE_COMPONENT(ClickProbe)
  public:
    std::string* order = nullptr;
    // Returning false says that the method is not known here; with no other taker the bound call
    // is then reported as an error. Only "Open" is taken, which lets one template test both
    // outcomes.
    bool OnAction(std::string_view method) override {
        if (method != "Open") return false;
        if (order) *order += "t";
        return true;
    }
};

std::string Join(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += (s.empty() ? "" : " ") + e;
    return s;
}

}  // namespace

TEST_F(UiTest, RaycastFindsTheTopmostGraphicAndRespectsBlockers) {
    Image* back = AddImage("Back", nullptr, {0, 0}, {400, 400});
    Image* front = AddImage("Front", nullptr, {50, 0}, {100, 100});
    Image* child = AddImage("Child", back->transform(), {-100, 0}, {50, 50});
    auto* second = world_->CreateGameObject("Overlay")->AddComponent<Canvas>();
    // Raised above the fixture's canvas, so its image wins over Back, which lies under the same
    // pixel.
    second->sortingOrder = 5;
    Image* over = AddImage("Over", second->transform(), {-150, 0}, {40, 40});
    Frames(1);
    EventSystem* es = EventSystem::Current();
    ASSERT_NE(es, nullptr);
    struct Case {
        const char* name;
        Vector2 px;
        GameObject* expect;
    };
    // Front is centred 50 right of the middle and 100 wide, so it covers x 400 to 500 and is hit
    // at 450. Child is centred at 300 and Over at 250, both within Back's 200 to 600.
    const Case cases[] = {
        {"later sibling on top", {450, 300}, front->gameObject()},
        {"child over its parent", {300, 300}, child->gameObject()},
        {"other canvas with a higher order", {250, 300}, over->gameObject()},
        {"parent alone", {400, 450}, back->gameObject()},
        {"nothing", {10, 10}, nullptr},
    };
    for (const Case& c : cases) {
        RaycastResult r;
        es->Raycast(c.px, r);
        EXPECT_EQ(r.gameObject.Get(), c.expect) << c.name;
    }
    // Not a raycast target, a group that lets events through, a mask that clips.
    front->raycastTarget = false;
    child->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    RaycastResult r;
    // With Front no longer a target, the ray goes on to the next graphic below it instead of
    // stopping with no hit.
    es->Raycast({450, 300}, r);
    EXPECT_EQ(r.gameObject.Get(), back->gameObject());
    es->Raycast({300, 300}, r);
    EXPECT_EQ(r.gameObject.Get(), back->gameObject());
    // Centred at x = 550, it lies wholly outside Front's 400 to 500, which becomes the mask. The
    // mask clips even though Front itself takes no raycasts.
    Image* clipped = AddImage("Clipped", front->transform(), {100, 0}, {40, 40});
    front->gameObject()->AddComponent<RectMask2D>();
    es->Raycast({550, 300}, r);  // inside the child, outside its mask
    EXPECT_EQ(r.gameObject.Get(), back->gameObject());
    (void)clipped;
}

TEST_F(UiTest, ClickNeedsPressAndReleaseOnTheSameObjectWithoutADrag) {
    auto* rec = AddImage("Target", nullptr, {0, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
    Frames(1);
    struct Case {
        const char* name;
        Vector2 from, to;
        std::string expect;
    };
    // The small move is about 7 pixels long and still counts as a click; the 40 pixel one starts a
    // drag, which drops the click even though the release is still over the target. On release,
    // "up" comes before "end".
    const Case cases[] = {
        {"click in place", {400, 300}, {400, 300}, "down up click"},
        {"moved below the threshold", {400, 300}, {405, 305}, "down up click"},
        {"dragged past the threshold", {400, 300}, {440, 300}, "down begin drag drag up end"},
        {"released outside", {400, 300}, {700, 300}, "down begin drag drag up end"},
    };
    for (const Case& c : cases) {
        rec->log.clear();
        runner_->Script().DragAtFrames(NextFrame(), c.from, c.to, 2);
        // Two move frames plus one each for press and release make four; the three-move drag
        // further down needs five.
        Frames(4);
        EXPECT_EQ(Join(rec->log), c.expect) << c.name;
    }
    // A touch works the same; a drag over a button inside the drag target cancels the click.
    rec->log.clear();
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300}, 0);
    Frames(2);
    EXPECT_EQ(Join(rec->log), "down up click");
    Button* inner = AddButton("Inner", rec->transform(), {0, 0}, {50, 50});
    int clicks = 0;
    inner->onClick.Add([&] { ++clicks; });
    rec->log.clear();
    runner_->Script().DragAtFrames(NextFrame(), {400, 300}, {400, 360}, 3);
    Frames(5);
    EXPECT_EQ(clicks, 0);
    // The button takes the press and release, so the recorder on its parent sees neither. The drag
    // still reaches the parent, as the nearest object that handles it.
    EXPECT_EQ(Join(rec->log), "begin drag drag drag end");
}

TEST_F(UiTest, ButtonListenersRunInOrderAndAreRemovedOneByOneOrAll) {
    Button* b = AddButton("Button", nullptr, {0, 0}, {100, 40});
    std::string order;
    const EventToken first = b->onClick.Add([&] { order += "1"; });
    b->onClick.Add([&] { order += "2"; });
    b->onClick.Add([&] { order += "3"; });
    Frames(1);
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    EXPECT_EQ(order, "123");
    b->onClick.Remove(first);
    // Press runs the listeners without a pointer or a frame. With the first removed it adds "23",
    // making "12323".
    b->Press();
    EXPECT_EQ(order, "12323");
    b->onClick.Clear();
    b->Press();
    EXPECT_EQ(order, "12323");
    // Not interactable: no click, and the tint shows the disabled colour.
    b->onClick.Add([&] { order += "x"; });
    b->SetInteractable(false);
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(10);  // the tint fades over 0.1 s
    EXPECT_EQ(order, "12323");
    EXPECT_EQ(b->CurrentState(), Selectable::State::Disabled);
    auto* img = b->GetComponent<Image>();
    EXPECT_NEAR(img->DrawColor().a, b->colors.disabledColor.a, 1e-4f);
}

// Click listeners bound in a template run before those added in code, in the copy too, and
// outlive onClick.Clear; a call nothing takes is an error.
TEST_F(UiTest, TemplateBoundClickCallsRunBeforeCodeListeners) {
    // The button is bound to two calls on its sibling Target: "Open", which ClickProbe accepts,
    // and "Shut", which it refuses. The refusal must not keep the code listener from running.
    const nlohmann::ordered_json json = {
        {"name", "Row"},
        {"components", {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 40}}}}}}},
        {"children",
         {{{"name", "Button"},
           {"components",
            {{{"type", "RectTransform"}, {"fields", {{"sizeDelta", {100, 40}}}}},
             {{"type", "Image"}},
             {{"type", "Button"},
              {"fields",
               {{"onClick",
                 {{"calls",
                   {{{"target", "Target"}, {"method", "Open"}}, {{"target", "Target"}, {"method", "Shut"}}}}}}}}}}}},
          {{"name", "Target"}, {"components", {{{"type", "ClickProbe"}}}}}}}};
    GameObject* templ = Templates::BuildFromJson(json, "click test");
    ASSERT_NE(templ, nullptr);
    GameObject* row = world_->Instantiate(*templ, canvas_->transform());
    Button* b = row->transform()->Find("Button")->gameObject()->GetComponent<Button>();
    auto* probe = row->transform()->Find("Target")->gameObject()->GetComponent<ClickProbe>();
    ASSERT_NE(b, nullptr);
    ASSERT_NE(probe, nullptr);
    ASSERT_EQ(b->onClickCalls.calls.size(), 2u);
    // The target must be looked up anew in the instance; if it still pointed into the template,
    // clicks on a row would act on the template's object.
    EXPECT_EQ(b->onClickCalls.calls[0].target.Get(), probe->gameObject()) << "the copy calls its own target";
    std::string order;
    probe->order = &order;
    b->onClick.Add([&] { order += "c"; });
    Frames(1);
    // Starts capturing just before the click, so the single error counted is the one for "Shut".
    LogCapture log;
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    EXPECT_EQ(order, "tc");
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Shut"));
    b->onClick.Clear();
    b->Press();
    // Clear removed the "c" listener only; the template's "Open" call still runs and adds one more
    // "t".
    EXPECT_EQ(order, "tct");
}

TEST_F(UiTest, ButtonTintFollowsHoverAndPress) {
    Button* b = AddButton("Button", nullptr, {0, 0}, {100, 40});
    // Without a fade the tint reaches its target in the same frame, so one frame per step is
    // enough to read it.
    b->colors.fadeDuration = 0.0f;
    b->colors.highlightedColor = {0.5f, 0.5f, 0.5f, 1};
    b->colors.pressedColor = {0.25f, 0.25f, 0.25f, 1};
    auto* img = b->GetComponent<Image>();
    runner_->Script().PointerAtFrame(NextFrame(), {400, 300});
    Frames(1);
    EXPECT_EQ(b->CurrentState(), Selectable::State::Highlighted);
    EXPECT_NEAR(img->DrawColor().r, 0.5f, 1e-4f);
    runner_->Script().PointerDownAtFrame(NextFrame(), {400, 300});
    Frames(1);
    EXPECT_NEAR(img->DrawColor().r, 0.25f, 1e-4f);
    EXPECT_EQ(UiSelection::Selected(), b->gameObject());
    runner_->Script().PointerUpAtFrame(NextFrame(), {400, 300});
    // The pointer leaves one frame after the release. The press had selected the button, so it
    // falls back to Selected rather than to its normal state.
    runner_->Script().PointerAtFrame(NextFrame() + 1, {10, 10});
    Frames(2);
    EXPECT_EQ(b->CurrentState(), Selectable::State::Selected);
}

TEST_F(UiTest, JumpIsNotATapWhenThePressLandsOnAnInteractableElement) {
    Button* b = AddButton("Button", nullptr, {0, 0}, {100, 40});
    AddImage("Backdrop", nullptr, {0, 150}, {800, 100});
    Frames(1);
    struct Case {
        const char* name;
        Vector2 px;
        bool interactable;
        bool jump, overUi;
    };
    // Being over UI and blocking the jump are separate: a plain image or a disabled button counts
    // as UI yet lets the tap through as a jump. Backdrop is centred 150 above the middle and 100
    // high, so y = 450 hits it.
    const Case cases[] = {
        {"on the button", {400, 300}, true, false, true},
        {"on a plain image", {400, 450}, true, true, true},
        {"on nothing", {50, 50}, true, true, false},
        {"on a disabled button", {400, 300}, false, true, true},
    };
    for (const Case& c : cases) {
        b->SetInteractable(c.interactable);
        runner_->Script().PointerDownAtFrame(NextFrame(), c.px);
        Frames(1);
        EXPECT_EQ(Input::GetButtonDown("jump"), c.jump) << c.name;
        EXPECT_EQ(Input::GetButton("jump"), c.jump) << c.name;
        EXPECT_EQ(Input::PointerOverUi(), c.overUi) << c.name;
        // A second frame with no new event checks that the decision made at the press holds for as
        // long as the pointer is down.
        Frames(1);
        EXPECT_EQ(Input::GetButton("jump"), c.jump) << c.name << " (held)";
        // Releases the pointer so that the next case starts with a fresh press.
        runner_->Script().PointerUpAtFrame(NextFrame(), c.px);
        Frames(1);
    }
}

TEST_F(UiTest, ToggleGroupKeepsOneOnAndReportsChanges) {
    auto* group = world_->CreateGameObject("Group")->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::string log;
    for (int i = 0; i < 3; ++i) {
        // The toggles are centred at x = 200, 400 and 600 on screen, so the clicks at 400 and 600
        // hit numbers 1 and 2.
        Image* img = AddImage("Toggle", nullptr, {-200.0f + 200.0f * static_cast<float>(i), 0}, {100, 50});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGroup(group);
        // Captures i by value, because the listener runs long after the loop; log is shared by
        // reference so that the order across toggles shows.
        t->onValueChanged.Add([&log, i](bool on) { log += std::to_string(i) + (on ? "+" : "-"); });
        toggles.push_back(t);
    }
    Frames(1);
    runner_->Script().ClickAtFrame(NextFrame(), {400, 300});
    Frames(2);
    EXPECT_TRUE(toggles[1]->IsOn());
    runner_->Script().ClickAtFrame(NextFrame(), {600, 300});
    Frames(2);
    // The toggle that loses its place reports "1-" before the new one reports "2+".
    EXPECT_EQ(log, "1+1-2+");
    EXPECT_FALSE(toggles[1]->IsOn());
    EXPECT_EQ(group->FirstActiveToggle(), toggles[2]);
    // The last one on stays on unless the group allows switching off.
    runner_->Script().ClickAtFrame(NextFrame(), {600, 300});
    Frames(2);
    EXPECT_TRUE(toggles[2]->IsOn());
    group->allowSwitchOff = true;
    toggles[2]->SetIsOn(false);
    EXPECT_FALSE(group->AnyTogglesOn());
    // Switches on without calling the listener, so the log gains only the "2-" from the line that
    // switched toggle 2 off.
    toggles[0]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(log, "1+1-2+2-");
}

TEST_F(UiTest, CameraCanvasesCoverTheirViewportsInCameraDepthOrder) {
    // Removes the fixture's own canvas, leaving the two fills as the only records and raycast
    // targets.
    world_->DestroyImmediate(canvas_->gameObject());
    Canvas* canvases[2];
    Image* fills[2];
    for (int i = 0; i < 2; ++i) {
        auto* cam = world_->CreateGameObject(i == 0 ? "Left" : "Right")->AddComponent<Camera>();
        // Splits the 800 pixel wide screen: the left camera gets x 0 to 400 and the right one 400
        // to 800.
        cam->rect = {0.5f * static_cast<float>(i), 0, 0.5f, 1};
        cam->depth = static_cast<float>(1 - i);  // the right camera draws first
        canvases[i] = world_->CreateGameObject("Canvas")->AddComponent<Canvas>();
        canvases[i]->renderMode = RenderMode::ScreenSpaceCamera;
        canvases[i]->worldCamera = cam;
        // The area and width are checked before the first frame runs, so the canvas is brought up
        // to date here.
        canvases[i]->Refresh();
        GameObject* fill = world_->CreateGameObject("Fill");
        fill->transform()->SetParent(canvases[i]->transform(), false);
        // Anchors at opposite corners with no extra size make the fill exactly as large as its
        // canvas.
        RectTransform::Of(fill)->SetAnchors({0, 0}, {1, 1});
        RectTransform::Of(fill)->SetSizeDelta({0, 0});
        fills[i] = fill->AddComponent<Image>();
    }
    EXPECT_EQ(canvases[1]->PixelArea(), (Rect{400, 0, 400, 600}));
    EXPECT_NEAR(RectTransform::Of(fills[1]->gameObject())->Width(), 400, 1e-3f);
    Frames(1);
    ASSERT_EQ(ui_.Records().size(), 2u);
    // The right camera has depth 0 and the left one 1, so the right fill comes first although it
    // was created last.
    EXPECT_EQ(ui_.Records()[0].object, fills[1]->Id());
    EXPECT_EQ(ui_.Records()[0].screenRect, (Rect{400, 0, 400, 600}));
    RaycastResult hit;
    EventSystem::Current()->Raycast({100, 100}, hit);
    EXPECT_EQ(hit.gameObject.Get(), fills[0]->gameObject());
    EventSystem::Current()->Raycast({700, 100}, hit);
    EXPECT_EQ(hit.gameObject.Get(), fills[1]->gameObject());
    // A disabled camera hides its canvas and its events.
    canvases[1]->worldCamera->SetEnabled(false);
    // The left canvas ends at x = 400, so nothing is left to hit at 700.
    EXPECT_FALSE(EventSystem::Current()->Raycast({700, 100}, hit));
}
