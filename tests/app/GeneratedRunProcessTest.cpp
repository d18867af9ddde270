// Daily and endless runs of the game binary: a day's printed track is the same in two separate
// processes and another on another day; an endless run still alive at --max-seconds is a
// success; a segment that does not exist is refused.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRunOptions.h"
#include "app/HeadlessGame.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

// The exit code stays -1 when the pipe could not be opened or the program did not exit normally,
// so it cannot be mistaken for a code the game returned.
struct Process {
    int exitCode = -1;
    std::string out;
};

// Runs the game binary with the arguments (shell-quoted here; the tests pass fixed words).
Process RunGame(const std::vector<std::string>& args, const std::string& saveDir) {
    std::string command = std::string("'") + TILEHOP_GAME_BINARY + "' --headless --save-dir '" + saveDir + "'";
    // The assets folder is handed on only when the environment names one; otherwise the binary is
    // started without the option.
    if (const char* assets = std::getenv("TILEHOP_ASSETS")) command += std::string(" --assets '") + assets + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " 2>/dev/null";
    Process p;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return p;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) p.out.append(buffer, n);
    // The output has been read to its end by now, so a program that writes more than the pipe
    // holds is not left blocked while pclose waits for it.
    const int status = pclose(pipe);
    p.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return p;
}

// The "track ..." lines of the output.
std::string TrackLines(const std::string& out) {
    std::istringstream lines(out);
    std::string track;
    for (std::string line; std::getline(lines, line);) {
        // Matches only at the start of a line, which keeps events and the RESULT line out of the
        // comparison between processes.
        if (line.rfind("track ", 0) == 0) track += line + "\n";
    }
    return track;
}

class GeneratedRunProcessTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Application::ResetPathsForTests(); }
    void TearDown() override { engine::Application::ResetPathsForTests(); }
    testutil::TempDir saves;
};

TEST_F(GeneratedRunProcessTest, DayTrackIsTheSameInTwoProcessesAndDiffersOnAnotherDay) {
    // The idle player and the three-second limit keep the runs short, as only the printed track
    // matters. The date is entry 3, which the other day's run replaces below.
    const std::vector<std::string> args = {"--daily",  "medium", "--date",        "2022-09-03", "--print-track",
                                           "--player", "idle",   "--max-seconds", "3"};
    const Process first = RunGame(args, saves.Path());
    const Process second = RunGame(args, saves.Path());
    const std::string track = TrackLines(first.out);
    // This must hold before the tracks are compared: two runs that printed no track would give
    // equal empty strings.
    ASSERT_NE(track.find("track end tiles="), std::string::npos) << first.out;
    EXPECT_NE(track.find(" End\n"), std::string::npos);
    EXPECT_NE(track.find(" coins=16\n"), std::string::npos) << "the medium day's coins";
    EXPECT_EQ(TrackLines(second.out), track);
    EXPECT_NE(first.out.find("RESULT state="), std::string::npos);

    std::vector<std::string> otherDay = args;
    otherDay[3] = "2022-09-04";
    const Process third = RunGame(otherDay, saves.Path());
    // An empty track would also differ from the first one, so a failed third run has to be ruled
    // out separately.
    EXPECT_FALSE(TrackLines(third.out).empty());
    EXPECT_NE(TrackLines(third.out), track);
}

TEST_F(GeneratedRunProcessTest, EndlessRunAliveAtTheTimeLimitSucceedsAndAMissingSegmentIsAnError) {
    GameRunOptions o;
    o.saveDir = saves.Path();
    o.kind = GameRunOptions::RunKind::Endless;
    o.segmentName = "endless_easy_2";
    // The limit ends the run while the ball is alive, so the state is still Playing, and that
    // counts as exit code 0.
    o.maxSeconds = 20.0;
    std::ostringstream out, err;
    EXPECT_EQ(HeadlessGame::Run(o, out, err), 0);
    EXPECT_NE(out.str().find(" game started\n"), std::string::npos);
    EXPECT_NE(out.str().find("RESULT state=Playing "), std::string::npos);
    EXPECT_EQ(out.str().find(" ball killed"), std::string::npos);

    // Same segment and limit, but the idle player dies before the time is up, so reaching the
    // limit is not a success by default.
    o.player = GameRunOptions::Player::Idle;
    std::ostringstream idleOut, idleErr;
    EXPECT_EQ(HeadlessGame::Run(o, idleOut, idleErr), 1);
    EXPECT_NE(idleOut.str().find("RESULT state=FinishedFailed"), std::string::npos);

    o.segmentName = "endless_missing_9";
    std::ostringstream missingOut, missingErr;
    // 3 sets unreadable content apart from a lost run, which gives 1.
    EXPECT_EQ(HeadlessGame::Run(o, missingOut, missingErr), 3);
    EXPECT_NE(missingErr.str().find("the segment \"endless_missing_9\" could not be read"), std::string::npos);
}

}  // namespace

}  // namespace tilehop
