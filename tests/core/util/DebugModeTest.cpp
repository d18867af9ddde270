/*
 * Runs the log level and debug switch from text resource to final effect. Tests write logMode or
 * debugMode into a temporary resource folder, then ask DebugMode directly or send messages through
 * Logger and look at what a LogCapture recorded. DebugMode caches a value once its resource is
 * found, so a test that needs a new value must call ResetForTests after writing it. The last two
 * tests use no fixture: one checks the fixed platform, the other reads the resources at the
 * default path.
 */
#include "core/util/DebugMode.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

#include "core/util/Logger.h"
#include "core/util/PlatformChecker.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

using engine::LogSeverity;
using Varel::DebugMode;

namespace {

// Points the resource root at an empty folder in which each test writes the two resources.
class DebugModeTest : public ::testing::Test {
  protected:
    // The path changes before the reset, so the next lookup reads from this folder and not from a
    // value cached earlier.
    void SetUp() override {
        engine::Application::SetDataPath(dir.Path());
        DebugMode::ResetForTests();
    }
    // Path and cache are process-wide, so both are put back; otherwise later tests would still see
    // this folder or its level.
    void TearDown() override {
        engine::Application::ResetPathsForTests();
        DebugMode::ResetForTests();
    }
    // A failing ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded.
    void Write(const std::string& name, const std::string& text) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(dir / (name + ".txt"), text));
    }
    void Remove(const std::string& name) { ASSERT_TRUE(engine::FileSystem::DeleteFile(dir / (name + ".txt"))); }

    testutil::TempDir dir;
};

// One logMode text with the severities expected to get through and the expected state of the
// engine's own log switch.
struct LevelCase {
    std::optional<std::string> logMode;  // nullopt: no resource
    bool info, warning, error, exception, engineOn;
};

TEST_F(DebugModeTest, LogLevelDecidesWhatIsWrittenAndTheEngineSwitch) {
    // Levels add up: 1 lets exceptions through, 2 adds errors, 3 warnings and 4 info, and 7 acts
    // like 4. Surrounding whitespace and a plus sign are accepted, so " \t2\r\n" gives level 2.
    // Negative numbers, text that is not wholly a number, and 2147483648, one more than a signed
    // 32-bit integer holds, all end up silent.
    const std::vector<LevelCase> cases = {
        {std::nullopt, false, false, false, false, false},
        {"0", false, false, false, false, false},
        {"1", false, false, false, true, true},
        {"2", false, false, true, true, true},
        {"3", false, true, true, true, true},
        {"4", true, true, true, true, true},
        {"7", true, true, true, true, true},
        {"-1", false, false, false, false, false},
        {" \t2\r\n", false, false, true, true, true},
        {"+3", false, true, true, true, true},
        {"abc", false, false, false, false, false},
        {"3x", false, false, false, false, false},
        {"", false, false, false, false, false},
        {"2147483648", false, false, false, false, false},
    };
    for (const LevelCase& c : cases) {
        std::string label = c.logMode ? "\"" + *c.logMode + "\"" : "missing";
        // The folder is shared by all cases, so the missing case must delete the file. The result
        // is ignored because the first case has nothing to delete.
        if (c.logMode)
            Write("logMode", *c.logMode);
        else
            engine::FileSystem::DeleteFile(dir / "logMode.txt");
        // Without this reset, the first level found would be cached and decide all later cases.
        DebugMode::ResetForTests();
        engine::LogCapture log;
        Logger::Log("info");
        Logger::LogWarning("warning");
        Logger::LogError("error");
        Logger::LogException(std::runtime_error("exception"));
        EXPECT_EQ(log.Contains(LogSeverity::Info, "info"), c.info) << label;
        EXPECT_EQ(log.Contains(LogSeverity::Warning, "warning"), c.warning) << label;
        EXPECT_EQ(log.Contains(LogSeverity::Error, "error"), c.error) << label;
        EXPECT_EQ(log.Contains(LogSeverity::Exception, "exception"), c.exception) << label;
        EXPECT_EQ(engine::Log::Enabled(), c.engineOn) << label;
    }
}

TEST_F(DebugModeTest, EngineLogIsSilencedForDirectUsersToo) {
    Write("logMode", "0");
    engine::LogCapture log;
    // The level is read first. The write below then bypasses Logger, so only the engine's own
    // switch can hold it back.
    EXPECT_EQ(DebugMode::LogType(), DebugMode::LOG::None);
    engine::Log::Error("direct");
    EXPECT_TRUE(log.Entries().empty());
}

// A missing resource gives None but is not remembered, so the 2 written afterwards is picked up.
// From then on the level stays Error, although the file changes to 4.
TEST_F(DebugModeTest, PresentLevelIsCachedMissingOneIsLookedForAgain) {
    EXPECT_EQ(DebugMode::LogType(), DebugMode::LOG::None);
    Write("logMode", "2");
    EXPECT_EQ(DebugMode::LogType(), DebugMode::LOG::Error);
    Write("logMode", "4");
    EXPECT_EQ(DebugMode::LogType(), DebugMode::LOG::Error);
    EXPECT_TRUE(DebugMode::LogLevel(DebugMode::LOG::Error));
    EXPECT_FALSE(DebugMode::LogLevel(DebugMode::LOG::Warning));
}

TEST_F(DebugModeTest, DebugSwitchNeedsExactlyOne) {
    struct Case {
        std::optional<std::string> text;
        bool debug;
    };
    // The text must be exactly "1": a newline or a leading space already turns debug off, though a
    // UTF-8 byte order mark is skipped. The literal with the mark is split because a hex escape
    // would otherwise swallow the following 1 as another digit.
    for (const Case& c : std::vector<Case>{{"1", true},
                                           {"1\n", false},
                                           {" 1", false},
                                           {"true", false},
                                           {"0", false},
                                           {"\xEF\xBB\xBF"
                                            "1",
                                            true},
                                           {std::nullopt, false}}) {
        if (c.text)
            Write("debugMode", *c.text);
        else
            engine::FileSystem::DeleteFile(dir / "debugMode.txt");
        DebugMode::ResetForTests();
        EXPECT_EQ(DebugMode::IsDebug(), c.debug) << (c.text ? *c.text : "missing");
    }
}

// Same rule as for the level: absence is looked up again, but a found value outlives both a
// rewrite and the removal of its file.
TEST_F(DebugModeTest, DebugSwitchIsCachedOnceFound) {
    EXPECT_FALSE(DebugMode::IsDebug());
    Write("debugMode", "1");
    EXPECT_TRUE(DebugMode::IsDebug());
    Write("debugMode", "0");
    EXPECT_TRUE(DebugMode::IsDebug());
    Remove("debugMode");
    EXPECT_TRUE(DebugMode::IsDebug());
}

// Channels are clamped to 0..1, scaled by 255 and cut off, not rounded: 0.5 gives 127.5 and so 7F,
// 0.999 gives 254.7 and so FE. Alpha is dropped. A colour passed as text goes in after the #
// unchecked.
TEST_F(DebugModeTest, ColouredMessages) {
    Write("logMode", "4");
    engine::LogCapture log;
    Logger::Log("hello", engine::Color(1, 0.5f, 0, 1));
    Logger::Log("clamped", engine::Color(2, -1, 0.999f, 0));
    Logger::Log("raw", "not a colour");
    Logger::Log("", engine::Color(0, 0, 1, 1));
    ASSERT_EQ(log.Entries().size(), 4u);
    EXPECT_EQ(log.Entries()[0].message, "<color=#FF7F00>hello</color>");
    EXPECT_EQ(log.Entries()[1].message, "<color=#FF00FE>clamped</color>");
    EXPECT_EQ(log.Entries()[2].message, "<color=#not a colour>raw</color>");
    EXPECT_EQ(log.Entries()[3].message, "<color=#0000FF></color>");
    for (const auto& e : log.Entries()) EXPECT_EQ(e.severity, LogSeverity::Info);
}

// Coloured messages count as info, which level 3 leaves out.
TEST_F(DebugModeTest, ColouredMessagesFollowTheInfoLevel) {
    Write("logMode", "3");
    engine::LogCapture log;
    Logger::Log("hidden", engine::Color(1, 1, 1, 1));
    Logger::Log("hidden", "FFFFFF");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DebugModeTest, SeveritySwitchesGateEachSeverity) {
    Write("logMode", "4");
    engine::LogCapture log;
    // This one switch holds back exceptions as well as errors, while warnings still pass. It is
    // static, so it must be set back to true or later tests would lose their errors.
    Logger::enabledError = false;
    Logger::LogError("e");
    Logger::LogException("x");
    Logger::LogWarning("w");
    Logger::enabledError = true;
    EXPECT_EQ(log.Count(LogSeverity::Error) + log.Count(LogSeverity::Exception), 0u);
    EXPECT_TRUE(log.Contains(LogSeverity::Warning, "w"));
}

TEST(PlatformCheckerTest, AlwaysTheFixedPlatform) {
    // Asks twice to show that a repeated call gives the same answer as the first.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(PlatformChecker::PlatformType().has_value());
        EXPECT_EQ(PlatformChecker::PlatformType(), PlatformTypes::ANDROID);
    }
    EXPECT_TRUE(PlatformChecker::ValidPlatform(PlatformTypes::ANDROID));
    EXPECT_FALSE(PlatformChecker::ValidPlatform(PlatformTypes::EDITOR));
    EXPECT_FALSE(PlatformChecker::ValidPlatform(PlatformTypes::ANDROID_TV));
    EXPECT_EQ(static_cast<int>(PlatformTypes::ANDROID_TV), -100);
}

}  // namespace

namespace {

TEST(ShippedDebugResources, WarningLevelAndDebugOff) {
    // Goes back to the default data path, so the values come from the resources there and not from
    // a test folder.
    engine::Application::ResetPathsForTests();
    DebugMode::ResetForTests();
    EXPECT_EQ(DebugMode::LogType(), DebugMode::LOG::Warning);
    EXPECT_FALSE(DebugMode::IsDebug());
    EXPECT_TRUE(engine::Log::Enabled());
    // Drops the level just cached, so that a later test does not start with it.
    DebugMode::ResetForTests();
}

}  // namespace

}  // namespace tilehop
