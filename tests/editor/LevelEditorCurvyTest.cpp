// The editor's spline view in its scene: the layers' splines of a loaded level, the default
// spline of a layer, names and spline files, main-spline clones and assistant splines, and
// the editor actions it answers, and picking a control point by clicking the spline view.
#include <optional>
#include <string>
#include <vector>

#include "LevelEditorTestFixture.h"
#include "editor/curvy/LevelEditorCurvyController.h"
#include "editor/curvy/LevelEditorCurvyPointPicker.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/input/ProfileManager.h"
#include "editor/viewports/ViewPortController.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/time/Time.h"
#include "gameplay/level/GameSplineFile.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/Level.h"

namespace tilehop {

namespace {

using Curvy = LevelEditorCurvyController;
using Action = LevelEditorActionType;
using engine::Vector3;

// Adds to the editor fixture what the spline tests share: opening a level, sending editor actions,
// and reading the splines' names, points and drawer slots.
class LevelEditorCurvyTest : public LevelEditorTest {
  protected:
    void SetUp() override {
        // The base set-up has to come first, since `mirror`, where the log mode file is written,
        // belongs to it.
        LevelEditorTest::SetUp();
        // Every log level, so that the editor's messages are seen.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(mirror / "logMode.txt", "4", false));
        // Reset after the file is written, so that a mode kept from an earlier test does not
        // outlive the new setting.
        Varel::DebugMode::ResetForTests();
    }
    // The editor open on a new level of that name with tiles up to index `lastIndex` on each
    // of the layers.
    void OpenLevel(const std::string& name, int32_t lastIndex, std::vector<int32_t> layers = {0}) {
        // An ASSERT in a helper leaves the helper only; the calling test runs on unless it checks
        // for fatal failures itself.
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->CreateLevel(name));
        for (int32_t layer : layers) {
            // The two tiles mark the ends of the level, which decides the default spline: with
            // lastIndex 12 it runs from (0, 0, 0) to (12, 0, 0).
            editor->CreateTiles({TileData::Make(Position(0, 0, layer), TileType::Basic),
                                 TileData::Make(Position(lastIndex, 0, layer), TileType::Basic)});
        }
        Settle();
        curvy = Curvy::Instance();
        ASSERT_NE(curvy, nullptr);
    }
    // Raises the input manager's event directly, so an action needs no key press and does not
    // depend on which view has the focus.
    void Act(Action action) {
        LevelEditorInputManager* input = LevelEditorInputManager::Instance();
        ASSERT_NE(input, nullptr);
        input->onEditorActionActivated.Invoke(action);
    }
    std::string KeptName(int32_t layer) const {
        const SplineData* kept = editor->CurrentLevelData()->splinesForLayer.Find(layer);
        return kept != nullptr ? kept->prefabName.value_or("<none>") : "<missing>";
    }
    // Counts how often the line drawer holds this spline's slot: 0 means it is not drawn, and 2
    // would mean it was added twice.
    size_t SlotsOf(GameSpline* spline) const {
        const auto& slots = curvy->data.curvyRenderer.Get()->Slots();
        return static_cast<size_t>(std::count(slots.begin(), slots.end(), spline->GLSlotData()));
    }
    // Returns copies of the positions, so a list taken earlier does not change when the spline is
    // edited.
    static std::vector<Vector3> Points(GameSpline* spline) {
        std::vector<Vector3> points;
        const platform::Spline& curve = spline->TrackSpline()->GetSpline();
        for (int i = 0; i < curve.ControlPointCount(); ++i) points.push_back(curve.GetPosition(i));
        return points;
    }
    // Switches to that layer (and lets the 2D view follow).
    void GoToLayer(int32_t layer) {
        while (editor->ActualLayer() < layer) editor->NextLayer();
        // The loop above only climbs; asking for a layer below the actual one leaves the editor
        // where it is.
        Settle();
    }

    // Both pointers stay null until OpenLevel has run, and the helpers above use them without a
    // check.
    LevelEditorController* editor = nullptr;
    Curvy* curvy = nullptr;
};

TEST_F(LevelEditorCurvyTest, CreateCurvyMakesAStraightSplineOverTheLayerAndReplacesTheOldOne) {
    OpenLevel("lab", 12);
    ASSERT_NE(curvy->data.curvyRenderer.Get(), nullptr) << "the spline camera carries the line drawer";
    Act(Action::CreateCurvy);
    GameSpline* first = curvy->ActualSpline();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Points(first), (std::vector<Vector3>{{0, 0, 0}, {12, 0, 0}}));
    // The default name is built from the level's name and the layer: "lab" and 0.
    EXPECT_EQ(first->SplineName(), "Curvy_lab_0");
    EXPECT_EQ(KeptName(0), "Curvy_lab_0");
    EXPECT_EQ(first->transform()->Parent(), curvy->root.Get());
    EXPECT_EQ(first->gameObject()->Layer(), engine::Layers::NameToLayer("Level Editor Curvy"));
    EXPECT_EQ(SlotsOf(first), 1u);

    // A handle reads as null once its object is destroyed, which the raw pointer `first` cannot
    // show.
    engine::Handle<GameSpline> old = first;
    Act(Action::CreateCurvy);
    GameSpline* second = curvy->ActualSpline();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    // The layer's entry and its slot in the drawer are replaced; a leftover in either would make
    // the count 2.
    EXPECT_EQ(curvy->data.gameSplines.size(), 1u);
    EXPECT_EQ(curvy->data.curvyRenderer.Get()->Slots().size(), 1u);
    Step(1);
    EXPECT_EQ(old.Get(), nullptr) << "the layer's previous spline is destroyed";
}

TEST_F(LevelEditorCurvyTest, ALoadedLevelsSplinesMoveUnderTheViewEachUnderItsLayer) {
    OpenLevel("two", 8, {0, 1});
    editor->SetSplineToLevel(0, "Straight");
    editor->SetSplineToLevel(1, "S_Curve");
    ASSERT_TRUE(editor->SaveLevel(true));
    // Made after the save, so the level file knows nothing of this spline. The next line gives
    // layer 0 its saved name back, and the load then has to clear the extra object away.
    engine::Handle<GameSpline> unsaved = curvy->CreateDefaultCurvyToActualLayer();
    editor->SetSplineToLevel(0, "Straight");
    Run(editor, editor->LoadLevel("two"));
    Settle();
    EXPECT_EQ(unsaved.Get(), nullptr) << "a spline the loaded level does not hold is not left behind";
    ASSERT_EQ(editor->ActualLayer(), 0);
    ASSERT_EQ(curvy->data.gameSplines.size(), 2u);
    for (int32_t layer : {0, 1}) {
        GameSpline* spline = curvy->data.gameSplines.at(layer).Get();
        ASSERT_NE(spline, nullptr) << layer;
        // The spline view takes over the very objects the 3D view created; it makes no copies, so
        // an edit in one is an edit in the other.
        EXPECT_EQ(spline, editor->Level3D()->SplinesForLayer().at(layer).Get()) << layer;
        EXPECT_EQ(spline->transform()->Parent(), curvy->root.Get()) << layer;
        // Moving a spline under the view's root must also register it with the drawer, exactly
        // once.
        EXPECT_EQ(SlotsOf(spline), 1u) << layer;
    }
    EXPECT_EQ(KeptName(0), "Straight");
    EXPECT_EQ(KeptName(1), "S_Curve");
    EXPECT_EQ(curvy->ActualSpline(), curvy->data.gameSplines.at(0).Get());
}

TEST_F(LevelEditorCurvyTest, SavingWritesSplineFilesThatLoadBackEqualAndTheLevelKeepsTheirNames) {
    OpenLevel("lab", 6, {0, 1, 2});
    GoToLayer(2);
    // Loaded as the main spline, it becomes the actual layer's own, and the level takes over its
    // name.
    ASSERT_NE(curvy->LoadGameSplinePrefab("S_Curve", Curvy::SplineType::Main), nullptr);
    GameSpline* spline = curvy->ActualSpline();
    ASSERT_NE(spline, nullptr);
    EXPECT_EQ(KeptName(2), "S_Curve");
    // Makes the spline differ from the "S_Curve" it was loaded from, so the comparison below shows
    // that the edit was saved and not just the original copied.
    spline->AddLastControlPoint(curvy->GetLastPosition());

    // Saving under the level's name renames the spline on layer 2 to "Curvy_lab_2" and updates the
    // name the level keeps; without the second part the level would still refer to "S_Curve".
    Act(Action::SaveAsCurvyWithLevelName);
    EXPECT_EQ(spline->SplineName(), "Curvy_lab_2");
    EXPECT_EQ(KeptName(2), "Curvy_lab_2");
    EXPECT_EQ(ShownWarning(), "<color=#ff0000>Splines saved!</color>");
    // Drops any template held under this name, so that Load cannot answer with one from before the
    // save.
    GameSplineTemplates::Forget("Curvy_lab_2");
    GameSpline* loaded = GameSplineTemplates::Load("Curvy_lab_2");
    ASSERT_NE(loaded, nullptr);
    // The JSON text is compared, so a difference in any value that gets serialized counts, not
    // just in the points.
    EXPECT_EQ(loaded->ToGameSplineData()->ToJson(), spline->ToGameSplineData()->ToJson());

    // A spline file that cannot be written is not reported as saved.
    log.Clear();
    // The slash makes the name unusable as a file name, which forces the write to fail.
    spline->SetSplineName("bad/name");
    EXPECT_FALSE(curvy->SaveAllSpline());
    EXPECT_EQ(ShownWarning(), "<color=#ff0000>Splines could not be saved!</color>");
}

TEST_F(LevelEditorCurvyTest, ClonesAndAssistantSplinesGetTheirNamesAndAGoneOneLeavesAnEmptyEntry) {
    OpenLevel("lab", 10, {0, 1});
    Act(Action::CreateCurvy);
    GoToLayer(1);
    Act(Action::CreateCurvy);
    ASSERT_EQ(curvy->data.gameSplines.size(), 2u);

    // There is one clone for each layer's spline, in layer order: the object names end in 0 and 1.
    std::vector<engine::Handle<GameSpline>> clones = curvy->CreateMainAssistantSplines();
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0].Get()->gameObject()->Name(), "MainSplineClone_lab_0");
    EXPECT_EQ(clones[1].Get()->gameObject()->Name(), "MainSplineClone_lab_1");
    // The saved names follow another pattern than the object names: both carry "Curvy_lab_0", and
    // the last number is the clone's place in the list.
    EXPECT_EQ(curvy->SaveMainSplineClones(), (std::vector<std::optional<std::string>>{
                                                 "MainSplineClone_Curvy_lab_0_0", "MainSplineClone_Curvy_lab_0_1"}));
    EXPECT_TRUE(GameSplineFile::Exists("MainSplineClone_Curvy_lab_0_1"));

    // As measured below, 2 is how far the points are moved, 0.5 the extension before the first
    // point and 3 the one after the last. The vector gives the direction.
    GameSpline* assistant = curvy->CreateAssistantGameSpline(true, 2.0f, 0.5f, 3.0f, Vector3{1, 0, 0}, clones[0].Get());
    ASSERT_NE(assistant, nullptr);
    EXPECT_EQ(assistant->gameObject()->Name(), "Assistant_Curvy_lab_0_0");
    Step(40);  // the offset is applied a step a frame
    const std::vector<Vector3> original = Points(clones[0].Get());
    const std::vector<Vector3> offset = Points(assistant);
    // Two original points become four: entry 0 is the begin extension, 1 and 2 are the moved
    // points, and 3 is the end extension. That is why offset[1] is compared with original[0].
    ASSERT_EQ(offset.size(), original.size() + 2) << "one point before the first and one after the last";
    EXPECT_NEAR((offset[1] - original[0]).Magnitude(), 2.0f, 1e-3f);
    EXPECT_NEAR((offset[0] - offset[1]).Magnitude(), 1.0f, 1e-3f) << "a begin offset below 1 becomes -1";
    EXPECT_NEAR((offset.back() - offset[offset.size() - 2]).Magnitude(), 3.0f, 1e-3f);
    EXPECT_EQ(curvy->CreateAssistantGameSpline(false, 1.0f, 1.0f, 1.0f, Vector3{1, 0, 0}, clones[1].Get())
                  ->gameObject()
                  ->Name(),
              "Assistant_Curvy_lab_0_1");

    // Destroy takes effect with the step below. The emptied entries stay in their lists as
    // nullopt, so the second clone and the second assistant keep index 1 and with it their names.
    world.Destroy(clones[0].Get()->gameObject());
    curvy->DeleteAssistantGameSpline(0);
    Step(1);
    EXPECT_EQ(curvy->SaveMainSplineClones(),
              (std::vector<std::optional<std::string>>{std::nullopt, "MainSplineClone_Curvy_lab_0_1"}));
    EXPECT_EQ(curvy->SaveAssistantGameSplines(),
              (std::vector<std::optional<std::string>>{std::nullopt, "Assistant_Curvy_lab_0_1"}));
    engine::Handle<GameSpline> kept = curvy->data.assistantSplines[1];
    // Unlike deleting a single one, this also removes the entries, so the list ends up empty.
    curvy->DeleteAllAssistantGameSpline();
    Step(1);
    EXPECT_TRUE(curvy->data.assistantSplines.empty());
    EXPECT_EQ(kept.Get(), nullptr);
}

TEST_F(LevelEditorCurvyTest, PointActionsNeedASelectionAndALayerWithoutSplineIsLeftAlone) {
    OpenLevel("lab", 4);
    // No spline on the layer yet: nothing happens.
    for (Action action : {Action::AddCurvyNextControlPoint, Action::DeleteCurvySelectedPoint,
                          Action::SaveAsCurvyWithLevelName, Action::RefreshLevel3D}) {
        Act(action);
    }
    // None of the four actions may create a spline as a side effect.
    EXPECT_EQ(curvy->ActualSpline(), nullptr);

    Act(Action::CreateCurvy);
    GameSpline* spline = curvy->ActualSpline();
    ASSERT_NE(spline, nullptr);
    log.Clear();
    // There is a spline now but no selected point: the action only logs a message and inserts
    // nothing.
    Act(Action::AddCurvyNextControlPoint);
    EXPECT_TRUE(log.Contains("Empty selected"));
    EXPECT_EQ(Points(spline).size(), 2u);

    // Selects the first point, at x = 0. The next one is at x = 4, so the new point goes to 2.
    curvy->selectedSegment = spline->TrackSpline()->PointAt(0);
    Act(Action::AddCurvyNextControlPoint);
    ASSERT_EQ(Points(spline).size(), 3u);
    EXPECT_NEAR(Points(spline)[1].x, 2.0f, 1e-3f) << "midway to the next point";
    // The selection is still on the first point after the insertion, so this removes (0, 0, 0) and
    // not the point just added.
    Act(Action::DeleteCurvySelectedPoint);
    EXPECT_EQ(Points(spline), (std::vector<Vector3>{{2, 0, 0}, {4, 0, 0}}));
}

TEST_F(LevelEditorCurvyTest, HidingThePlatformsTwiceRestoresTheViewAndRefreshRebuildsTheSplines) {
    OpenLevel("lab", 5);
    Act(Action::CreateCurvy);
    // Kept as a pointer, since the object is only deactivated and the same one is checked again
    // after the second toggle.
    engine::GameObject* view = editor->level3DRoot.Get()->gameObject();
    Act(Action::Camera3DShowOrHidePlatforms);
    EXPECT_FALSE(view->ActiveSelf());
    engine::Handle<GameSpline> before = curvy->ActualSpline();
    Act(Action::RefreshLevel3D);  // the hidden view is not rebuilt
    Settle();
    // The spline is the same object as before, so the refresh was ignored while the view was
    // hidden.
    EXPECT_EQ(curvy->ActualSpline(), before.Get());
    Act(Action::Camera3DShowOrHidePlatforms);
    EXPECT_TRUE(view->ActiveSelf());

    Act(Action::RefreshLevel3D);
    // The rebuild is spread over frames; the old and new splines can be judged only after it has
    // finished.
    Settle();
    EXPECT_EQ(before.Get(), nullptr) << "the old spline objects are cleared";
    GameSpline* rebuilt = curvy->ActualSpline();
    ASSERT_NE(rebuilt, nullptr) << "the rebuilt view's spline, read from its saved file";
    EXPECT_EQ(Points(rebuilt), (std::vector<Vector3>{{0, 0, 0}, {5, 0, 0}}));
    EXPECT_EQ(KeptName(0), "Curvy_lab_0");
    // The rebuilt spline has to be registered with the drawer again, as its slot data is its own.
    EXPECT_EQ(SlotsOf(rebuilt), 1u);
}

// Clicks in the spline view (the spline layout, so that the view has a band of its own) go
// through the input manager and the main GUI's focus, as in the window.
class CurvyPointPickTest : public LevelEditorCurvyTest {
  protected:
    // Prepares the level, the layout and then the pointers, in that order: the picker and the
    // spline are looked up once the layout has had its frames.
    void SetUp() override {
        LevelEditorCurvyTest::SetUp();
        engine::Input::Reset();
        // The profile manager is shared between tests, so it is reset here and again in TearDown;
        // otherwise a profile could leak from one test into the next.
        ProfileManager::ResetInstance();
        OpenLevel("lab", 8, {0, 1});
        // The ASSERT inside Act ends only Act, so the wrapper is needed to stop this set-up as
        // well.
        ASSERT_NO_FATAL_FAILURE(Act(Action::CreateCurvy));
        auto* viewports = world.FindObjectOfType<ViewPortController>();
        ASSERT_NE(viewports, nullptr);
        ASSERT_TRUE(viewports->OnAction(ViewPortController::LAYOUT_CURVY));
        // Lets the new layout take effect, as ScreenOf depends on where the spline camera's view
        // lies on the screen.
        run.RunFrames(2);
        picker = world.FindObjectOfType<LevelEditorCurvyPointPicker>();
        ASSERT_NE(picker, nullptr);
        // Taken once. A test that replaces the spline has to assign this again before it uses
        // ScreenOf or SelectedSlot.
        spline = curvy->ActualSpline();
        ASSERT_NE(spline, nullptr);
    }
    void TearDown() override {
        ProfileManager::ResetInstance();
        LevelEditorCurvyTest::TearDown();
    }
    // Where the control point in that slot is on screen.
    engine::Vector2 ScreenOf(int slot) const {
        const platform::SplinePoint point = spline->TrackSpline()->PointAt(slot);
        // Goes through the picker's own world position for the point, so that the test and the
        // picker agree on where a point is.
        const Vector3 s =
            curvy->myCamera.Get()->WorldToScreenPoint(LevelEditorCurvyPointPicker::WorldPositionOf(*spline, point));
        return {s.x, s.y};
    }
    // The click is scheduled for the next frame, and three frames are run so that the pick and the
    // marker are done when this returns.
    void ClickAt(engine::Vector2 pixels) {
        run.Script().ClickAtFrame(engine::Time::FrameCount() + 1, pixels);
        run.RunFrames(3);
    }
    // Gives -1 when nothing is selected, the value the case table uses for a miss.
    int SelectedSlot() const { return spline->TrackSpline()->SlotOf(curvy->selectedSegment); }
    // A marker that does not exist counts as not shown, the same as an inactive one.
    bool MarkerShown() const {
        const engine::LineRenderer* marker = picker->Marker();
        return marker != nullptr && marker->gameObject()->ActiveInHierarchy();
    }

    // Scripted clicks are played by this runner, so these tests advance frames through it. It
    // refers to the inherited `world`, which is constructed before it.
    engine::HeadlessRunner run{world, kFrame};
    LevelEditorCurvyPointPicker* picker = nullptr;
    GameSpline* spline = nullptr;
};

TEST_F(CurvyPointPickTest, AClickNearAPointSelectsItAndAFarOneClearsTheSelection) {
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    ASSERT_NE(input, nullptr);
    // Another view must have the focus at first, or the next click would not show that focusing
    // and picking happen together.
    ASSERT_NE(input->GetSelectedModule(), SelectedModule::Curvy);
    // The click that gives the spline view the focus picks too.
    ClickAt(ScreenOf(0) + engine::Vector2{6.0f, -5.0f});
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Curvy);
    EXPECT_EQ(SelectedSlot(), 0);
    ASSERT_TRUE(MarkerShown());
    // The middle between the marker's first two positions must fall on the control point, within
    // half a pixel on screen.
    const engine::Vector3 marked = curvy->myCamera.Get()->WorldToScreenPoint(
        (picker->Marker()->Positions()[0] + picker->Marker()->Positions()[1]) * 0.5f);
    EXPECT_NEAR(marked.x, ScreenOf(0).x, 0.5f);
    EXPECT_NEAR(marked.y, ScreenOf(0).y, 0.5f);

    // The inserted point comes after the selected one, midway to the next.
    log.Clear();
    Act(Action::AddCurvyNextControlPoint);
    EXPECT_FALSE(log.Contains("Empty selected"));
    // Between x = 0 and x = 8 the new point goes to 4.
    EXPECT_EQ(Points(spline), (std::vector<Vector3>{{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}));
    EXPECT_EQ(SelectedSlot(), 0) << "the selection stays on its point";

    struct Case {
        int slot;
        engine::Vector2 offset;
        int selected;  // -1: none
    };
    // The radius lies between 11 and 13 pixels by these rows. Both misses follow a row that
    // selects a point, so they show that a far click clears the selection and does not merely fail
    // to make one.
    const Case cases[] = {
        {2, {-3.0f, 2.0f}, 2},   // near: the nearest point
        {1, {0.0f, 11.0f}, 1},   // just inside the pick radius
        {1, {13.0f, 0.0f}, -1},  // just outside it
        {2, {0.0f, 0.0f}, 2},   {0, {-40.0f, 30.0f}, -1},
    };
    for (const Case& c : cases) {
        // The screen position is worked out anew for each row, and the offset is in pixels.
        ClickAt(ScreenOf(c.slot) + c.offset);
        EXPECT_EQ(SelectedSlot(), c.selected) << "slot " << c.slot << " + (" << c.offset.x << ", " << c.offset.y << ")";
        EXPECT_EQ(MarkerShown(), c.selected >= 0) << c.slot;
    }
}

TEST_F(CurvyPointPickTest, DeletingTheSelectedPointOrChangingLayerOrSplineDropsTheSelection) {
    Act(Action::AddCurvyNextControlPoint);  // nothing selected: nothing inserted
    EXPECT_EQ(Points(spline).size(), 2u);
    // Called on the spline directly, because the action above needs a selection. It adds a third
    // point after the first one.
    spline->AddNextControlPoint(spline->TrackSpline()->PointAt(0), curvy->GetLastPosition());
    ASSERT_EQ(Points(spline).size(), 3u);

    ClickAt(ScreenOf(1));
    ASSERT_EQ(SelectedSlot(), 1);
    // Slot 1 is the middle one of three points, so the two ends remain.
    Act(Action::DeleteCurvySelectedPoint);
    EXPECT_EQ(Points(spline), (std::vector<Vector3>{{0, 0, 0}, {8, 0, 0}}));
    EXPECT_FALSE(curvy->selectedSegment);
    // The selection is cleared at once, but the marker is checked only after the picker has had a
    // frame.
    run.RunFrames(1);
    EXPECT_FALSE(MarkerShown());
    // A second delete has nothing to act on.
    Act(Action::DeleteCurvySelectedPoint);
    EXPECT_EQ(Points(spline).size(), 2u);

    // With two points left, slot 1 is the end at x = 8.
    ClickAt(ScreenOf(1));
    ASSERT_EQ(SelectedSlot(), 1);
    editor->NextLayer();
    run.RunFrames(6);
    EXPECT_FALSE(curvy->selectedSegment) << "another layer";
    editor->PreviousLayer();
    run.RunFrames(6);
    // Coming back to layer 0 finds the same spline object, so the pointer held by the fixture is
    // still good and only the selection was lost.
    ASSERT_EQ(curvy->ActualSpline(), spline);

    ClickAt(ScreenOf(0));
    ASSERT_EQ(SelectedSlot(), 0);
    // Replacing the spline must also drop a selection that refers to a point of the old one.
    Act(Action::CreateCurvy);
    EXPECT_FALSE(curvy->selectedSegment) << "the layer's spline was replaced";
    // ScreenOf and SelectedSlot read this member, so it has to follow the replacement.
    spline = curvy->ActualSpline();

    ClickAt(ScreenOf(0));
    ASSERT_EQ(SelectedSlot(), 0);
    Run(editor, editor->LoadLevel("lab"));
    // Reads the selection itself and not SelectedSlot(), which would go through the spline pointer
    // taken before the load.
    EXPECT_FALSE(curvy->selectedSegment) << "a level was loaded";
    run.RunFrames(1);
    EXPECT_FALSE(MarkerShown());
}

}  // namespace

}  // namespace tilehop
