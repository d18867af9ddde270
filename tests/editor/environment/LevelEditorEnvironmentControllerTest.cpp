// The environment generator in the editor scene: the walk along an assistant spline, the
// template draw, the spacing tests, the refusals and the environment file it saves and loads.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "editor/environment/LevelEditorEnvironmentConfig.h"
#include "editor/environment/LevelEditorEnvironmentController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "engine/math/Random.h"
#include "platform/spline/SplineComponent.h"
#include "tests/editor/LevelEditorTestFixture.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {
namespace {

using engine::Vector2;
using engine::Vector3;
using Config = LevelEditorEnvironmentConfig;
using Controller = LevelEditorEnvironmentController;
using Row = Config::EnvironmentSplineData;
using Choice = Config::EnvironmentPrefabData;

// These paths also serve as template identities: the draw compares a choice's path with the last
// one generated. The spacing numbers in the tests below hold only while all three templates have
// radius 1.
constexpr const char* kCrate = "Environment/Laboratory/Crate";
constexpr const char* kTank = "Environment/Laboratory/Tank";
constexpr const char* kPipe = "Environment/Laboratory/Pipe";

// The scale pair is a minimum and a maximum, so the default {1, 1} leaves the random size no room
// to vary.
Choice MakeChoice(const char* path, float weight = 1.0f, Vector2 scale = {1.0f, 1.0f}) {
    Choice c;
    c.environmentPrefab = path;
    c.weight = weight;
    c.environmentPrefabMinMaxScaleMultiplier = scale;
    return c;
}

// One row of fixed sizes: radius 1 templates, scale 1, a gap of 2.1, no offsets or turns.
Row FixedRow(std::vector<Choice> choices) {
    // Equal minimum and maximum make every random distance come out as 2.1, which leaves the
    // template choice as the varying part. Two neighbours then need 1 + 1 + 2.1 = 4.1 units
    // between their centres.
    Row row;
    row.checkConflictWithExistsEnvironmentElements = true;
    row.checkConflictWithGamePlatforms = true;
    row.overrideEnvironmentDistance = true;
    row.environmentDistanceMinMax = {2.1f, 2.1f};
    row.environmentPrefabDataList = std::move(choices);
    return row;
}

// Tests fill the configuration with Configure, hand over splines with UseSplines, drive a
// controller routine with RunToEnd and then read the result through Records. Configure and
// UseSplines replace what was there, so a test can call them again for each case of a loop.
class EnvironmentGeneratorTest : public LevelEditorTest {
  protected:
    // The base set-up comes first because the scene needs its folders and registered components.
    // The random seed is fixed before the scene opens, so the draws repeat from run to run. The
    // instances are fetched only once the scene has started, and a failed assertion here makes
    // gtest skip the test body.
    void SetUp() override {
        LevelEditorTest::SetUp();
        engine::Random::InitState(7);
        editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        config = Config::Instance();
        controller = Controller::Instance();
        manager = EnvironmentManager::Instance();
        ASSERT_NE(config, nullptr);
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    // The theme of the open level (Laboratory) gets exactly these rows.
    void Configure(std::vector<Row> rows, ThemeId theme = ThemeId::Laboratory) {
        Config::ThemeData themeData;
        themeData.theme = theme;
        themeData.defaultEnvironmentDistanceMinMax = {2.1f, 2.1f};
        themeData.splineDataList = std::move(rows);
        // The whole table is replaced, so any theme other than the given one ends up without
        // configuration. The dictionary has to be rebuilt afterwards, since it was made from the
        // previous list.
        config->themeDataList = {themeData};
        config->BuildThemeDataDictionary();
    }

    // A straight spline from `from` to `to`, its point at t being from + (to - from) t.
    engine::Handle<GameSpline> Straight(Vector3 from = {0, 0, 0}, Vector3 to = {40, 0, 0}) {
        engine::GameObject* go = world.CreateGameObject("Assistant");
        auto* track = go->AddComponent<platform::SplineComponent>();
        auto* spline = go->AddComponent<GameSpline>();
        track->GetSpline().Append(platform::SplineControlPoint(from));
        track->GetSpline().Append(platform::SplineControlPoint(to));
        // Refresh comes after both control points are in, so the component works from the finished
        // line. Each call adds another object to the world and nothing here removes it; UseSplines
        // merely stops referring to the older ones.
        track->Refresh();
        return engine::Handle<GameSpline>(spline);
    }

    // Layer k decorated along groups[k] (the clone of each layer is its group's first spline).
    void UseSplines(const std::vector<std::vector<engine::Handle<GameSpline>>>& groups) {
        controller->data.mainAssistantSplines.clear();
        controller->data.assistantSplinesLayers.clear();
        for (const auto& group : groups) {
            // Both lists get one entry per group, which keeps index k meaning the same layer in
            // each. An empty group still adds an empty handle, so later layers do not shift.
            controller->data.mainAssistantSplines.push_back(group.empty() ? engine::Handle<GameSpline>() : group[0]);
            controller->data.assistantSplinesLayers.push_back(Controller::Splines{group});
        }
    }

    // Unlike the base fixture's Run, this starts the routine on the environment controller and
    // allows 240 frames, 4 seconds of game time. The world is stepped as a whole, so other running
    // routines advance too. The assertion leaves only this helper, not the calling test.
    void RunToEnd(engine::Routine routine) {
        engine::RoutineHandle h = controller->StartCoroutine(std::move(routine));
        for (int i = 0; i < 240 && world.Routines().IsRunning(h); ++i) world.Step(kFrame);
        ASSERT_FALSE(world.Routines().IsRunning(h)) << "the routine did not end";
    }

    // Gives an empty list when the controller holds none, so callers can ask for the size without
    // a check. Otherwise the reference is to the controller's live data; take a copy to compare
    // across another generation or load.
    const std::vector<EnvironmentItemData>& Records() const {
        static const std::vector<EnvironmentItemData> none;
        const auto& list = controller->data.levelEnvironmentData.environmentItemDataList;
        return list ? *list : none;
    }

    LevelEditorController* editor = nullptr;
    Config* config = nullptr;
    Controller* controller = nullptr;
    EnvironmentManager* manager = nullptr;
};

TEST_F(EnvironmentGeneratorTest, TwoTemplatesAlongAFortyUnitSplineGiveTenItemsEveryFourPointFour) {
    Configure({FixedRow({MakeChoice(kCrate), MakeChoice(kTank)})});
    const auto spline = Straight();
    UseSplines({{spline}});
    RunToEnd(controller->GenerateEnvironment());

    const auto& records = Records();
    ASSERT_EQ(records.size(), 10u);
    for (size_t k = 0; k < records.size(); ++k) {
        EXPECT_NEAR(records[k].position.x, 0.4f + 4.4f * static_cast<float>(k), 1e-3f) << k;
        EXPECT_NEAR(records[k].position.z, 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(records[k].scaleMultiplier, 1.0f);
        // Two successive items of a row never share a template (the first two may).
        if (k >= 2) {
            EXPECT_NE(records[k].environmentType, records[k - 1].environmentType) << k;
        }
    }
    EXPECT_EQ(manager->EnvironmentItems().size(), 10u);

    // The last sample (t = 1.0099994) lands on the spline's end, on top of the tenth item.
    float t = 0.0f;
    // Repeated float addition is used on purpose: it reproduces the rounding of a running sum,
    // which a single multiplication by 101 need not give.
    for (int i = 0; i < 101; ++i) t += Controller::kStep;
    EXPECT_GT(t, 1.0f);
    const Vector3 last = spline->TrackSpline()->GetSpline().GetPointAtRelative(t);
    Controller::Candidate candidate{
        &config->GetThemeData(ThemeId::Laboratory)->splineDataList[0].environmentPrefabDataList[0], 2.1f, 1.0f};
    // The tenth item already stands at x = 40, so the distance is 0 where 4.1 is needed. This is
    // why a sample past t = 1 adds no eleventh item.
    EXPECT_FALSE(controller->ValidPosition(false, config->GetThemeData(ThemeId::Laboratory)->splineDataList[0],
                                           candidate, last, 0));
}

// The draw ends whatever the list holds; what is placed follows the rules that can be kept.
TEST_F(EnvironmentGeneratorTest, TemplateDrawEndsForEveryList) {
    struct Case {
        const char* what;
        std::vector<Choice> choices;
        size_t items;
    };
    const std::vector<Case> cases = {
        {"one entry: the first two items may repeat it, then no entry is acceptable", {MakeChoice(kCrate)}, 2},
        {"an empty list places nothing", {}, 0},
        {"weights below every draw place nothing", {MakeChoice(kCrate, -1.0f), MakeChoice(kTank, -1.0f)}, 0},
        {"three entries alternate along the whole row", {MakeChoice(kCrate), MakeChoice(kTank), MakeChoice(kPipe)}, 10},
    };
    // The expected counts are per case, not running totals: a generation starts from an empty set
    // of records instead of adding to those of the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Configure({FixedRow(c.choices)});
        UseSplines({{Straight()}});
        RunToEnd(controller->GenerateEnvironment());
        EXPECT_EQ(Records().size(), c.items);
    }

    // After 64 unlucky draws the list is still searched in order: with the previous template
    // remembered, the other entry is taken.
    const std::vector<Choice> two = {MakeChoice(kCrate), MakeChoice(kTank)};
    for (int i = 0; i < 20; ++i) {
        // The remembered template is set again before each draw so that every round starts from
        // the same state, with the crate excluded and only the tank acceptable.
        controller->lastGeneratedPrefabDataType = kCrate;
        const Choice* chosen = controller->GetRandomPrefabData(two);
        ASSERT_NE(chosen, nullptr);
        EXPECT_EQ(chosen->environmentPrefab, kTank);
    }
    controller->lastGeneratedPrefabDataType = kCrate;
    // The only entry equals the remembered template, so neither the draws nor the ordered search
    // can accept it, and the result is null rather than an endless loop.
    EXPECT_EQ(controller->GetRandomPrefabData({MakeChoice(kCrate)}), nullptr);
}

// Items of random size keep the gap that their placed sizes ask for: the size tested is the
// size placed.
TEST_F(EnvironmentGeneratorTest, SpacingUsesThePlacedSizeOfEveryItem) {
    // The templates have radius 1, so a record's scale is also its radius. Items placed at scales
    // 1.0 and 3.0, for example, must be at least 1.0 + 3.0 + 2.1 = 6.1 apart.
    Row row = FixedRow({MakeChoice(kCrate, 1.0f, {0.5f, 2.5f}), MakeChoice(kTank, 1.0f, {0.5f, 2.5f})});
    row.defaultEnvironmentScaleMultiplier = 1.5f;
    Configure({row});
    UseSplines({{Straight({0, 0, 0}, {120, 0, 0})}});
    for (int seed = 1; seed <= 3; ++seed) {
        engine::Random::InitState(seed);
        RunToEnd(controller->GenerateEnvironment());
        const auto& records = Records();
        ASSERT_GT(records.size(), 5u);
        // Comparing list neighbours is enough because the records follow the walk along a straight
        // line, so items further apart in the list are also further apart in space.
        for (size_t k = 1; k < records.size(); ++k) {
            const float needed = records[k - 1].scaleMultiplier + records[k].scaleMultiplier + 2.1f;
            EXPECT_GE(Vector3::Distance(records[k - 1].position, records[k].position), needed - 1e-3f)
                << "seed " << seed << " item " << k;
        }
    }
}

// Tiles of the layer being decorated keep the items away, whichever layer is being edited.
TEST_F(EnvironmentGeneratorTest, PlatformsOfEveryLayerAreMeasuredFromTheLevel) {
    Configure({FixedRow({MakeChoice(kCrate), MakeChoice(kTank)})});
    LevelData* level = editor->CurrentLevelData();
    ASSERT_NE(level, nullptr);
    // The tiles go straight into the level data on layer 1 while the edited layer stays 0. A
    // conflict test that looked only at the edited layer would miss them.
    for (int32_t index = 10; index <= 14; ++index) level->CreateTile(Cell(index, 0, 1));
    ASSERT_EQ(editor->ActualLayer(), 0);
    UseSplines({{Straight()}, {Straight()}});
    RunToEnd(controller->GenerateEnvironment());

    // Record positions are stored relative to the ground height, so it is added back before they
    // are compared with the world positions of tiles.
    const float ground = manager->groundPositionY;
    size_t onLayerOne = 0;
    bool nearTiles = false;
    const auto& records = Records();
    // Both layers run along the same line, and no point of it is 4.1 units from all ten items of
    // the first layer. Getting more than ten records therefore also shows that items of one layer
    // do not block those of another.
    ASSERT_GT(records.size(), 10u);
    // The first layer's items are free of tiles; the second's keep radius + 1 from each of them.
    for (size_t k = 10; k < records.size(); ++k) {
        ++onLayerOne;
        const Vector3 world = records[k].position + Vector3{0, ground, 0};
        for (int32_t index = 10; index <= 14; ++index) {
            const Vector3 tile = editor->GetWorldCoordsForPosition(Position(index, 0, 1)).position;
            if (Vector3::Distance(world, tile) < 2.0f) nearTiles = true;
        }
    }
    EXPECT_GT(onLayerOne, 0u);
    EXPECT_FALSE(nearTiles);
    bool firstLayerCrossesTiles = false;
    // The first layer has no tiles of its own, so its items keep the regular spacing, and those at
    // x = 9.2 and 13.6 fall within the stretch where layer 1 has its tiles.
    for (size_t k = 0; k < 10; ++k) firstLayerCrossesTiles |= records[k].position.x > 9 && records[k].position.x < 15;
    EXPECT_TRUE(firstLayerCrossesTiles);
}

// The generation spreads over several frames, and this test depends on it: the first run must
// still be busy when the other two routines start. Stepping those to their end moves the first one
// on as well.
TEST_F(EnvironmentGeneratorTest, SecondGenerationOrLoadIsRefusedWhileOneRuns) {
    Configure({FixedRow({MakeChoice(kCrate), MakeChoice(kTank)})});
    UseSplines({{Straight()}});
    engine::RoutineHandle first = controller->StartCoroutine(controller->GenerateEnvironment());
    Step(2);
    ASSERT_TRUE(controller->IsBusy());
    RunToEnd(controller->GenerateEnvironment());
    RunToEnd(controller->LoadEnvironment(std::string("Environment_Level_0_1")));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the new generation is refused"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "the load of \"Environment_Level_0_1\" is refused"));
    for (int i = 0; i < 240 && world.Routines().IsRunning(first); ++i) world.Step(kFrame);
    EXPECT_FALSE(controller->IsBusy());
    // Ten rather than twenty: the refused generation neither added items nor cleared those of the
    // running one, and the refused load did not replace them.
    EXPECT_EQ(Records().size(), 10u);
    EXPECT_EQ(manager->EnvironmentItems().size(), 10u);
}

// The open level uses the Laboratory theme, so configuring only Jungle leaves it without rows. In
// the other cases each row needs a spline of its own in the layer's group: two rows with one
// spline, or one row with none, stop the generation.
TEST_F(EnvironmentGeneratorTest, MissingConfigurationOrSplinesStopWithAWarning) {
    struct Case {
        const char* what;
        ThemeId configured;
        size_t rows;
        size_t splinesPerGroup;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"theme without configuration", ThemeId::Jungle, 1, 1, "No environment configuration for the theme Laboratory"},
        {"fewer assistant splines than rows", ThemeId::Laboratory, 2, 1, "fewer assistant splines than the theme"},
        {"an empty group", ThemeId::Laboratory, 1, 0, "fewer assistant splines than the theme"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Two cases expect the same text, so without clearing the log the warning of the earlier
        // one would satisfy the later one.
        log.Clear();
        Configure(std::vector<Row>(c.rows, FixedRow({MakeChoice(kCrate), MakeChoice(kTank)})), c.configured);
        std::vector<engine::Handle<GameSpline>> group;
        for (size_t i = 0; i < c.splinesPerGroup; ++i) group.push_back(Straight());
        UseSplines({group});
        // UseSplines leaves an empty main handle for an empty group. A real spline is put in its
        // place so that the missing group splines are the only reason left for the refusal.
        if (c.splinesPerGroup == 0) controller->data.mainAssistantSplines = {Straight()};
        RunToEnd(controller->GenerateEnvironment());
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, c.warning));
        EXPECT_TRUE(Records().empty());
        // The early exits must release the busy state too, otherwise every later generation or
        // load would be refused.
        EXPECT_FALSE(controller->IsBusy());
    }
}

// With a fixed offset of 1 the three cases give z = -1, +1 and 0. The last one shows that the
// inverse switch has no effect once the x offset is turned off.
TEST_F(EnvironmentGeneratorTest, SidewaysOffsetFollowsTheTwoSwitches) {
    struct Case {
        bool inverse;
        bool xOffset;
        float z;  // a spline along +x: the item's right is -z
    };
    for (const Case& c : {Case{false, true, -1.0f}, Case{true, true, 1.0f}, Case{true, false, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << "inverse " << c.inverse << ", x offset " << c.xOffset);
        Row row = FixedRow({MakeChoice(kCrate), MakeChoice(kTank)});
        row.defaultEnvironmentPositionOffsetMinMaxXaxis = {1.0f, 1.0f};
        Configure({row});
        // Configure replaces only the theme table, not these two switches, so each case sets both
        // and inherits nothing from the one before.
        config->inverseSplineOffset = c.inverse;
        config->globalPrefabXOffset = c.xOffset;
        UseSplines({{Straight()}});
        RunToEnd(controller->GenerateEnvironment());
        ASSERT_FALSE(Records().empty());
        for (const auto& record : Records()) EXPECT_NEAR(record.position.z, c.z, 1e-4f);
    }
}

// The angle function is first checked alone over 200 random draws: for 90 degrees the results may
// be 0, 90, 180, 270 or 360 in either direction. Multiples of 90 are exact in float, so the
// remainder can be compared with 0.
TEST_F(EnvironmentGeneratorTest, TurnsByAngleAreWholeMultiplesAboutTheVerticalAxis) {
    Row row;
    row.angle = 90.0f;
    for (int i = 0; i < 200; ++i) {
        const float turn = Controller::AngleRotation(row);
        EXPECT_LE(std::fabs(turn), 360.0f);
        EXPECT_FLOAT_EQ(std::fmod(std::fabs(turn), 90.0f), 0.0f) << turn;
    }
    row.angle = 0.0f;
    EXPECT_EQ(Controller::AngleRotation(row), 0.0f);

    // Assigning a new row discards the angle set above, so the generation runs with the row type's
    // default angle. The check along an axis holds only while that default is a multiple of 90.
    row = FixedRow({MakeChoice(kCrate), MakeChoice(kTank)});
    row.rotateByAngle = true;
    Configure({row});
    // The diagonal makes the check meaningful: an item facing along this spline would have |x| +
    // |z| of about 1.41, while one turned by quarter turns from the world axes has exactly 1.
    UseSplines({{Straight({0, 0, 0}, {30, 0, 30})}});
    RunToEnd(controller->GenerateEnvironment());
    ASSERT_FALSE(Records().empty());
    for (const auto& record : Records()) {
        const Vector3 forward = record.rotation * Vector3::Forward();
        EXPECT_NEAR(forward.y, 0.0f, 1e-4f);
        // Along an axis, whatever the spline's diagonal direction.
        EXPECT_NEAR(std::fabs(forward.x) + std::fabs(forward.z), 1.0f, 1e-4f);
    }
}

// The two entries differ only in their distances, {1, 2} and {5, 6}, so reading 2 as the maximum
// proves that the first was kept. The duplicate is reported as an error but does not stop the
// build of the dictionary.
TEST_F(EnvironmentGeneratorTest, ConfigKeepsTheFirstEntryOfAThemeListedTwice) {
    Config::ThemeData first;
    first.theme = ThemeId::Office;
    first.defaultEnvironmentDistanceMinMax = {1, 2};
    Config::ThemeData second = first;
    second.defaultEnvironmentDistanceMinMax = {5, 6};
    config->themeDataList = {first, second};
    config->BuildThemeDataDictionary();
    // The text is matched literally, so it has to change together with the message that the
    // configuration logs.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Ez a téma kéteszer van configolva: Office"));
    ASSERT_NE(config->GetThemeData(ThemeId::Office), nullptr);
    EXPECT_EQ(config->GetThemeData(ThemeId::Office)->defaultEnvironmentDistanceMinMax.y, 2.0f);
    EXPECT_EQ(config->GetThemeData(ThemeId::Jungle), nullptr);
}

// The shipped configuration decorates every theme with templates that exist.
TEST_F(EnvironmentGeneratorTest, ShippedConfigurationNamesExistingTemplates) {
    // This test reads the configuration as the scene provides it, so Configure must not be called
    // here. Every theme listed in kThemeIdNames needs at least one row, and every row at least one
    // template known to the manager; a newly added theme fails until it has both.
    for (const auto& [theme, name] : kThemeIdNames) {
        SCOPED_TRACE(std::string(name));
        const Config::ThemeData* themeData = config->GetThemeData(theme);
        ASSERT_NE(themeData, nullptr);
        ASSERT_FALSE(themeData->splineDataList.empty());
        for (const Row& row : themeData->splineDataList) {
            ASSERT_FALSE(row.environmentPrefabDataList.empty());
            for (const Choice& choice : row.environmentPrefabDataList) {
                EXPECT_NE(manager->GetEnvironmentPrefabData(choice.environmentPrefab), nullptr)
                    << choice.environmentPrefab;
            }
        }
    }
}

TEST_F(EnvironmentGeneratorTest, SavedEnvironmentComesBackWithTheLevel) {
    Configure({FixedRow({MakeChoice(kCrate), MakeChoice(kTank)})});
    UseSplines({{Straight()}});
    RunToEnd(controller->GenerateEnvironment());
    ASSERT_EQ(Records().size(), 10u);

    // An unnamed level has no environment name to save under.
    EXPECT_FALSE(controller->SaveEnvironment(false));
    // The two frames after creating the level let its environment load, which empties the spline
    // lists. That is why the splines are handed over again before the second generation.
    ASSERT_TRUE(editor->CreateLevel(std::string("lab7")));
    Step(2);
    editor->CurrentLevelData()->CreateTile(Cell(0, 0));
    // Opening a level loads its environment, which starts without splines.
    EXPECT_TRUE(controller->data.mainAssistantSplines.empty());
    UseSplines({{Straight()}});
    RunToEnd(controller->GenerateEnvironment());
    const std::vector<EnvironmentItemData> generated = Records();
    // Any later start costs one item. Even from the next sample, x = 0.8, the ninth item stands at
    // 0.8 + 4.4 * 8 = 36.0, and the end of the spline is only 4.0 further, short of the needed
    // 4.1.
    ASSERT_EQ(generated.size(), 9u);  // the tile at the start keeps the first item away

    // Saving goes through the editor action instead of SaveEnvironment directly, so the message on
    // the control panel is covered along with the file.
    controller->OnEditorActionActivated(LevelEditorActionType::SaveEnvironment);
    EXPECT_EQ(ShownWarning(), "<color=#ff0000>Environment [Environment_lab7] saved!</color>");
    EXPECT_TRUE(engine::FileSystem::IsFile(mirror / "EnvironmentSaveFiles/Environment_lab7.bytes"));
    EXPECT_EQ(editor->EnvironmentName(), std::optional<std::string>("Environment_lab7"));
    // The level is saved after its environment, because only then does the editor hold the
    // environment name that belongs with the level.
    ASSERT_TRUE(editor->SaveLevel(true));

    // Clearing leaves no items and no name; opening the level again brings its environment.
    RunToEnd(controller->RemoveAllEnvironmentItem());
    EXPECT_TRUE(manager->EnvironmentItems().empty());
    EXPECT_EQ(editor->EnvironmentName(), std::nullopt);
    // LoadLevel is a routine of the level editor, so the base fixture's Run drives it. The extra
    // frames let the environment finish loading after the level is open.
    Run(editor, editor->LoadLevel("lab7"));
    Step(3);
    EXPECT_EQ(controller->data.levelEnvironmentName, std::optional<std::string>("Environment_lab7"));
    ASSERT_EQ(Records().size(), generated.size());
    for (size_t k = 0; k < generated.size(); ++k) {
        EXPECT_EQ(Records()[k].environmentType, generated[k].environmentType);
        EXPECT_LT(Vector3::Distance(Records()[k].position, generated[k].position), 1e-4f);
    }
    EXPECT_EQ(manager->EnvironmentItems().size(), generated.size());
    // The list is present but empty: the splines that the test put directly into the controller's
    // working lists are not part of the environment data that was saved.
    ASSERT_TRUE(controller->data.levelEnvironmentData.assistantSplines.has_value());
    EXPECT_TRUE(controller->data.levelEnvironmentData.assistantSplines->empty());

    // Save as always takes the level's name; removing deletes the file, a path is refused.
    EXPECT_TRUE(controller->SaveEnvironment(true));
    EXPECT_FALSE(controller->RemoveEnvironmentSaveFile("../LevelSaveFiles/lab7"));
    EXPECT_TRUE(engine::FileSystem::IsFile(mirror / "LevelSaveFiles/lab7.bytes"));
    EXPECT_TRUE(controller->RemoveEnvironmentSaveFile("Environment_lab7"));
    EXPECT_FALSE(engine::FileSystem::IsFile(mirror / "EnvironmentSaveFiles/Environment_lab7.bytes"));
}

}  // namespace
}  // namespace tilehop
