/*
 * Exercises a spline's whole life: loading a template, instantiating it, editing its control
 * points, describing it as data and saving it. GameSpline makes the edits while the platform's
 * SplineComponent holds the curve, so most checks read the curve and not the GameSpline. Edits
 * made through GameSpline refresh the curve at once, whereas a fresh copy and the bake routine
 * need frames, which the tests step by hand. The fixture's world owns the objects and runs the
 * routines. Descriptions go through JSON and come back, either into an existing spline or through
 * the loader.
 */
#include "gameplay/level/GameSpline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "gameplay/level/GameSplineData.h"
#include "gameplay/level/GameSplineFile.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/GamesSplineLoader.h"
#include "platform/spline/SplineComponent.h"

namespace tilehop {

namespace {

using engine::Vector3;
using platform::SplinePoint;

// Absolute tolerance for lengths and coordinates, which come out of float arithmetic along the
// curve.
constexpr float kEps = 1e-4f;

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
    EXPECT_NEAR(actual.z, expected.z, kEps) << what;
}

// World and log are new for each test, so a test may check that nothing was logged at all. The
// paths and debug switches are shared by the process and are set back instead.
class GameSplineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();  // the packaged assets
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override { Varel::DebugMode::ResetForTests(); }

    // An active object with the package's spline and a GameSpline, points along +x.
    GameSpline* MakeSpline(const std::vector<float>& xs) {
        engine::GameObject* go = world.CreateGameObject("spline");
        // The curve's component goes on before the GameSpline that works on it. The points are
        // then added through GameSpline, so the curve is up to date without a frame.
        go->AddComponent<platform::SplineComponent>();
        GameSpline* s = go->AddComponent<GameSpline>();
        for (float x : xs) s->AddLastControlPoint({x, 0, 0});
        return s;
    }
    static std::vector<Vector3> Positions(GameSpline* s) {
        std::vector<Vector3> out;
        // Reads the curve slot by slot, so the result shows what the package holds after an edit,
        // in track order.
        const platform::Spline& c = s->TrackSpline()->GetSpline();
        for (int i = 0; i < c.ControlPointCount(); ++i) out.push_back(c.GetPosition(i));
        return out;
    }
    static std::vector<float> Xs(GameSpline* s) {
        std::vector<float> out;
        for (const Vector3& p : Positions(s)) out.push_back(p.x);
        return out;
    }
    // Steps the world by a sixtieth of a second. Both the package's recomputing and the waiting
    // routines move on only through this.
    void Frame() { world.Step(1.0 / 60); }
    void RunFrames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    engine::World world;
    engine::LogCapture log;
};

TEST_F(GameSplineTest, StraightTemplateGivesPointsAndTangentsAlongX) {
    GameSpline* prefab = GameSplineTemplates::Load("Straight");
    ASSERT_NE(prefab, nullptr);
    EXPECT_TRUE(prefab->gameObject()->IsTemplate());
    EXPECT_EQ(GameSplineTemplates::Load("Straight"), prefab) << "a loaded template is kept";

    // The view's way: instantiate, Initialize without data, wait until initialised.
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject());
    GameSpline* spline = copy->GetComponent<GameSpline>();
    ASSERT_NE(spline, nullptr);
    ASSERT_NE(spline->TrackSpline(), nullptr);
    spline->Initialize(nullptr);
    EXPECT_FALSE(spline->TrackSpline()->IsInitialized()) << "a new copy waits for the package";
    // The package recomputes during this frame; until then the copy has no curve to measure.
    Frame();
    ASSERT_TRUE(spline->TrackSpline()->IsInitialized());

    const platform::Spline& curve = spline->TrackSpline()->GetSpline();
    EXPECT_NEAR(curve.Length(), 200.0f, kEps);
    // The line starts at the origin and runs along x, so the point at distance 44.25 must be
    // (44.25, 0, 0). The fractional values fall between whole units, where a curve that is
    // measured unevenly would drift.
    for (float d : {0.0f, 0.5f, 1.0f, 7.0f, 44.25f, 99.0f, 150.5f, 199.0f}) {
        ExpectNear(curve.GetPointAtDistance(d), {d, 0, 0}, "point at " + std::to_string(d));
        ExpectNear(curve.GetTangentAtDistance(d), {1, 0, 0}, "tangent at " + std::to_string(d));
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(GameSplineTest, CurvedTemplatesLoadAndStartAlongX) {
    for (const char* name : {"CurveLeft", "S_Curve"}) {
        GameSpline* prefab = GameSplineTemplates::Load(name);
        ASSERT_NE(prefab, nullptr) << name;
        GameSpline* spline = engine::Instantiate(*prefab->gameObject())->GetComponent<GameSpline>();
        // Without this frame the new copy would not be initialised and its length could not be
        // relied on.
        Frame();
        const platform::Spline& curve = spline->TrackSpline()->GetSpline();
        EXPECT_GT(curve.Length(), 150.0f) << name;
        ExpectNear(curve.GetPointAtDistance(0), {0, 0, 0}, name);
        ExpectNear(curve.GetTangentAtDistance(0), {1, 0, 0}, name);
        // Left is towards +z for a track that sets out along +x, and halfway along the bend must
        // be more than 10 units that way.
        EXPECT_GT(curve.GetPointAtDistance(curve.Length() * 0.5f).z, 10.0f) << name << " bends to the left";
    }
}

TEST_F(GameSplineTest, BadTemplateNamesAreRefusedAsMissing) {
    for (const char* name :
         {"", "../Splines/Straight", "/Straight", "Straight/../Straight", "Sub\\Straight", "NoSuchSpline"}) {
        // A capture for each name, so that an error logged for one bad name cannot stand in for
        // the next. "Straight/../Straight" would lead to a real template, so it must be refused
        // for its form and not because a file is missing.
        engine::LogCapture one;
        EXPECT_EQ(GameSplineTemplates::Load(name), nullptr) << name;
        EXPECT_FALSE(GameSplineTemplates::Exists(name)) << name;
        bool error = false;
        for (const auto& e : one.Entries()) error = error || e.severity == engine::LogSeverity::Error;
        EXPECT_TRUE(error) << "no error logged for \"" << name << "\"";
    }
    EXPECT_TRUE(GameSplineTemplates::Exists("Straight"));
}

TEST_F(GameSplineTest, AddLastAndSetPositionRefreshAtOnce) {
    GameSpline* s = MakeSpline({});
    SplinePoint a = s->AddLastControlPoint({0, 0, 0});
    SplinePoint b = s->AddLastControlPoint({10, 0, 0});
    // A SplinePoint stands for a point object, a slot for its place in the track, and SlotOf links
    // the two.
    EXPECT_EQ(s->TrackSpline()->SlotOf(a), 0);
    EXPECT_EQ(s->TrackSpline()->SlotOf(b), 1);
    EXPECT_EQ(s->GetLastSegment(), b);
    EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 10.0f, kEps) << "refreshed without a frame";

    s->SetLastControlPointPosition({30, 0, 0});
    ExpectNear(s->GetLastControlPointPosition(), {30, 0, 0}, "last");
    ExpectNear(s->GetCurvySplineLastSegmentPosition(), {30, 0, 0}, "last, as the editor asks for it");
    EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 30.0f, kEps);
    // The first point moves to -10 while the last stays at 30, which makes 40.
    s->SetControlPointPositionWihtIndex(0, {-10, 0, 0});
    EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 40.0f, kEps);

    s->SetControlPointPositionWihtIndex(5, {1, 1, 1});  // no such slot: logged, nothing moves
    EXPECT_TRUE(log.Contains("no control point in slot 5"));
    EXPECT_EQ(Xs(s), (std::vector<float>{-10, 30}));
}

TEST_F(GameSplineTest, AddNextInsertsMidwayByDistance) {
    GameSpline* s = MakeSpline({0, 10, 20});
    SplinePoint second = s->TrackSpline()->PointAt(1);
    SplinePoint third = s->TrackSpline()->PointAt(2);
    // Point 0 is selected, so the new position lies midway to the next point, at 5, and the 99
    // passed in is not used. The slots then read 0, 5, 10, 20: the second point object moves from
    // 10 to 5 and the third from 20 to 10.
    SplinePoint got = s->AddNextControlPoint(s->TrackSpline()->PointAt(0), {99, 0, 0});
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 5, 10, 20}));
    EXPECT_EQ(s->TrackSpline()->SlotOf(got), 1);
    // Positions move along the slots: the point object in slot 1 is the former second one.
    EXPECT_EQ(got, second);
    EXPECT_EQ(s->TrackSpline()->SlotOf(third), 2);
}

TEST_F(GameSplineTest, AddNextWithoutUsableSelectionAppends) {
    struct Case {
        const char* what;
        int selectedSlot;  // -1: none
    };
    // With the last point selected there is no next one to go midway to, and without a selection
    // there is no start. Both cases fall back to appending at the given position, 35.
    for (const Case& c : {Case{"last selected", 2}, Case{"no selection", -1}}) {
        GameSpline* s = MakeSpline({0, 10, 20});
        // A default-made SplinePoint stands for no selection.
        SplinePoint selected = c.selectedSlot >= 0 ? s->TrackSpline()->PointAt(c.selectedSlot) : SplinePoint{};
        SplinePoint got = s->AddNextControlPoint(selected, {35, 0, 0});
        EXPECT_EQ(Xs(s), (std::vector<float>{0, 10, 20, 35})) << c.what;
        EXPECT_EQ(s->TrackSpline()->SlotOf(got), 3) << c.what;
        EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 35.0f, kEps) << c.what;
    }
}

TEST_F(GameSplineTest, AddFirstKeepsTheShapeWithOneMorePointAtTheStart) {
    for (auto kind : {platform::SplineInterpolation::Linear, platform::SplineInterpolation::CatmullRom}) {
        GameSpline* s = MakeSpline({0, 10, 20});
        s->TrackSpline()->GetSpline().SetInterpolation(kind);
        // The interpolation is set directly on the curve, past GameSpline, so the refresh has to
        // be asked for.
        s->TrackSpline()->Refresh();
        SplinePoint oldFirst = s->TrackSpline()->PointAt(0);
        SplinePoint first = s->AddFirstControlPoint();
        // The first position is doubled and the others move up one slot, so 0, 10, 20 becomes 0,
        // 0, 10, 20. Slot 0 keeps its point object.
        EXPECT_EQ(Xs(s), (std::vector<float>{0, 0, 10, 20}));
        EXPECT_EQ(first, oldFirst) << "the point in slot 0";
        EXPECT_EQ(s->TrackSpline()->SlotOf(first), 0);
        // Two points in the same place add no length to straight segments, so the length stays 20.
        // It is not checked for CatmullRom.
        if (kind == platform::SplineInterpolation::Linear) {
            EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 20.0f, kEps);
        }
    }
}

TEST_F(GameSplineTest, DeleteRemovesThePointAndDeleteLastRefreshes) {
    GameSpline* s = MakeSpline({0, 10, 20, 30});
    SplinePoint second = s->TrackSpline()->PointAt(1);
    s->DeleteControlPoint(second);
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 20, 30}));
    // A deleted point has no slot, and SlotOf answers -1 for it.
    EXPECT_EQ(s->TrackSpline()->SlotOf(second), -1);
    s->DeleteControlPoint(second);  // gone already: a warning, nothing else
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 20, 30}));

    s->DeleteLastControlPoint();
    EXPECT_EQ(Xs(s), (std::vector<float>{0, 20}));
    EXPECT_NEAR(s->TrackSpline()->GetSpline().Length(), 20.0f, kEps);
    // Two points are left, so the first two calls empty the spline and the third runs on an empty
    // one.
    s->DeleteLastControlPoint();
    s->DeleteLastControlPoint();
    s->DeleteLastControlPoint();  // nothing left to delete
    EXPECT_EQ(s->TrackSpline()->ControlPointCount(), 0);
    // An empty spline answers with the origin and with a point that tests false, so callers need
    // not check the count first.
    ExpectNear(s->GetLastControlPointPosition(), {0, 0, 0}, "empty spline");
    EXPECT_FALSE(s->GetLastSegment());
}

TEST_F(GameSplineTest, InitializeReplacesThePointsByTheDescription) {
    // Six points against the four of the description, so points left over from before would show
    // up in the count.
    GameSpline* s = MakeSpline({0, 1, 2, 3, 4, 5});
    s->ChangeEditorFunctions(true);
    std::vector<ControlPoint> points;
    for (int i = 0; i < 4; ++i) {
        float f = static_cast<float>(i);
        // Point 2, for example, gets position (20, 2, -2), scale (3, 2, 3), a turn of 60 about y
        // and automatic handles, as do the even ones. The odd ones keep their own handles.
        points.emplace_back(Vector3{f * 10, f, -f}, Vector3{1 + f, 2, 3}, engine::Quaternion::Euler(0, 30 * f, 0),
                            Vector3{-1, 0, f}, Vector3{1, 0, -f}, i % 2 == 0);
    }
    // Linear and EveryFrame differ from what the spline already has, so the checks further down
    // can tell whether Initialize took them over.
    GameSplineData data(points, platform::SplineInterpolation::Linear, platform::SplineUpdateMethod::EveryFrame);
    s->Initialize(&data);
    EXPECT_FALSE(s->IsEditor());

    const platform::Spline& curve = s->TrackSpline()->GetSpline();
    ASSERT_EQ(curve.ControlPointCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const platform::SplineControlPoint& c = curve.GetControlPoint(i);
        const ControlPoint& want = points[static_cast<size_t>(i)];
        EXPECT_EQ(c.position, want.position) << i;
        EXPECT_EQ(c.localScale, want.localScale) << i;
        // Compared by angle, because rounding can change the components slightly while the
        // rotation stays the same.
        EXPECT_NEAR(engine::Quaternion::Angle(c.rotation, want.rotation), 0.0f, 0.01f) << i;
        EXPECT_EQ(c.autoHandles, want.autoHandles) << i;
        if (!want.autoHandles) {  // automatic handles follow the neighbours
            EXPECT_EQ(c.handleIn, want.handleIn) << i;
            EXPECT_EQ(c.handleOut, want.handleOut) << i;
        }
    }
    // The template's own settings stay.
    EXPECT_EQ(curve.Interpolation(), platform::SplineInterpolation::CatmullRom);
    // The reference taken after the first Initialize is used again below; replacing the points
    // does not replace the curve object.
    EXPECT_EQ(curve.UpdateMethod(), platform::SplineUpdateMethod::AfterFrame);

    // Without data nothing changes but the editor switch.
    s->ChangeEditorFunctions(true);
    s->Initialize(nullptr);
    EXPECT_FALSE(s->IsEditor());
    EXPECT_EQ(curve.ControlPointCount(), 4);
}

TEST_F(GameSplineTest, DescriptionRoundTripsThroughJsonAndTheLoader) {
    GameSpline* source = MakeSpline({0, 10});
    // The third point lies off the x axis, so a lost or swapped coordinate would be noticed.
    source->AddLastControlPoint({20, 0, 5});
    auto data = source->ToGameSplineData();
    ASSERT_EQ(data->controlPoints.size(), 3u);
    std::vector<std::string> errors;
    auto back = GameSplineData::FromJson(data->ToJson(), errors);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(back->controlPoints, data->controlPoints);
    EXPECT_EQ(back->interpolation, data->interpolation);
    EXPECT_EQ(back->updateMethod, data->updateMethod);

    engine::GameObject* holder = world.CreateGameObject("loader");
    auto* loader = holder->AddComponent<GamesSplineLoader>();
    // Without a template to copy the loader gives null, even though the description is complete.
    EXPECT_EQ(loader->InstantiateGameSpline(back.get()), nullptr) << "no template set";
    loader->gameSplinePrefab = GameSplineTemplates::Load("Straight");
    GameSpline* built = loader->InstantiateGameSpline(back.get());
    ASSERT_NE(built, nullptr);
    EXPECT_NE(built->gameObject(), loader->gameSplinePrefab->gameObject());
    EXPECT_EQ(Positions(built), Positions(source));
    // The loader fills a copy with three points, and the kept template must still have its own
    // five for the next caller.
    EXPECT_EQ(GameSplineTemplates::Load("Straight")->TrackSpline()->ControlPointCount(), 5)
        << "the template is not changed";
}

TEST_F(GameSplineTest, DescriptionReaderSkipsBadValues) {
    using Json = GameSplineData::Json;
    std::vector<std::string> errors;
    // The interpolation is given as a number and the update method as an unknown word, which falls
    // back to AfterFrame. The first position lacks y and the second is no object at all; both
    // points are still kept, with zeros where nothing could be read.
    auto data = GameSplineData::FromJson(Json::parse(R"({"interpolation": 0, "updateMethod": "Sometimes",
                       "controlPoints": [{"position": {"x": 1, "z": 2}}, {"position": "far", "autoHandles": 1}]})"),
                                         errors);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->interpolation, platform::SplineInterpolation::Linear);
    EXPECT_EQ(data->updateMethod, platform::SplineUpdateMethod::AfterFrame);
    ASSERT_EQ(data->controlPoints.size(), 2u);
    EXPECT_EQ(data->controlPoints[0].position, (Vector3{1, 0, 2}));
    EXPECT_EQ(data->controlPoints[1].position, (Vector3{0, 0, 0}));
    EXPECT_TRUE(data->controlPoints[1].autoHandles);
    // Reading goes on after a bad value, so the errors add up instead of stopping at the first.
    EXPECT_EQ(errors.size(), 3u);
    // Numbers beyond the float range once read as infinite: the point keeps its default.
    errors.clear();
    // 1e39 fits a double but not a float, whose largest value is about 3.4e38, so parsing succeeds
    // and the range has to be checked when narrowing. One bad component drops the whole rotation,
    // although its w was fine.
    data = GameSplineData::FromJson(Json::parse(R"({"controlPoints": [{"position": {"x": 1e39},
                       "rotation": {"x": 8.8e86, "w": 1}}]})"),
                                    errors);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->controlPoints.at(0).position, (Vector3{0, 0, 0}));
    EXPECT_EQ(data->controlPoints.at(0).rotation, engine::Quaternion::Identity());
    EXPECT_EQ(errors.size(), 2u);
    // When the outer shape is wrong there is nothing to fall back on, so the answer is null and
    // not a description with defaults.
    EXPECT_EQ(GameSplineData::FromJson(Json::array(), errors), nullptr);
    EXPECT_EQ(GameSplineData::FromJson(Json::parse(R"({"controlPoints": 3})"), errors), nullptr);
}

TEST_F(GameSplineTest, RefreshAndBakeWaitsForTheSplineThenTakesTwoFrames) {
    engine::GameObject* go = world.CreateGameObject("spline");
    auto* component = go->AddComponent<platform::SplineComponent>();
    GameSpline* s = go->AddComponent<GameSpline>();
    platform::Spline& curve = component->GetSpline();
    // Appended to the curve itself, because adding through GameSpline would refresh at once and
    // leave nothing to wait for.
    curve.Append(platform::SplineControlPoint({0, 0, 0}));
    curve.Append(platform::SplineControlPoint({10, 0, 0}));
    component->SetEnabled(false);  // the package does not recompute: stays uninitialised
    ASSERT_FALSE(component->IsInitialized());

    engine::RoutineHandle h = s->StartCoroutine(s->RefreshAndBakeOrientation());
    // The routine must only wait while the component is off; the rotation staying at identity
    // shows that it has not baked.
    RunFrames(3);
    EXPECT_FALSE(component->IsInitialized());
    EXPECT_EQ(curve.GetControlPoint(0).rotation, engine::Quaternion::Identity());

    component->SetEnabled(true);
    Frame();  // the package recomputes late in this frame
    ASSERT_TRUE(component->IsInitialized());
    Frame();  // the routine sees it, refreshes and waits
    EXPECT_EQ(curve.GetControlPoint(0).rotation, engine::Quaternion::Identity());
    Frame();  // bakes, waits
    // Both points lie along x, so the baked rotation must turn forward onto +x.
    ExpectNear(curve.GetControlPoint(0).rotation * Vector3::Forward(), {1, 0, 0}, "baked forward");
    // The bake is done but the routine still waits one more frame before it ends.
    EXPECT_TRUE(world.Routines().IsRunning(h));
    Frame();
    EXPECT_FALSE(world.Routines().IsRunning(h));
}

TEST_F(GameSplineTest, OffsetMakesAnAssistantSplineBesideAndBeyondTheMainOne) {
    struct Case {
        float first, last;
        float wantFirst, wantLast;
    };
    // The first end's 0.5 and 0 both become -1, and the last end's 0.5 becomes 1, while -3, 2 and
    // -4 are taken as given. With -4 the last point lands at 20 - 4 = 16, back between the others.
    for (const Case& c : {Case{0.5f, 0.5f, -1, 1}, Case{-3, 2, -3, 2}, Case{0, -4, -1, -4}}) {
        GameSpline* s = MakeSpline({0, 10, 20});
        engine::RoutineHandle h =
            s->StartCoroutine(s->OffsetControlPointsListWihtTangent(2.0f, c.first, c.last, {0, 1, 0}));
        // At most 40 frames, so a routine that never ends fails the assert below instead of
        // hanging the test.
        for (int i = 0; i < 40 && world.Routines().IsRunning(h); ++i) Frame();
        ASSERT_FALSE(world.Routines().IsRunning(h));

        std::vector<Vector3> p = Positions(s);
        // The three points move up by 2 along the given direction, and one point is added at
        // either end, which makes five.
        ASSERT_EQ(p.size(), 5u);
        const std::string what = "ends " + std::to_string(c.first) + ", " + std::to_string(c.last);
        ExpectNear(p[0], {c.wantFirst, 2, 0}, what + ": first");
        ExpectNear(p[1], {0, 2, 0}, what + ": second");
        ExpectNear(p[2], {10, 2, 0}, what);
        ExpectNear(p[3], {20, 2, 0}, what);
        ExpectNear(p[4], {20 + c.wantLast, 2, 0}, what + ": last");
    }
}

TEST_F(GameSplineTest, SaveWritesTheSplineFileOfItsNameAndSwitchesTheSplineOn) {
    testutil::TempDir store;
    // Saves go into a temporary folder, so the test does not write among the packaged assets.
    FileManager::SetResourcesRoot(store.Path());
    GameSpline* s = MakeSpline({0, 10});
    s->SetSplineName("Mine");
    // Switched off beforehand, so that the check after saving proves Save switches it on.
    s->TrackSpline()->SetEnabled(false);
    EXPECT_TRUE(s->Save());
    EXPECT_TRUE(s->TrackSpline()->Enabled());
    std::shared_ptr<GameSplineData> saved = GameSplineFile::Load("Mine");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->ToJson(), s->ToGameSplineData()->ToJson());
    s->SetSplineName("");
    EXPECT_FALSE(s->Save()) << "a spline without a name has no file";
    // The line-drawing slot is made on first use and lists the spline's own curve.
    ASSERT_NE(s->GLSlotData(), nullptr);
    EXPECT_EQ(s->GLSlotData()->spline.Get(), s->TrackSpline());
    // The store leaves the temporary folder before that folder is deleted at the end of the test.
    FileManager::SetResourcesRoot("");
}

}  // namespace

// Stands outside the fixture, since only static functions are called and no world is needed.
TEST(GameSplineDataEnvironment, SerializeAndDeserializeTheEnvironmentRecord) {
    LevelEnvironmentData doc(ThemeId::Office);
    doc.environmentItemDataList->push_back(EnvironmentItemData("Environment/Lamp", engine::Vector3(1.0f, 0.0f, 2.5f),
                                                               engine::Vector3(1, 1, 1), 0.0f, engine::Quaternion()));
    const std::string text = GameSplineData::Serialize(doc);
    EXPECT_EQ(text.find('\n'), std::string::npos);  // compact
    auto back = GameSplineData::Deserialize(text);
    ASSERT_TRUE(back.has_value());
    // Writing the record that was read must give the same text, which compares the fields that are
    // written without needing an equality on the record.
    EXPECT_EQ(GameSplineData::Serialize(*back), text);
    engine::LogCapture log;
    // Broken text gives an empty optional; no exception may reach the caller.
    EXPECT_FALSE(GameSplineData::Deserialize("{not json").has_value());
}

}  // namespace tilehop
