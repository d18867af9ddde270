// The game binary's options and its headless run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/GameRunOptions.h"
#include "app/HeadlessGame.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"

namespace {

std::optional<GameRunOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tilehop");
    return GameRunOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

TEST(GameRunOptionsTest, DefaultsPlayTheFirstAdventureLevelWithTheOracle) {
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Stage);
    EXPECT_EQ(o->pack, 0);
    EXPECT_EQ(o->level, 1);
    EXPECT_EQ(o->player, GameRunOptions::Player::Oracle);
    EXPECT_DOUBLE_EQ(o->fps, 60.0);
}

TEST(GameRunOptionsTest, ReadsEveryOption) {
    std::string error;
    auto o = Parse({"--headless", "--stage", "1:2", "--player", "idle", "--tap-offset", "-0.09", "--fps", "47",
                    "--save-dir", "/tmp/s", "--assets", "/tmp/a", "--max-seconds", "30"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->pack, 1);
    EXPECT_EQ(o->level, 2);
    EXPECT_EQ(o->player, GameRunOptions::Player::Idle);
    EXPECT_DOUBLE_EQ(o->tapOffset, -0.09);
    EXPECT_DOUBLE_EQ(o->fps, 47.0);
    EXPECT_EQ(o->saveDir, "/tmp/s");
    EXPECT_EQ(o->assetsDir, "/tmp/a");
    EXPECT_DOUBLE_EQ(o->maxSeconds, 30.0);
    o = Parse({"--level", "Level_1_0"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::TestLevel);
    o = Parse({"--tutorial"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Tutorial);
    o = Parse({"--daily", "Hard", "--date", "2024-02-29", "--print-track"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Daily);
    EXPECT_EQ(o->difficulty, DailyChallengeDifficulty::Hard);
    ASSERT_TRUE(o->date);
    EXPECT_EQ(o->date->year, 2024);
    EXPECT_EQ(o->date->month, 2);
    EXPECT_EQ(o->date->day, 29);
    EXPECT_TRUE(o->printTrack);
    o = Parse({"--daily", "medium"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->date) << "today";
    o = Parse({"--endless", "endless_easy_1"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Endless);
    EXPECT_EQ(o->segmentName, "endless_easy_1");
}

TEST(GameRunOptionsTest, RefusesBadOptions) {
    const std::vector<std::vector<const char*>> bad = {{"--stage", "1"},
                                                       {"--stage", "a:b"},
                                                       {"--stage", "-1:0"},
                                                       {"--stage"},
                                                       {"--level", "../secret"},
                                                       {"--level", "a/b"},
                                                       {"--level", ".."},
                                                       {"--player", "human"},
                                                       {"--fps", "0"},
                                                       {"--fps", "nan"},
                                                       {"--tap-offset", "x"},
                                                       {"--tap-offset", "2"},
                                                       {"--bogus"},
                                                       {"--tutorial", "--stage", "0:1"},
                                                       {"--daily", "extreme"},
                                                       {"--daily"},
                                                       {"--daily", "easy", "--endless", "endless_easy_1"},
                                                       {"--daily", "easy", "--date", "2021-02-29"},
                                                       {"--daily", "easy", "--date", "2021-1-5"},
                                                       {"--daily", "easy", "--date", "0000-01-01"},
                                                       {"--date", "2021-01-05"},
                                                       {"--endless", "../levels/x"},
                                                       {"--endless", ""},
                                                       {"--stage", "0:1", "--endless", "endless_easy_1"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

class HeadlessGameTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::ResetPathsForTests(); }
    void TearDown() override { engine::Application::ResetPathsForTests(); }
    testutil::TempDir saves;
};

TEST_F(HeadlessGameTest, AFinishedRunPrintsItsEventsAndResultAndExitsWithZero) {
    GameRunOptions o;
    o.saveDir = saves.Path();
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessGame::Run(o, out, err), 0);
    const std::string text = out.str();
    EXPECT_NE(text.find(" game started\n"), std::string::npos);
    EXPECT_NE(text.find(" action JumpUp beat "), std::string::npos);
    EXPECT_NE(text.find(" pickup Coin ("), std::string::npos);
    EXPECT_NE(text.find(" checkpoint 1 ("), std::string::npos);
    EXPECT_NE(text.find(" ball finished\n"), std::string::npos);
    EXPECT_NE(text.find("RESULT state=FinishedSuccess progress=1.000 beats=61 coins="), std::string::npos);
    EXPECT_NE(text.find("panel=\"Results Panel\"\n"), std::string::npos);
}

TEST_F(HeadlessGameTest, AFailedRunExitsNonZeroAndAMissingStageIsAnError) {
    GameRunOptions o;
    o.saveDir = saves.Path();
    o.player = GameRunOptions::Player::Idle;
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessGame::Run(o, out, err), 1);
    EXPECT_NE(out.str().find("RESULT state=FinishedFailed"), std::string::npos);
    EXPECT_NE(out.str().find(" ball killed\n"), std::string::npos);

    o.pack = 7;
    std::ostringstream out2, err2;
    EXPECT_NE(HeadlessGame::Run(o, out2, err2), 0);
    EXPECT_NE(err2.str().find("there is no stage 7:1"), std::string::npos);
}

}  // namespace
