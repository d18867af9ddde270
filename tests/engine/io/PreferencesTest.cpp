/*
 * Checks a typed key-value store that holds its values in memory and writes them to prefs.json on
 * Save. Reset drops the values in memory without saving them, and a later read loads the file from
 * the current persistent folder, so the sequence Save, Reset, Get shows what really reached the
 * disk. The store is static and outlives a single test, so the fixture points it at a temporary
 * folder and resets it before and after each test.
 */
#include "engine/io/Preferences.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

using engine::FileSystem;
using engine::Preferences;

namespace {

class PreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The path must be set before any read, because the store loads from whatever persistent
        // folder is current at that moment.
        engine::Application::SetPersistentDataPath(dir.Path());
        Preferences::Reset();
    }
    void TearDown() override {
        Preferences::Reset();
        engine::Application::ResetPathsForTests();
    }
    std::string File() const { return dir / "prefs.json"; }
    testutil::TempDir dir;
    engine::LogCapture log;
};

TEST_F(PreferencesTest, ValuesSurviveSaveAndReload) {
    Preferences::SetInt("LeftTaps", 12);
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would not give an int expression.
    Preferences::SetInt("Negative", -2147483647 - 1);
    Preferences::SetFloat("Audio.MenuMusic", 0.1f);
    Preferences::SetFloat("Whole", 2.0f);
    Preferences::SetString("Name", "h\xC3\xA9 \"quoted\"");
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("LeftTaps", 0), 12);
    EXPECT_EQ(Preferences::GetInt("Negative", 0), -2147483647 - 1);
    // Exact comparison on purpose: 0.1f has no finite binary form, so the text in the file needs
    // enough digits to parse back to the same float.
    EXPECT_EQ(Preferences::GetFloat("Audio.MenuMusic", 0), 0.1f);
    EXPECT_EQ(Preferences::GetFloat("Whole", 0), 2.0f);  // stays a float, not an int
    EXPECT_EQ(Preferences::GetString("Name"), "h\xC3\xA9 \"quoted\"");
}

TEST_F(PreferencesTest, DefaultsForMissingKeysAndOtherTypes) {
    Preferences::SetString("s", "5");
    Preferences::SetInt("i", 5);
    EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
    // No conversion between types: the string "5" is not read as the number 5, and below the int 5
    // is not widened to 5.0f. A type mismatch gives the caller's default, just like a missing key.
    EXPECT_EQ(Preferences::GetInt("s", 7), 7);
    EXPECT_EQ(Preferences::GetFloat("i", 1.5f), 1.5f);
    EXPECT_EQ(Preferences::GetString("i", "d"), "d");
    Preferences::SetFloat("i", 3.5f);  // a key takes the type last written
    EXPECT_EQ(Preferences::GetFloat("i", 0), 3.5f);
    EXPECT_EQ(Preferences::GetInt("i", -1), -1);
}

TEST_F(PreferencesTest, DeleteKeyAndDeleteAll) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    EXPECT_TRUE(Preferences::HasKey("a"));
    Preferences::DeleteKey("a");
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    // Saving the emptied store and loading it again shows that a deleted key does not come back
    // from the file.
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("b"));
}

TEST_F(PreferencesTest, UnsavedChangesAreNotOnDisk) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 2);
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("a", 0), 1);
}

TEST_F(PreferencesTest, BrokenFilesAreMovedAsideAndStoreStartsEmpty) {
    // Three ways to be unusable: JSON that is cut off, valid JSON whose root is an array and not
    // an object, and bytes that are not valid UTF-8.
    for (const char* text : {"{\"a\": 1,", "[1, 2]", "\xFF\xFE garbage"}) {
        ASSERT_TRUE(FileSystem::WriteAllText(File(), text));
        Preferences::Reset();
        // Cleared after Reset and before the first read, so the error found below must come from
        // the load that GetInt triggers, not from Reset or an earlier round.
        log.Clear();
        EXPECT_EQ(Preferences::GetInt("a", -1), -1) << text;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "preference")) << text;
        // From the second round on, a .corrupt file from the round before already exists, so
        // moving the broken file aside has to replace it.
        EXPECT_EQ(FileSystem::ReadAllText(File() + ".corrupt"), text);
        EXPECT_FALSE(FileSystem::Exists(File()));
        Preferences::SetInt("a", 3);
        ASSERT_TRUE(Preferences::Save());
        Preferences::Reset();
        EXPECT_EQ(Preferences::GetInt("a", -1), 3);
    }
}

TEST_F(PreferencesTest, UnsupportedValuesAreSkippedOthersKept) {
    // Numbers beyond the ranges of int and float: an unsigned one above the signed range once
    // read as -1, a float beyond the float range as infinity (which the next save lost).
    ASSERT_TRUE(FileSystem::WriteAllText(
        File(), R"({"ok": 4, "arr": [1], "big": 99999999999, "huge": 18446744073709551615, "far": 1e300,)"
                R"( "f": 0.5, "s": "x"})"));
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("ok", 0), 4);
    EXPECT_FALSE(Preferences::HasKey("arr"));
    EXPECT_FALSE(Preferences::HasKey("big"));
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_FALSE(Preferences::HasKey("far"));
    EXPECT_EQ(Preferences::GetFloat("f", 0), 0.5f);
    EXPECT_EQ(Preferences::GetString("s"), "x");
    // Entries that cannot be used are dropped one by one. The file as a whole is still valid, so
    // it is not moved aside.
    EXPECT_FALSE(FileSystem::Exists(File() + ".corrupt"));
}

TEST_F(PreferencesTest, NonFiniteFloatDoesNotBreakTheFile) {
    Preferences::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Preferences::SetInt("other", 9);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reset();
    EXPECT_EQ(Preferences::GetInt("other", 0), 9);
    // JSON has no NaN. The key comes back as a stored 0.0f and not as the default 1.0f, so it is
    // still present as a float, and the other key stays readable.
    EXPECT_EQ(Preferences::GetFloat("nan", 1.0f), 0.0f);
}

TEST_F(PreferencesTest, ResetReadsTheCurrentPersistentFolder) {
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    testutil::TempDir other;
    // The saved file stays in the first folder. Only the path changes, so finding no key proves
    // that Reset does not hold on to the old location.
    engine::Application::SetPersistentDataPath(other.Path());
    Preferences::Reset();
    EXPECT_FALSE(Preferences::HasKey("a"));
}

}  // namespace
