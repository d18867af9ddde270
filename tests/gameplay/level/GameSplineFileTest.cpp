// Spline files in the level-file store: what the editor saves is what the game's spline
// loading builds next, and files from outside are refused with a logged error when damaged,
// too large, too deep or holding numbers that are not finite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSplineFile.h"
#include "gameplay/level/GameSplineTemplates.h"

namespace tilehop {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Each test saves into a temporary folder of its own. The members are built before SetUp, which
// needs the folder's path, and destroyed after TearDown, so the store has left the folder before
// it is deleted.
class GameSplineFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();
        engine::Application::SetIsPlaying(true);
        engine::Resources::SetOverlayRoots({});
        FileManager::SetResourcesRoot(mirror.Path());
    }
    void TearDown() override {
        FileManager::SetResourcesRoot("");
        engine::Application::ResetPathsForTests();
    }
    // Three points that differ in each field: own and automatic handles, an uneven scale, a
    // quarter turn about y and fractional positions. A field lost in writing or reading then shows
    // up when the JSON is compared.
    static GameSplineData Bent() {
        GameSplineData data;
        data.interpolation = platform::SplineInterpolation::Bezier;
        data.updateMethod = platform::SplineUpdateMethod::EveryFrame;
        data.controlPoints.emplace_back(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Quaternion{}, Vector3{-1, 0, 0},
                                        Vector3{1, 0, 0}, false);
        data.controlPoints.emplace_back(Vector3{5, 1.5f, -2}, Vector3{1, 2, 1},
                                        Quaternion{0, 0.7071068f, 0, 0.7071068f}, Vector3{0, 0, -0.25f},
                                        Vector3{0, 0, 0.25f}, true);
        data.controlPoints.emplace_back(Vector3{9.125f, 0, 3}, Vector3{1, 1, 1}, Quaternion{}, Vector3{}, Vector3{},
                                        true);
        return data;
    }
    // Follows the store's folder layout, so a test can look at a saved file or damage it without
    // going through the store.
    std::string FilePath(const std::string& name) const { return mirror / ("GameSplineSaveFiles/" + name + ".bytes"); }

    testutil::TempDir mirror;
    engine::LogCapture log;
    engine::World world;
};

TEST_F(GameSplineFileTest, ASavedSplineIsWhatTheGamesSplineLoadingBuildsNext) {
    const GameSplineData bent = Bent();
    ASSERT_TRUE(GameSplineFile::Save("Curvy_lab_0", bent));
    EXPECT_TRUE(engine::FileSystem::IsFile(FilePath("Curvy_lab_0")));
    EXPECT_TRUE(GameSplineTemplates::Exists("Curvy_lab_0"));

    GameSpline* loaded = GameSplineTemplates::Load("Curvy_lab_0");
    ASSERT_NE(loaded, nullptr);
    // Comparing the JSON covers the points together with the interpolation and the update method.
    EXPECT_EQ(loaded->ToGameSplineData()->ToJson(), bent.ToJson());
    EXPECT_EQ(loaded->SplineName(), "Curvy_lab_0");

    // A saved file comes before a packaged template of the same name, and saving again is
    // seen at once (the kept template is dropped).
    GameSplineData straight;
    straight.controlPoints.emplace_back(Vector3{0, 0, 0}, Vector3{1, 1, 1}, Quaternion{}, Vector3{}, Vector3{}, true);
    straight.controlPoints.emplace_back(Vector3{3, 0, 0}, Vector3{1, 1, 1}, Quaternion{}, Vector3{}, Vector3{}, true);
    // The packaged Straight has five points and this one has two, so the comparison tells which of
    // them was loaded.
    ASSERT_TRUE(GameSplineFile::Save("Straight", straight));
    ASSERT_NE(GameSplineTemplates::Load("Straight"), nullptr);
    EXPECT_EQ(GameSplineTemplates::Load("Straight")->ToGameSplineData()->ToJson(), straight.ToJson());
    // The pointer in loaded is not used from here on, because this save drops the template it
    // points to.
    ASSERT_TRUE(GameSplineFile::Save("Curvy_lab_0", straight));
    EXPECT_EQ(GameSplineTemplates::Load("Curvy_lab_0")->ToGameSplineData()->ToJson(), straight.ToJson());
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

TEST_F(GameSplineFileTest, RefusedNamesAndMissingOrDamagedFilesGiveNoneWithALoggedError) {
    // Saving, loading and asking for existence must all refuse the same names, so that no call
    // reaches outside the folder or finds a file that another call would not accept.
    for (const std::string name : {"", "../x", "a/b", "lab.v2", " "}) {
        EXPECT_FALSE(GameSplineFile::Save(name, Bent())) << name;
        EXPECT_EQ(GameSplineFile::Load(name), nullptr) << name;
        EXPECT_FALSE(GameSplineFile::Exists(name)) << name;
    }
    // A well-formed name with no file behind it gives null as well.
    EXPECT_EQ(GameSplineFile::Load("never_saved"), nullptr);

    ASSERT_TRUE(GameSplineFile::Save("damaged", Bent()));
    std::vector<uint8_t> bytes = *engine::FileSystem::ReadAllBytes(FilePath("damaged"));
    // Keeps the first half of the bytes, so the file is still found but its content is incomplete.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(FilePath("damaged"), bytes));
    // The refused names above may have logged errors already, so only a rise in the count shows
    // that the damaged file was reported.
    const size_t errorsBefore = log.Count(engine::LogSeverity::Error);
    EXPECT_EQ(GameSplineFile::Load("damaged"), nullptr);
    EXPECT_GT(log.Count(engine::LogSeverity::Error), errorsBefore);
    // The game's loading then falls back to a packaged template of that name, or none.
    EXPECT_EQ(GameSplineTemplates::Load("damaged"), nullptr);
}

TEST_F(GameSplineFileTest, TheReaderRefusesTextsBeyondItsLimits) {
    std::string deep;
    // Ends as 40 nested arrays, which is valid JSON, so only the depth limit can refuse it.
    for (int i = 0; i < 40; ++i) deep = "[" + deep + "]";
    struct Case {
        const char* what;
        std::string text;
        std::string reason;  // a part of the reason given
    };
    // The text that is too large is one byte over the limit and made of blanks. It is no JSON
    // either, yet the reason must speak of bytes, so the size has to be checked before parsing.
    const Case cases[] = {
        {"not JSON", "{\"controlPoints\": [", "not JSON"},
        {"empty", "", "not JSON"},
        {"nested too deep", deep, "deeper"},
        {"number beyond double", R"({"controlPoints": [{"position": {"x": 1e999, "y": 0, "z": 0}}]})", ""},
        {"too large", std::string(GameSplineFile::kMaxTextBytes + 1, ' '), "bytes"},
        {"no description", "[1, 2, 3]", ""},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a reason left by the case before cannot pass for this
        // one.
        std::string error;
        EXPECT_EQ(GameSplineFile::Read(c.text, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    std::string error;
    // The counterpart to the refusals: a reader that turned down everything would pass the loop
    // above but fail here.
    auto back = GameSplineFile::Read(GameSplineFile::Write(Bent()), error);
    ASSERT_NE(back, nullptr) << error;
    EXPECT_EQ(back->ToJson(), Bent().ToJson());
}

}  // namespace
}  // namespace tilehop
