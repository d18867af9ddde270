/*
 * Checks the loading of packaged files by a path without extension, relative to the data path,
 * with optional overlay roots that are searched first. Put writes files into a temporary root,
 * then the tests load or list them through the static Resources functions. Since the data path and
 * overlay roots are global, the fixture sets them before each test and restores them afterwards.
 * The later tests cover paths that must not lead out of the root, whether by their text or through
 * a symbolic link.
 */
#include "engine/io/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

using engine::FileSystem;
using engine::Resources;

namespace {

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetDataPath(root.Path());
        Resources::SetOverlayRoots({});
    }
    void TearDown() override {
        Resources::SetOverlayRoots({});
        engine::Application::ResetPathsForTests();
    }
    // Writes a file below base, or below the fixture's root when base is null, creating its parent
    // folders first. A failed ASSERT returns only from this helper and the calling test goes on,
    // though it is still marked as failed.
    void Put(const std::string& rel, std::string_view text, const testutil::TempDir* base = nullptr) {
        std::string path = (base ? *base : root) / rel;
        ASSERT_TRUE(FileSystem::CreateDirectories(FileSystem::DirectoryName(path)));
        ASSERT_TRUE(FileSystem::WriteAllText(path, text));
    }
    testutil::TempDir root;
    engine::LogCapture log;
};

// Files are added from the lowest priority to the highest, so each new one must hide those before
// it: .json, then .bytes, then .txt.
TEST_F(ResourcesTest, TextLookupOrderAndBomStripping) {
    Put("Levels/one.json", "{}");
    EXPECT_EQ(Resources::LoadText("Levels/one"), "{}");
    // The literal is split after the byte order mark because b is a hex digit: written in one
    // piece, the escape \xBF would swallow the first letter of "bytes".
    Put("Levels/one.bytes",
        "\xEF\xBB\xBF"
        "bytes");
    EXPECT_EQ(Resources::LoadText("Levels/one"), "bytes");
    Put("Levels/one.txt", "text");
    EXPECT_EQ(Resources::LoadText("Levels/one"), "text");
    EXPECT_FALSE(Resources::LoadText("Levels/two").has_value());
    EXPECT_FALSE(Resources::LoadText("Levels/one.txt").has_value());  // no extension in the path
}

// The order is the reverse of the text lookup: .bytes wins over .txt, which serves only as the
// fallback. The content is returned raw, so the byte order mark stays.
TEST_F(ResourcesTest, BytesPreferBytesFileAndKeepBom) {
    Put("a.txt", "text");
    EXPECT_EQ(Resources::LoadBytes("a"), (std::vector<uint8_t>{'t', 'e', 'x', 't'}));
    Put("a.bytes", "\xEF\xBB\xBFz");
    EXPECT_EQ(Resources::LoadBytes("a"), (std::vector<uint8_t>{0xEF, 0xBB, 0xBF, 'z'}));
}

TEST_F(ResourcesTest, JsonKeepsKeyOrderAndReportsParseErrors) {
    Put("db/Prefab Database.json", R"({"zeta":1,"alpha":[true,null]})");
    auto j = Resources::LoadJson("db/Prefab Database");
    ASSERT_TRUE(j.has_value());
    // zeta before alpha shows that keys keep the order of the file; a container sorted by key
    // would print alpha first.
    EXPECT_EQ(j->dump(), R"({"zeta":1,"alpha":[true,null]})");
    Put("db/broken.json", "{\"a\":");
    EXPECT_FALSE(Resources::LoadJson("db/broken").has_value());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "db/broken"));
}

TEST_F(ResourcesTest, ReadsBackWhatWasJustWritten) {
    Put("LevelSaveFiles/Mine.bytes", "v1");
    EXPECT_EQ(Resources::LoadText("LevelSaveFiles/Mine"), "v1");
    // The same path is rewritten after it has been read, so a cache that kept the first content
    // would still return v1 here.
    Put("LevelSaveFiles/Mine.bytes", "v2");
    EXPECT_EQ(Resources::LoadText("LevelSaveFiles/Mine"), "v2");
    EXPECT_TRUE(Resources::Exists("LevelSaveFiles/Mine"));
    ASSERT_TRUE(FileSystem::DeleteFile(root / "LevelSaveFiles/Mine.bytes"));
    EXPECT_FALSE(Resources::Exists("LevelSaveFiles/Mine"));
}

TEST_F(ResourcesTest, ListMergesExtensionsSortsAndSkipsHiddenAndFolders) {
    for (const char* n :
         {"Splash/b.png", "Splash/a.txt", "Splash/a.bytes", "Splash/C.json", "Splash/.hidden", "Splash/sub/deep.txt"})
        Put(n, "x");
    // Sorted by character code, so the capital C (67) comes before a (97). The name a appears once
    // although it has two files, and neither .hidden nor the content of sub is listed.
    std::vector<std::string> expected{"C", "a", "b"};
    EXPECT_EQ(Resources::List("Splash"), expected);
    EXPECT_EQ(Resources::List("Splash/"), expected);
    EXPECT_TRUE(Resources::List("Nothing").empty());
    EXPECT_EQ(Resources::List(""), std::vector<std::string>{});
}

TEST_F(ResourcesTest, OverlayWinsAndListingsMerge) {
    testutil::TempDir overlay;
    Put("LevelSaveFiles/Shared.bytes", "packaged");
    Put("LevelSaveFiles/Packaged.bytes", "p");
    // Same relative name in both places: the overlay copy wins when loading, and the merged
    // listing shows the name only once.
    Put("LevelSaveFiles/Shared.bytes", "edited", &overlay);
    Put("LevelSaveFiles/New.bytes", "n", &overlay);
    Resources::SetOverlayRoots({overlay.Path()});
    EXPECT_EQ(Resources::LoadText("LevelSaveFiles/Shared"), "edited");
    EXPECT_EQ(Resources::LoadText("LevelSaveFiles/Packaged"), "p");
    EXPECT_EQ(Resources::List("LevelSaveFiles"), (std::vector<std::string>{"New", "Packaged", "Shared"}));
}

TEST_F(ResourcesTest, UnsafePathsAreRefusedAndLogged) {
    testutil::TempDir outside;
    Put("secret.txt", "secret", &outside);
    Put("in/ok.txt", "ok");
    // A relative path from the root to a file that really exists outside it. The load must
    // therefore fail because the path is refused, not because nothing is found.
    std::string rel = std::filesystem::relative(outside.Path(), root.Path()).string();
    // The entry with the embedded zero needs its explicit length of 7. Built from the plain
    // literal, the string would end at the zero and become in/ok, which is a valid path.
    const std::vector<std::string> bad = {"",
                                          "/etc/passwd",
                                          "../x",
                                          "in/../in/ok",
                                          "./in/ok",
                                          "in//ok",
                                          "in/./ok",
                                          "in\\ok",
                                          "in/ok/",
                                          std::string("in/ok\0x", 7),
                                          rel + "/secret",
                                          outside / "secret"};
    for (const std::string& p : bad) {
        EXPECT_FALSE(Resources::IsSafeResourcePath(p)) << p;
        // Cleared for each path, so that a message from an earlier one cannot satisfy the check.
        log.Clear();
        EXPECT_FALSE(Resources::LoadText(p).has_value()) << p;
        EXPECT_FALSE(Resources::LoadBytes(p).has_value()) << p;
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Refused")) << p;
    }
    EXPECT_TRUE(Resources::List("../").empty());
    // Dots are judged per path segment: "a.b" and "...x" are ordinary names, even though the
    // latter contains two dots in a row.
    for (const char* p : {"in/ok", "Ingame/Ingame Panel", "a.b/c", "...x"})
        EXPECT_TRUE(Resources::IsSafeResourcePath(p)) << p;
    EXPECT_EQ(Resources::LoadText("in/ok"), "ok");
}

TEST_F(ResourcesTest, SymbolicLinkLeavingTheRootIsRefused) {
    testutil::TempDir outside;
    Put("secret.txt", "secret", &outside);
    // The first argument is the target, the second the link. The text of escape/secret has no
    // suspicious segment, so the refusal has to come from where the path resolves to.
    std::filesystem::create_directory_symlink(outside.Path(), root / "escape");
    EXPECT_FALSE(Resources::LoadText("escape/secret").has_value());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "outside"));
    EXPECT_TRUE(Resources::List("escape").empty());
}

}  // namespace
