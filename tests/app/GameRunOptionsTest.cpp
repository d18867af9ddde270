// The game binary's options and its headless run.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRunOptions.h"
#include "app/HeadlessGame.h"
#include "core/save/FixKeyEncryptor.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

// Puts a program name in front, since the parser is handed the list in the form of argc and argv,
// where entry 0 is not an option. The list is taken by value, so the insertion leaves the caller's
// copy alone; Parse({}) therefore reaches the parser with a count of 1.
std::optional<GameRunOptions> Parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "tilehop");
    return GameRunOptions::Parse(static_cast<int>(args.size()), args.data(), error);
}

// An empty command line has to give a complete, playable choice: pack 0, level 1, played by the
// oracle at 60 frames a second.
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
    // The stage is written pack:level, so 1:2 gives pack 1 and level 2. The tap offset shows that
    // a value may begin with a dash without being taken for the next option.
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
    EXPECT_FALSE(o->editor);
    // --level alone means a test level outside the editor; together with --editor the same name is
    // kept and the editor flag is set as well.
    o = Parse({"--editor", "--level", "Level_1_0"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->editor);
    EXPECT_EQ(o->levelName, "Level_1_0");
    // The editor needs no level: the name then stays empty instead of being an error.
    o = Parse({"--editor"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->editor);
    EXPECT_EQ(o->levelName, "");
    o = Parse({"--tutorial"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Tutorial);
    // 29 February is accepted because 2024 is a leap year; RefusesBadOptions has the same day in
    // 2021 as its counterpart.
    o = Parse({"--daily", "Hard", "--date", "2024-02-29", "--print-track"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Daily);
    EXPECT_EQ(o->difficulty, DailyChallengeDifficulty::Hard);
    ASSERT_TRUE(o->date);
    EXPECT_EQ(o->date->year, 2024);
    EXPECT_EQ(o->date->month, 2);
    EXPECT_EQ(o->date->day, 29);
    EXPECT_TRUE(o->printTrack);
    // The difficulty is read in lower case here and with a capital above. Without --date the field
    // stays unset, so the choice of day is left to whoever runs the options.
    o = Parse({"--daily", "medium"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->date) << "today";
    o = Parse({"--endless", "endless_easy_1"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->kind, GameRunOptions::RunKind::Endless);
    EXPECT_EQ(o->segmentName, "endless_easy_1");
    EXPECT_FALSE(o->character) << "the saved selection";
    // None is a valid choice for the hand but not for the character, which RefusesBadOptions
    // checks.
    o = Parse({"--character", "Panda", "--hat", "Wizard", "--hand", "None"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->character, CharacterId::Panda);
    EXPECT_EQ(o->hat, HatId::Wizard);
    EXPECT_EQ(o->hand, HandId::None);
}

TEST(GameRunOptionsTest, RefusesBadOptions) {
    // Each row is a command line of its own with one reason to fail: a missing or malformed value,
    // a number out of range, a name that is a path, two kinds of run at once, or an option without
    // the one it depends on, such as --date without --daily. The value nan needs its own row
    // because it compares false with any bound, so a plain "not above zero" test would let it
    // through.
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
                                                       {"--save-dir", ""},
                                                       {"--character", "Nobody"},
                                                       {"--character", "None"},
                                                       {"--hat", "Bowler"},
                                                       {"--hand"},
                                                       {"--stage", "0:1", "--endless", "endless_easy_1"},
                                                       {"--editor", "--stage", "0:1"},
                                                       {"--editor", "--level", "../x"}};
    for (const auto& args : bad) {
        // A new string for each row, so that a message left by an earlier row cannot satisfy the
        // check that this refusal explains itself.
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// The application's paths are shared by the whole process, so they are reset on both sides of each
// test. TearDown runs before the members are destroyed, which means the paths are reset before the
// temporary folder object goes.
class HeadlessGameTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::ResetPathsForTests(); }
    void TearDown() override { engine::Application::ResetPathsForTests(); }
    testutil::TempDir saves;
};

// Only the save folder is set, so this is the default stage and player. The searches cover fixed
// pieces of the output and leave open what stands before them, and the number of coins.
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

// The idle player loses the level, which is exit code 1 and still prints a RESULT line, unlike a
// run that could not start.
TEST_F(HeadlessGameTest, AFailedRunExitsNonZeroAndAMissingStageIsAnError) {
    GameRunOptions o;
    o.saveDir = saves.Path();
    o.player = GameRunOptions::Player::Idle;
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessGame::Run(o, out, err), 1);
    EXPECT_NE(out.str().find("RESULT state=FinishedFailed"), std::string::npos);
    EXPECT_NE(out.str().find(" ball killed\n"), std::string::npos);

    // Only the pack changes; the level is still the default 1, hence 7:1 in the message.
    o.pack = 7;
    std::ostringstream out2, err2;
    EXPECT_NE(HeadlessGame::Run(o, out2, err2), 0);
    EXPECT_NE(err2.str().find("there is no stage 7:1"), std::string::npos);
}

// The save folder the game would use must hold the saves: otherwise nothing is played and
// the exit code is 2, in-process and from the binary (where an empty --save-dir is refused
// as well, instead of falling back to the player's own folder).
TEST_F(HeadlessGameTest, AnUnusableSaveFolderIsRefusedWithExitCodeTwo) {
    // Three ways for a folder to be unusable: the path is itself a file, the path lies below a
    // file, or the folder exists but a file has the name of its Save subfolder.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(saves / "file", "x"));
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(saves / "taken"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(saves / "taken/Save", "x"));  // where the save files go
    std::vector<std::string> folders = {saves / "file", saves / "file/below", saves / "taken"};
    if (::geteuid() != 0) {  // root may write anywhere
        // Save is made first and then set to mode 0500, which lets the owner list and enter it but
        // not create files. The folder thus exists and only writing can fail. Root is not held
        // back by these bits, so the case would not fail for it.
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(saves / "locked/Save"));
        ::chmod((saves / "locked/Save").c_str(), 0500);
        folders.push_back(saves / "locked");
    }
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        // Several runs share this one test, so the reset that the fixture does between tests is
        // repeated for each folder.
        engine::Application::ResetPathsForTests();
        GameRunOptions o;
        o.saveDir = folder;
        o.player = GameRunOptions::Player::Idle;
        std::ostringstream out, err;
        EXPECT_EQ(HeadlessGame::Run(o, out, err), 2);
        EXPECT_NE(err.str().find("tilehop: the save folder cannot be used ("), std::string::npos) << err.str();
        // No RESULT line shows that the refusal came before any play, not after a lost run.
        EXPECT_EQ(out.str().find("RESULT"), std::string::npos);
    }
    // A save folder where a file is in the way is named as such.
    std::ostringstream out, err;
    GameRunOptions o;
    o.saveDir = saves / "file";
    HeadlessGame::Run(o, out, err);
    EXPECT_NE(err.str().find("is not a folder"), std::string::npos) << err.str();

    auto binary = [](const std::string& saveDir) {
        // The quotes keep an empty folder name as an argument of its own; unquoted, the shell
        // would drop it and --save-dir would have no value.
        std::string command = std::string("'") + TILEHOP_GAME_BINARY + "' --headless --player idle --save-dir '" +
                              saveDir + "' >/dev/null 2>&1";
        // std::system returns a wait status, not the exit code, so the code has to be extracted. A
        // binary ended by a signal gives -1, which cannot pass for the expected 2.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(binary(""), 2);
    EXPECT_EQ(binary(saves / "file"), 2);
}

// Without valid cipher settings the game cannot save: it says so before the run, plays it
// to its end with its RESULT line and leaves the save folder empty.
TEST_F(HeadlessGameTest, WithoutCipherSettingsTheRunSaysSavingIsOffAndPlaysOn) {
    ::setenv(FixKeyEncryptor::kKeyVariable, "not hex", 1);
    // Setting the variable is followed by a reload so that the encryptor takes up the new value.
    // The same pair of steps follows the run, as the environment and the encryptor's settings
    // outlast this test.
    FixKeyEncryptor::Reload();
    GameRunOptions o;
    o.saveDir = saves.Path();
    o.player = GameRunOptions::Player::Idle;
    std::ostringstream out, err;
    // The code is kept and checked only after the settings are back, so no check stands between
    // the change and its undoing.
    const int code = HeadlessGame::Run(o, out, err);
    ::unsetenv(FixKeyEncryptor::kKeyVariable);
    FixKeyEncryptor::Reload();
    // 1 is the idle player's ordinary loss; the missing settings do not alter the exit code.
    EXPECT_EQ(code, 1);
    // rfind with start 0 can match only at the very beginning, so the notice must be the first
    // thing written to the error stream.
    EXPECT_EQ(err.str().rfind("tilehop: saving is off: the save cipher settings (Config/SaveCipher, or "
                              "TILEHOP_SAVE_KEY and TILEHOP_SAVE_IV) are missing or invalid",
                              0),
              0u)
        << err.str();
    EXPECT_NE(out.str().find("RESULT state=FinishedFailed"), std::string::npos);
    EXPECT_TRUE(engine::FileSystem::ListFiles(saves / "Save").empty());

    // The same options again, now with the settings reloaded: the notice must be gone.
    std::ostringstream out2, err2;
    EXPECT_EQ(HeadlessGame::Run(o, out2, err2), 1);
    EXPECT_EQ(err2.str().find("saving is off"), std::string::npos) << "with the settings back, saving works";
}

}  // namespace

}  // namespace tilehop
