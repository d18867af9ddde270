/*
 * Tests the file functions against a real temporary folder that is fresh for each test. Beyond
 * plain reading and writing, it fixes what callers rely on when something goes wrong: a failed
 * write leaves the old file whole, errors are reported through the return value and the log, and
 * deleting a tree stays inside it. Several tests read raw bytes, modes or folder entries straight
 * from the system, so that the functions are not checked merely against themselves.
 */
#include "engine/io/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>

#include "engine/core/Log.h"
#include "engine/io/TempDir.h"

using engine::FileSystem;

namespace {

class FileSystemTest : public ::testing::Test {
  protected:
    testutil::TempDir dir;
    // Captures the log of each test, so that expected errors can be counted and searched.
    engine::LogCapture log;
};

TEST_F(FileSystemTest, TextRoundTripWithAndWithoutBom) {
    std::string plain = dir / "plain.txt", bom = dir / "bom.txt";
    ASSERT_TRUE(FileSystem::WriteAllText(plain, "h\xC3\xA9llo"));
    ASSERT_TRUE(FileSystem::WriteAllText(bom, "h\xC3\xA9llo", true));
    auto rawPlain = FileSystem::ReadAllBytes(plain);
    auto rawBom = FileSystem::ReadAllBytes(bom);
    ASSERT_TRUE(rawPlain && rawBom);
    // The accented letter takes two bytes in UTF-8, so five characters make 6 bytes; the byte
    // order mark adds 3 more.
    EXPECT_EQ(rawPlain->size(), 6u);
    ASSERT_EQ(rawBom->size(), 9u);
    EXPECT_EQ((*rawBom)[0], 0xEF);
    EXPECT_EQ((*rawBom)[1], 0xBB);
    EXPECT_EQ((*rawBom)[2], 0xBF);
    EXPECT_EQ(FileSystem::ReadAllText(plain), "h\xC3\xA9llo");
    // Reading as text strips the mark, so callers get the same string from both files.
    EXPECT_EQ(FileSystem::ReadAllText(bom), "h\xC3\xA9llo");
}

TEST_F(FileSystemTest, BinaryDataWithZerosSurvives) {
    // The zeros in the middle would cut the data short if it were handled as a C string anywhere.
    std::vector<uint8_t> data = {0xEE, 0xFF, 0xCA, 0x00, 0x00, 0x7F, 0x80};
    ASSERT_TRUE(FileSystem::WriteAllBytes(dir / "b.bytes", data));
    EXPECT_EQ(FileSystem::ReadAllBytes(dir / "b.bytes"), data);
    // Empty files are files too.
    ASSERT_TRUE(FileSystem::WriteAllBytes(dir / "empty.bytes", std::vector<uint8_t>{}));
    EXPECT_EQ(FileSystem::ReadAllBytes(dir / "empty.bytes"), std::vector<uint8_t>{});
}

TEST_F(FileSystemTest, OverwriteReplacesAndLeavesNoTemporaryFiles) {
    std::string f = dir / "save.bytes";
    // The first version is longer on purpose: writing over it in place without truncating would
    // leave its tail behind "short".
    ASSERT_TRUE(FileSystem::WriteAllText(f, "a much longer first version"));
    ASSERT_TRUE(FileSystem::WriteAllText(f, "short"));
    EXPECT_EQ(FileSystem::ReadAllText(f), "short");
    EXPECT_EQ(FileSystem::ListFiles(dir.Path()), std::vector<std::string>{"save.bytes"});
    // Hidden temporaries would show up here too.
    EXPECT_EQ(std::filesystem::directory_iterator(dir.Path())->path().filename(), "save.bytes");
}

TEST_F(FileSystemTest, FailedWriteKeepsOldFileAndReportsFailure) {
    std::string f = dir / "save.bytes";
    ASSERT_TRUE(FileSystem::WriteAllText(f, "old"));
    // A file size limit makes the write itself fail half-way (works for root too).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
    // the write returns an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Lowers just the soft limit, which may be raised again without special rights. The 4096 bytes
    // below cannot fit in 8.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool wrote = FileSystem::WriteAllText(f, std::string(4096, 'n'));
    ::setrlimit(RLIMIT_FSIZE, &old);
    // The limit and the handler are put back before any check runs, so a failing check cannot
    // leave the rest of the process under the 8-byte limit.
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(wrote);
    EXPECT_EQ(FileSystem::ReadAllText(f), "old");
    EXPECT_EQ(FileSystem::ListFiles(dir.Path()), std::vector<std::string>{"save.bytes"});
    // Counted with the raw iterator, which also sees hidden names.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);  // no temporary left
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "save.bytes"));
}

TEST_F(FileSystemTest, AWriteTakesOnlyTheModeOfTheRegularFileItReplaces) {
    // Uses lstat so that a link reports its own type and mode rather than those of its target.
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode;
    };
    const std::string plain = dir / "plain", setId = dir / "setid", link = dir / "link", target = dir / "target";
    ASSERT_TRUE(FileSystem::WriteAllText(plain, "1"));
    EXPECT_EQ(mode(plain) & 07777, 0644u);
    ::chmod(plain.c_str(), 0640);
    ASSERT_TRUE(FileSystem::WriteAllText(plain, "2"));
    // The replaced file's mode carries over, so a file that the user has restricted stays
    // restricted after a save.
    EXPECT_EQ(mode(plain) & 07777, 0640u);
    ASSERT_TRUE(FileSystem::WriteAllText(setId, "1"));
    ::chmod(setId.c_str(), 06755);
    ASSERT_TRUE(FileSystem::WriteAllText(setId, "2"));
    // 06755 is the set-user and set-group bits, 06000, on top of 0755; just the ordinary
    // permission bits are taken over.
    EXPECT_EQ(mode(setId) & 07777, 0755u) << "no set-id bits";
    // Over a link: the link is replaced by a new file; its target lends nothing and stays.
    ASSERT_TRUE(FileSystem::WriteAllText(target, "theirs"));
    ::chmod(target.c_str(), 04777);
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_TRUE(FileSystem::WriteAllText(link, "ours"));
    // A regular file under lstat proves that the link itself was replaced and not written through.
    EXPECT_TRUE(S_ISREG(mode(link)));
    EXPECT_EQ(mode(link) & 07777, 0644u);
    EXPECT_EQ(mode(target) & 07777, 04777u);
    EXPECT_EQ(FileSystem::ReadAllText(target), "theirs");
    // Owner-only whatever was there.
    ASSERT_TRUE(FileSystem::WriteAllText(plain, "3", false, FileSystem::Permissions::OwnerOnly));
    // The explicit request wins over the 0640 that the old file had.
    EXPECT_EQ(mode(plain) & 07777, 0600u);
}

TEST_F(FileSystemTest, AFileOverTheReadLimitIsRefusedUnread) {
    const std::string f = dir / "big";
    ASSERT_TRUE(FileSystem::WriteAllText(f, std::string(100, 'x')));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_EQ(FileSystem::ReadAllBytes(f, 100)->size(), 100u);
    EXPECT_FALSE(FileSystem::ReadAllText(f, 99).has_value());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "larger than 99 bytes"));
    // A huge sparse file costs no memory to refuse.
    ASSERT_EQ(::truncate(f.c_str(), off_t{1} << 40), 0);
    // The file now claims 1 TiB against a limit of 1 MiB, so the size has to be checked before any
    // buffer is made.
    EXPECT_FALSE(FileSystem::ReadAllBytes(f, 1 << 20).has_value());
}

TEST_F(FileSystemTest, WritingIntoMissingFolderOrOverFolderFails) {
    // Writing does not create the parent folder; the caller has to do that first.
    EXPECT_FALSE(FileSystem::WriteAllText(dir / "missing/x.txt", "x"));
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "folder"));
    EXPECT_FALSE(FileSystem::WriteAllText(dir / "folder", "x"));
    EXPECT_TRUE(FileSystem::IsDirectory(dir / "folder"));
    EXPECT_GE(log.Count(engine::LogSeverity::Error), 2u);
}

TEST_F(FileSystemTest, ReadingMissingFileLogsAndReturnsNothing) {
    EXPECT_FALSE(FileSystem::ReadAllBytes(dir / "nope").has_value());
    EXPECT_FALSE(FileSystem::ReadAllText(dir.Path()).has_value());  // a folder
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
}

TEST_F(FileSystemTest, CreateDirectoriesOwnerOnlyAppliesToEveryNewLevel) {
    std::string deep = dir / "a/b/c";
    ASSERT_TRUE(FileSystem::CreateDirectories(deep, true));
    // Looks at each level, because a mode applied just to the last folder would leave its parents
    // open to other users.
    for (const std::string& p : std::vector<std::string>{dir / "a", dir / "a/b", deep}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    // A folder that already exists counts as success, so callers need not check first.
    EXPECT_TRUE(FileSystem::CreateDirectories(deep, true));  // already there
    ASSERT_TRUE(FileSystem::WriteAllText(dir / "file", "x"));
    // A regular file stands where the parent folder should be, so nothing can be created below it.
    EXPECT_FALSE(FileSystem::CreateDirectories(dir / "file/sub"));
}

TEST_F(FileSystemTest, ListFilesFiltersBySuffixAndSortsSkippingFolders) {
    for (const char* n : {"b.bytes", "a.bytes", "c.txt", "B.bytes", "x.bytes.bak"})
        ASSERT_TRUE(FileSystem::WriteAllText(dir / n, n));
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "d.bytes"));
    // Sorting goes by byte value, so capital B comes before small a. The .bak file contains the
    // suffix but does not end with it, and d.bytes is a folder.
    EXPECT_EQ(FileSystem::ListFiles(dir.Path(), ".bytes"), (std::vector<std::string>{"B.bytes", "a.bytes", "b.bytes"}));
    EXPECT_EQ(FileSystem::ListFiles(dir.Path()).size(), 5u);
    // A missing folder gives an empty list, the same as a folder without matches.
    EXPECT_TRUE(FileSystem::ListFiles(dir / "none", ".bytes").empty());
    EXPECT_EQ(FileSystem::ListDirectories(dir.Path()), std::vector<std::string>{"d.bytes"});
}

TEST_F(FileSystemTest, DeleteMoveAndRecursiveDelete) {
    std::string f = dir / "f.txt";
    ASSERT_TRUE(FileSystem::WriteAllText(f, "1"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir / "g.txt", "2"));
    // The target already exists and is replaced; its old content "2" is gone afterwards.
    EXPECT_TRUE(FileSystem::MoveFile(f, dir / "g.txt"));
    EXPECT_FALSE(FileSystem::Exists(f));
    EXPECT_EQ(FileSystem::ReadAllText(dir / "g.txt"), "1");
    EXPECT_FALSE(FileSystem::MoveFile(f, dir / "h.txt"));

    EXPECT_TRUE(FileSystem::DeleteFile(dir / "g.txt"));
    // Success means that the file is not there, so deleting twice is fine.
    EXPECT_TRUE(FileSystem::DeleteFile(dir / "g.txt"));  // already gone
    EXPECT_FALSE(FileSystem::Exists(dir / "g.txt"));

    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "tree/sub"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir / "tree/sub/x", "x"));
    // A folder is refused here, so a wrong path cannot take a whole tree with it.
    EXPECT_FALSE(FileSystem::DeleteFile(dir / "tree"));
    EXPECT_TRUE(FileSystem::DeleteDirectory(dir / "tree"));
    EXPECT_FALSE(FileSystem::Exists(dir / "tree"));
    EXPECT_TRUE(FileSystem::DeleteDirectory(dir / "tree"));
}

TEST_F(FileSystemTest, DeleteDirectoryDoesNotFollowLinks) {
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "keep"));
    ASSERT_TRUE(FileSystem::WriteAllText(dir / "keep/precious", "x"));
    ASSERT_TRUE(FileSystem::CreateDirectories(dir / "gone"));
    // The link sits inside the folder to be deleted but points outside it; removing the link must
    // not empty the folder behind it.
    std::filesystem::create_directory_symlink(dir / "keep", dir / "gone/link");
    EXPECT_TRUE(FileSystem::DeleteDirectory(dir / "gone"));
    EXPECT_TRUE(FileSystem::Exists(dir / "keep/precious"));
}

TEST(FileSystemPaths, CombineAndNames) {
    struct Case {
        std::string a, b, joined;
    };
    // A separator is added only between two non-empty parts that lack one, and an absolute second
    // part replaces the first.
    for (const Case& c : std::vector<Case>{{"a", "b", "a/b"},
                                           {"a/", "b", "a/b"},
                                           {"", "b", "b"},
                                           {"a", "", "a"},
                                           {"a", "/abs", "/abs"},
                                           {"/", "x", "/x"}})
        EXPECT_EQ(FileSystem::Combine(c.a, c.b), c.joined) << c.a << " + " << c.b;
    EXPECT_EQ(FileSystem::FileName("dir/sub/Level 1.bytes"), "Level 1.bytes");
    EXPECT_EQ(FileSystem::FileName("plain"), "plain");
    // Only the last dot starts the extension, and in the next case the dot in the folder name does
    // not count.
    EXPECT_EQ(FileSystem::FileNameWithoutExtension("dir/a.b.bytes"), "a.b");
    EXPECT_EQ(FileSystem::FileNameWithoutExtension("dir.x/noext"), "noext");
    EXPECT_EQ(FileSystem::DirectoryName("dir/sub/f"), "dir/sub");
    EXPECT_EQ(FileSystem::DirectoryName("f"), "");
    // A file directly under the root keeps the slash, which sets it apart from a bare name with no
    // folder.
    EXPECT_EQ(FileSystem::DirectoryName("/f"), "/");
}

}  // namespace
