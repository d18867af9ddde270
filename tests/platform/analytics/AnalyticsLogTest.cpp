/*
 * Exercises a size-capped log of JSON lines on real files in a temporary folder: how appended
 * records move into a single rotated file, and how a path that can't be written is reported.
 */
#include "platform/analytics/AnalyticsLog.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/io/TempDir.h"

namespace platform {

namespace {

int Lines(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

TEST(AnalyticsLog, AppendsLinesAndKeepsOneRotatedFileUnderTheCap) {
    testutil::TempDir folder;
    const std::string path = folder / "Analytics/events.jsonl";
    // Each record is 14 bytes with its line break: 5 fit in 70 bytes.
    AnalyticsLog log(path, 70);
    // Records 0 to 4 fill the file and are rotated out, then 5 to 9 replace them as the rotated
    // file. 10 and 11 remain, so the current file starts with 1000010.
    for (int i = 0; i < 12; ++i) ASSERT_TRUE(log.Append({{"n", 1000000 + i}}));
    EXPECT_EQ(Lines(path), 2);
    EXPECT_EQ(Lines(log.RotatedPath()), 5);
    std::ifstream first(path);
    std::string line;
    std::getline(first, line);
    EXPECT_EQ(line, R"({"n":1000010})");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(AnalyticsLog, AWriteFailureIsReportedAndLoggedOnce) {
    testutil::TempDir folder;
    // A plain file stands where the log needs a folder, so both appends fail, but just the first
    // is logged.
    std::ofstream(folder / "file") << "x";
    AnalyticsLog log(folder / "file/events.jsonl");
    engine::LogCapture capture;
    EXPECT_FALSE(log.Append({{"a", 1}}));
    EXPECT_FALSE(log.Append({{"a", 2}}));
    size_t ours = 0;
    for (const engine::LogEntry& e : capture.Entries()) ours += e.message.rfind("Analytics:", 0) == 0 ? 1 : 0;
    EXPECT_EQ(ours, 1u);
}

}  // namespace

}  // namespace platform
