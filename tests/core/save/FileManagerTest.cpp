// The store's files: folders, saving and loading, names, listings, removal and the editor's
// in-memory snapshots.
#include "FileManagerTestFixture.h"

namespace tilehop {

using engine::FileSystem;
using engine::LogSeverity;

namespace {

// Types with a folder of their own map to a subfolder, while in the game directory the others map
// to the base folder itself. The removal tests below depend on that difference.
TEST_F(FileManagerTest, FoldersOfEachKindAndType) {
    const std::string game = GameFolder();
    struct Case {
        Dir dir;
        Type type;
        std::string path;
    };
    const Case cases[] = {
        {Dir::GameDirectory, Type::None, game},
        {Dir::GameDirectory, Type::LevelBackupSave, game + "/Backups"},
        {Dir::GameDirectory, Type::LevelClipboardSave, game + "/Clipboards"},
        {Dir::GameDirectory, Type::LevelEditorProfileSave, game + "/Profile"},
        {Dir::GameDirectory, Type::LevelMemoryUndoSave, game},
        {Dir::GameDirectory, Type::CurvyPrefab, game},
        {Dir::ResourcesDirectory, Type::LevelSave, data / "LevelSaveFiles"},
        {Dir::ResourcesDirectory, Type::DailyLevelSave, data / "DailyLevelSaveFiles"},
        {Dir::ResourcesDirectory, Type::EnvironmentSave, data / "EnvironmentSaveFiles"},
        {Dir::ResourcesDirectory, Type::GameSplineSave, data / "GameSplineSaveFiles"},
        {Dir::ResourcesDirectory, Type::AssistantGameSplineSave, data / "AssistantGameSplineSaveFiles"},
        {Dir::Memory, Type::LevelSave, ""},
        {Dir::Memory, Type::None, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileManager::GetPath(c.dir, c.type), c.path) << int(c.dir) << "/" << int(c.type);
    }
    // These paths are relative to a resources root, and a type without one gives no value instead
    // of a base folder.
    EXPECT_EQ(FileManager::GetResourcesPath(Type::LevelSave), "LevelSaveFiles");
    EXPECT_EQ(FileManager::GetResourcesPath(Type::CurvyPrefab), "Splines");
    EXPECT_EQ(FileManager::GetResourcesPath(Type::GameSplineSave), "GameSplineSaveFiles");
    EXPECT_FALSE(FileManager::GetResourcesPath(Type::LevelBackupSave).has_value());
    EXPECT_FALSE(FileManager::GetResourcesPath(Type::AssistantGameSplineSave).has_value());

    testutil::TempDir mirror;
    // From here on the resources directory resolves into the mirror rather than the data folder.
    FileManager::SetResourcesRoot(mirror.Path());
    EXPECT_EQ(FileManager::GetPath(Dir::ResourcesDirectory, Type::LevelSave), mirror / "LevelSaveFiles");
}

TEST_F(FileManagerTest, SaveWritesContainerAndLoadReadsItBack) {
    const std::string text = "{\"name\": \"Caf\xC3\xA9\"}";
    ASSERT_TRUE(FileManager::Save("Level 1", text, Dir::GameDirectory, Type::LevelClipboardSave, false));
    const std::string path = GameFolder() + "/Clipboards/Level 1.bytes";
    auto raw = FileSystem::ReadAllBytes(path);
    ASSERT_TRUE(raw.has_value());
    EXPECT_EQ(FileManager::Decompress(*raw), text);
    // The exact listing also shows that saving leaves no second file beside the finished one.
    EXPECT_EQ(FileSystem::ListFiles(GameFolder() + "/Clipboards"), std::vector<std::string>{"Level 1.bytes"});
    EXPECT_EQ(FileManager::Load("Level 1", Dir::GameDirectory, Type::LevelClipboardSave), text);
    // The text came out of the container, not through the plain-text fallback.
    EXPECT_FALSE(log.Contains("Decompress failed"));
}

TEST_F(FileManagerTest, ExistingFileIsKeptUnlessOverrideIsOn) {
    std::vector<FileManager::ErrorData> raised;
    // The listener keeps copies of the events, so their fields can be checked after Save has
    // returned.
    FileManager::onExistsFileNotOverrideEvent.AddListener([&](const auto& e) { raised.push_back(e); });
    ASSERT_TRUE(FileManager::Save("L", "first", Dir::GameDirectory, Type::LevelClipboardSave, false));
    EXPECT_TRUE(raised.empty());

    EXPECT_FALSE(FileManager::Save("L", "second", Dir::GameDirectory, Type::LevelClipboardSave, false));
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].path, GameFolder() + "/Clipboards/L.bytes");
    // The event carries the text that was turned down, not the one on disk, so a listener has what
    // it needs to save again with override on.
    EXPECT_EQ(raised[0].content, "second");
    EXPECT_EQ(raised[0].directoryType, Dir::GameDirectory);
    EXPECT_EQ(raised[0].fileType, Type::LevelClipboardSave);
    EXPECT_EQ(FileManager::Load("L", Dir::GameDirectory, Type::LevelClipboardSave), "first");

    EXPECT_TRUE(FileManager::Save("L", "third", Dir::GameDirectory, Type::LevelClipboardSave, true));
    // Still one event: an overwrite that was asked for raises nothing.
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(FileManager::Load("L", Dir::GameDirectory, Type::LevelClipboardSave), "third");
}

TEST_F(FileManagerTest, BackupsAreTimeStampedPerSecond) {
    int asked = 0;
    FileManager::onExistsFileNotOverrideEvent.AddListener([&](const auto&) { ++asked; });
    // The file name is built from the clock, so the time has to be fixed for an exact name.
    FixClock(2021, 3, 5, 9, 2, 7);
    ASSERT_TRUE(FileManager::Save("L", "v1", Dir::GameDirectory, Type::LevelBackupSave, false));
    // The hour is written without a leading zero, unlike the month, day, minute and second:
    // 09:02:07 gives 9_02_07.
    EXPECT_TRUE(FileSystem::IsFile(GameFolder() + "/Backups/L_21_03_05_9_02_07.bytes"));
    EXPECT_FALSE(FileManager::Save("L", "v2", Dir::GameDirectory, Type::LevelBackupSave, false));
    EXPECT_EQ(asked, 0);  // a second backup in one second is skipped quietly
    // Ten hours and one second later, so the new name differs and the hour has two digits.
    FixClock(2021, 3, 5, 19, 2, 8);
    ASSERT_TRUE(FileManager::Save("L", "v2", Dir::GameDirectory, Type::LevelBackupSave, false));
    // Names are sorted as text, and "1" comes before "9", so the backup of 19 o'clock is listed
    // ahead of the earlier one of 9 o'clock. The order of the list is not the order in time.
    EXPECT_EQ(FileManager::GetFileNames(Dir::GameDirectory, Type::LevelBackupSave),
              (std::vector<std::string>{"L_21_03_05_19_02_08", "L_21_03_05_9_02_07"}));
    EXPECT_EQ(FileManager::Load("L_21_03_05_9_02_07", Dir::GameDirectory, Type::LevelBackupSave), "v1");
}

// The rules for typed names are stricter than those of Save and Load: a dot is refused here,
// although a file named "level.v2" can be saved. An accepted name gives an empty refusal, and a
// refused one gives text that contains the expected part. "../x" breaks two rules and must report
// the slash, and a backslash gets that same reason.
TEST(FileManagerNames, TypedNamesAreRefusedWithTheirReason) {
    struct Case {
        // A std::string, because one of the names has a zero byte in the middle that a C string
        // would end at.
        std::string name;
        const char* reason;  // a part of the reason; nullptr: accepted
    };
    const Case cases[] = {
        {"../x", "\"/\""},
        {"a/b", "\"/\""},
        {"a\\b", "\"/\""},
        {"a.b", "\".\""},
        {"lab.v2", "\".\""},
        {"", "needed"},
        {"   ", "blank"},
        {std::string("a\0b", 3), "control"},
        {std::string(129, 'x'), "at most"},
        {"lab1_24_01_05_9_03_07", nullptr},
        {"My level 2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = FileManager::TypedNameRefusal(c.name);
        if (c.reason == nullptr) {
            // No reason expected means no refusal text at all.
            EXPECT_EQ(refusal, "");
        } else {
            EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
        }
    }
}

// A missing file raises one event per Load, for the game directory and for resources, and for
// resources both while playing and not. The events are checked together at the end in the order of
// the calls.
TEST_F(FileManagerTest, MissingFileRaisesEventAndGivesNone) {
    std::vector<FileManager::ErrorData> raised;
    FileManager::onFileNotExistsEvent.AddListener([&](const auto& e) { raised.push_back(e); });
    EXPECT_FALSE(FileManager::Load("nope", Dir::GameDirectory, Type::LevelBackupSave).has_value());
    EXPECT_FALSE(FileManager::Load("daily_1_737424", Dir::ResourcesDirectory, Type::DailyLevelSave).has_value());
    // Resources are loaded once more with playing switched off, and the event must look the same.
    engine::Application::SetIsPlaying(false);
    EXPECT_FALSE(FileManager::Load("gone", Dir::ResourcesDirectory, Type::LevelSave).has_value());
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(raised[0].path, GameFolder() + "/Backups/nope.bytes");
    // For a failed load the content field holds the requested name, as there is no text to pass
    // on.
    EXPECT_EQ(raised[0].content, "nope");
    // Even for a resource read during play, the event gives the full path in the data folder with
    // its extension.
    EXPECT_EQ(raised[1].path, data / "DailyLevelSaveFiles/daily_1_737424.bytes");
    EXPECT_EQ(raised[1].directoryType, Dir::ResourcesDirectory);
    EXPECT_EQ(raised[1].fileType, Type::DailyLevelSave);
    EXPECT_EQ(raised[2].path, data / "LevelSaveFiles/gone.bytes");
}

TEST_F(FileManagerTest, ResourcesReadAsContainerOrPlainText) {
    const std::string json = "{\"tiles\": []}";
    WriteFile(data / "LevelSaveFiles/packed.bytes", *FileManager::Compress(json));
    // The plain file starts with a UTF-8 byte order mark; the loaded text is compared with json
    // alone, so the mark has to be dropped.
    WriteFile(data / "LevelSaveFiles/plain.bytes", Bytes("\xEF\xBB\xBF" + json));
    WriteFile(data / "EnvironmentSaveFiles/env.json", Bytes(json));
    // Load must give the same text with playing on and off, so both settings run against the same
    // files.
    for (bool playing : {true, false}) {
        SCOPED_TRACE(playing);
        engine::Application::SetIsPlaying(playing);
        EXPECT_EQ(FileManager::Load("packed", Dir::ResourcesDirectory, Type::LevelSave), json);
        EXPECT_EQ(FileManager::Load("plain", Dir::ResourcesDirectory, Type::LevelSave), json);
    }
    // Packaged text resources with another extension are found while the game runs.
    engine::Application::SetIsPlaying(true);
    EXPECT_EQ(FileManager::Load("env", Dir::ResourcesDirectory, Type::EnvironmentSave), json);
}

TEST_F(FileManagerTest, DamagedFileGivesNoneNamesTheFileAndKeepsIt) {
    std::vector<uint8_t> cut = *FileManager::Compress("{\"tiles\": {\"data\": {}}}");
    // Four bytes less removes the length at the end of the GZip trailer, so the container is
    // recognised but incomplete.
    cut.resize(cut.size() - 4);
    const std::string path = GameFolder() + "/Clipboards/cut.bytes";
    WriteFile(path, cut);
    // The same damage goes into both places, as each must report the name of its own file.
    WriteFile(data / "LevelSaveFiles/cut.bytes", cut);
    EXPECT_FALSE(FileManager::Load("cut", Dir::GameDirectory, Type::LevelClipboardSave).has_value());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, path));
    EXPECT_FALSE(FileManager::Load("cut", Dir::ResourcesDirectory, Type::LevelSave).has_value());
    // For a resource the error is matched by folder and name, without an extension.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "LevelSaveFiles/cut"));
    // The damaged file must stay byte for byte as it was, so that a failed load destroys nothing.
    EXPECT_EQ(FileSystem::ReadAllBytes(path), cut);
}

// With a mirror set, saves to the resources directory go there and leave the data folder
// untouched. Loads and listings cover the mirror and the data folder together, so shipped levels
// stay reachable beside the drawn ones.
TEST_F(FileManagerTest, WritableResourcesMirrorIsWhatTheGameReadsAndLists) {
    // Written to the data folder before the mirror is set, so this file exists only there.
    WriteFile(data / "LevelSaveFiles/Shipped.bytes", *FileManager::Compress("shipped"));
    testutil::TempDir mirror;
    FileManager::SetResourcesRoot(mirror.Path());
    ASSERT_TRUE(FileManager::Save("Drawn", "drawn", Dir::ResourcesDirectory, Type::LevelSave, false));
    EXPECT_TRUE(FileSystem::IsFile(mirror / "LevelSaveFiles/Drawn.bytes"));
    EXPECT_FALSE(FileSystem::Exists(data / "LevelSaveFiles/Drawn.bytes"));
    EXPECT_EQ(FileManager::Load("Drawn", Dir::ResourcesDirectory, Type::LevelSave), "drawn");
    // The mirror has no file of this name, so the text comes from the data folder.
    EXPECT_EQ(FileManager::Load("Shipped", Dir::ResourcesDirectory, Type::LevelSave), "shipped");
    EXPECT_EQ(FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelSave),
              (std::vector<std::string>{"Drawn", "Shipped"}));
    // Saved again, the next read sees the new text at once.
    ASSERT_TRUE(FileManager::Save("Drawn", "drawn again", Dir::ResourcesDirectory, Type::LevelSave, true));
    // A text kept from the earlier load would still read "drawn" here.
    EXPECT_EQ(FileManager::Load("Drawn", Dir::ResourcesDirectory, Type::LevelSave), "drawn again");

    FileManager::SetResourcesRoot("");
    // With no overlay root left, the file that exists only in the mirror can no longer be found.
    EXPECT_TRUE(engine::Resources::OverlayRoots().empty());
    EXPECT_FALSE(FileManager::Load("Drawn", Dir::ResourcesDirectory, Type::LevelSave).has_value());
}

// Every entry point that takes a name has to refuse these before it touches the disk: Save, both
// kinds of Load, and Remove. Names exactly at the length limit and names with inner dots pass.
TEST_F(FileManagerTest, NamesThatWouldChangeThePathAreRefused) {
    const std::string bad[] = {"",
                               ".",
                               "..",
                               "../escape",
                               "a/b",
                               "/abs",
                               "a\\b",
                               std::string("a\0b", 3),
                               std::string(FileManager::kMaxFileNameLength + 1, 'x')};
    FileSystem::WriteAllText(persistent / "escape.bytes", "keep");
    for (const std::string& name : bad) {
        SCOPED_TRACE(name);
        // Cleared for each name, so that the count below belongs to this name alone.
        log.Clear();
        EXPECT_FALSE(FileManager::Save(name, "x", Dir::GameDirectory, Type::LevelClipboardSave, true));
        EXPECT_FALSE(FileManager::Load(name, Dir::GameDirectory, Type::LevelClipboardSave).has_value());
        EXPECT_FALSE(FileManager::Load(name, Dir::ResourcesDirectory, Type::LevelSave).has_value());
        EXPECT_FALSE(FileManager::Remove(name, Dir::GameDirectory, Type::LevelClipboardSave));
        // One error from each of the four calls above; a call that refused silently or failed for
        // another reason would change the count.
        EXPECT_EQ(log.Count(LogSeverity::Error), 4u);
        EXPECT_TRUE(log.Contains(LogSeverity::Error, "Refused file name"));
    }
    EXPECT_TRUE(FileSystem::ListFiles(GameFolder() + "/Clipboards").empty());
    EXPECT_TRUE(FileSystem::IsFile(persistent / "escape.bytes"));
    // An extension handed to Remove is part of the name.
    EXPECT_FALSE(FileManager::Remove("x", Dir::GameDirectory, Type::LevelClipboardSave, "/../../escape.bytes"));
    EXPECT_TRUE(FileSystem::IsFile(persistent / "escape.bytes"));

    // Dots and spaces inside a name are fine, and the name lists and reopens.
    const std::string good[] = {"level.v2", "..hidden", "Level 7 (copy)",
                                std::string(FileManager::kMaxFileNameLength, 'y')};
    // The last name is exactly kMaxFileNameLength long, so the limit counts the name without the
    // added extension.
    for (const std::string& name : good) {
        EXPECT_TRUE(FileManager::Save(name, "t:" + name, Dir::GameDirectory, Type::LevelClipboardSave, true)) << name;
        EXPECT_EQ(FileManager::Load(name, Dir::GameDirectory, Type::LevelClipboardSave), "t:" + name);
    }
    // The order follows the byte values: a dot comes before capitals, and capitals come before
    // small letters.
    EXPECT_EQ(FileManager::GetFileNames(Dir::GameDirectory, Type::LevelClipboardSave),
              (std::vector<std::string>{"..hidden", "Level 7 (copy)", "level.v2", good[3]}));
}

TEST_F(FileManagerTest, ListingsShowTheAskedFolderWithoutTheExtension) {
    // One byte is no valid container, but a listing goes by the file names and does not need
    // readable content.
    WriteFile(GameFolder() + "/Backups/A_21_01_01_1_00_00.bytes", {1});
    WriteFile(GameFolder() + "/Clipboards/copy.one.bytes", {1});
    WriteFile(GameFolder() + "/Clipboards/notes.txt", {1});
    WriteFile(GameFolder() + "/Clipboards/.bytes", {1});
    WriteFile(data / "LevelSaveFiles/b.bytes", {1});
    WriteFile(data / "LevelSaveFiles/a.json", {1});
    WriteFile(data / "Splines/Arc.json", {1});
    EXPECT_EQ(FileManager::GetFileNames(Dir::GameDirectory, Type::LevelBackupSave),
              std::vector<std::string>{"A_21_01_01_1_00_00"});
    // Only the last extension is cut, so "copy.one.bytes" becomes "copy.one". "notes.txt" has the
    // wrong extension and ".bytes" has no name, so neither is listed.
    EXPECT_EQ(FileManager::GetFileNames(Dir::GameDirectory, Type::LevelClipboardSave),
              std::vector<std::string>{"copy.one"});
    // This folder was not created, and that gives an empty list rather than an error.
    EXPECT_TRUE(FileManager::GetFileNames(Dir::GameDirectory, Type::LevelEditorProfileSave).empty());
    // Resource listings accept other extensions too, so the .json file appears beside the .bytes
    // file.
    EXPECT_EQ(FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelSave),
              (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(FileManager::GetFileNames(Dir::ResourcesDirectory, Type::CurvyPrefab), std::vector<std::string>{"Arc"});
    // A type without a resources path and the Memory kind have nothing to list, and both give an
    // empty result.
    EXPECT_TRUE(FileManager::GetFileNames(Dir::ResourcesDirectory, Type::LevelBackupSave).empty());
    EXPECT_TRUE(FileManager::GetFileNames(Dir::Memory, Type::LevelSave).empty());
}

// Removing a file that is already gone counts as success as long as its folder exists; a missing
// folder counts as failure. Types that map to the base folder are refused outright.
TEST_F(FileManagerTest, RemoveActsOnlyInsideTheTypesFolder) {
    ASSERT_TRUE(FileManager::Save("L", "x", Dir::GameDirectory, Type::LevelClipboardSave, false));
    EXPECT_TRUE(FileManager::Remove("L", Dir::GameDirectory, Type::LevelClipboardSave));
    EXPECT_FALSE(FileSystem::Exists(GameFolder() + "/Clipboards/L.bytes"));
    EXPECT_TRUE(FileManager::Remove("L", Dir::GameDirectory, Type::LevelClipboardSave));  // already gone

    log.Clear();
    EXPECT_FALSE(FileManager::Remove("L", Dir::GameDirectory, Type::LevelBackupSave));  // no folder yet
    // The missing folder is reported as a single exception in the log, besides the false result.
    EXPECT_EQ(log.Count(LogSeverity::Exception), 1u);

    WriteFile(GameFolder() + "/Clipboards/profile.json", {1});
    // The given extension takes the place of ".bytes", so the file removed is profile.json.
    EXPECT_TRUE(FileManager::Remove("profile", Dir::GameDirectory, Type::LevelClipboardSave, ".json"));
    EXPECT_FALSE(FileSystem::Exists(GameFolder() + "/Clipboards/profile.json"));

    // Types without a folder of their own would reach the base folder; Memory has none.
    WriteFile(GameFolder() + "/base.bytes", {1});
    // The file exists at the very path these two types map to, so the refusal comes from the type
    // and not from a missing file.
    EXPECT_FALSE(FileManager::Remove("base", Dir::GameDirectory, Type::None));
    EXPECT_FALSE(FileManager::Remove("base", Dir::GameDirectory, Type::LevelMemoryUndoSave));
    EXPECT_FALSE(FileManager::Remove("base", Dir::Memory, Type::LevelSave));
    EXPECT_TRUE(FileSystem::IsFile(GameFolder() + "/base.bytes"));

    // A folder with the file's name is not deleted.
    ASSERT_TRUE(FileSystem::CreateDirectories(GameFolder() + "/Clipboards/dir.bytes"));
    EXPECT_FALSE(FileManager::Remove("dir", Dir::GameDirectory, Type::LevelClipboardSave));
    EXPECT_TRUE(FileSystem::IsDirectory(GameFolder() + "/Clipboards/dir.bytes"));
}

// A recursive delete on the base folder would take all saved files with it, so types without a
// folder of their own must be refused.
TEST_F(FileManagerTest, DeleteDirectoryOnlyForTypesWithAFolder) {
    ASSERT_TRUE(FileManager::Save("a", "x", Dir::GameDirectory, Type::LevelClipboardSave, false));
    // Saved with Type::None, this file lands directly in the base folder and shows later that the
    // folder survived.
    ASSERT_TRUE(FileManager::Save("keep", "x", Dir::GameDirectory, Type::None, false));
    // The folder still holds a.bytes, so the delete has to remove its contents as well.
    EXPECT_TRUE(FileManager::DeleteDirectory(Dir::GameDirectory, Type::LevelClipboardSave));
    EXPECT_FALSE(FileSystem::Exists(GameFolder() + "/Clipboards"));
    // Unlike Remove on a missing file, a second delete of the folder reports false.
    EXPECT_FALSE(FileManager::DeleteDirectory(Dir::GameDirectory, Type::LevelClipboardSave));  // already gone

    EXPECT_FALSE(FileManager::DeleteDirectory(Dir::GameDirectory, Type::None));
    // Refused although this type does have a resources path for reading.
    EXPECT_FALSE(FileManager::DeleteDirectory(Dir::ResourcesDirectory, Type::CurvyPrefab));
    EXPECT_FALSE(FileManager::DeleteDirectory(Dir::Memory, Type::LevelSave));
    EXPECT_TRUE(FileSystem::IsFile(GameFolder() + "/keep.bytes"));
    EXPECT_TRUE(FileSystem::IsFile(data / "logMode.txt"));
}

// Undo snapshots form a history per name in which the newest entry is the current state. Loading
// an undo step moves that entry to the redo side and gives the one before it. Refresh snapshots
// are kept apart and can be read repeatedly.
TEST_F(FileManagerTest, MemoryKindHoldsTheEditorsSnapshots) {
    for (const char* v : {"v1", "v2", "v3"}) {
        // Saving the same name three times with override off succeeds, since each save adds a
        // snapshot instead of replacing a file.
        EXPECT_TRUE(FileManager::Save("L", v, Dir::Memory, Type::LevelMemoryUndoSave, false));
    }
    EXPECT_TRUE(FileManager::ExistsLavelSaveInMemory("L", Type::LevelMemoryUndoSave));
    EXPECT_FALSE(FileManager::ExistsLavelSaveInMemory("M", Type::LevelMemoryUndoSave));
    // Snapshots are looked up by type as well as by name.
    EXPECT_FALSE(FileManager::ExistsLavelSaveInMemory("L", Type::LevelSave));
    // v3 is the current state, so the first undo sets it aside for redo and gives v2; the next one
    // sets v2 aside and gives v1.
    EXPECT_EQ(FileManager::Load("L", Dir::Memory, Type::LevelMemoryUndoSave), "v2");
    EXPECT_EQ(FileManager::Load("L", Dir::Memory, Type::LevelMemoryUndoSave), "v1");
    // v1 is the oldest state, with nothing before it to go back to.
    EXPECT_FALSE(FileManager::Load("L", Dir::Memory, Type::LevelMemoryUndoSave).has_value());
    // Redo runs in the reverse order of the undo steps: v2 was set aside last and comes back
    // first, then v3.
    EXPECT_EQ(FileManager::Load("L", Dir::Memory, Type::LevelMemoryRedoSave), "v2");
    EXPECT_EQ(FileManager::GetLevelSaveInMemory("L", Type::LevelMemoryRedoSave), "v3");
    // The read above took v3 out, so the redo side is now used up.
    EXPECT_FALSE(FileManager::GetLevelSaveInMemory("L", Type::LevelMemoryRedoSave).has_value());

    EXPECT_TRUE(FileManager::Save("L", "r", Dir::Memory, Type::LevelMemoryRefreshSave, false));
    EXPECT_EQ(FileManager::Load("L", Dir::Memory, Type::LevelMemoryRefreshSave), "r");
    // The second read gives the same text, so loading a refresh snapshot does not use it up.
    EXPECT_EQ(FileManager::Load("L", Dir::Memory, Type::LevelMemoryRefreshSave), "r");
    EXPECT_FALSE(FileManager::Load("M", Dir::Memory, Type::LevelMemoryRefreshSave).has_value());

    // Other types store nothing in memory, and nothing reaches the disk.
    EXPECT_TRUE(FileManager::Save("L", "x", Dir::Memory, Type::LevelSave, false));
    EXPECT_FALSE(FileManager::Load("L", Dir::Memory, Type::LevelSave).has_value());
    EXPECT_TRUE(FileSystem::ListDirectories(GameFolder()).empty());
    EXPECT_FALSE(FileSystem::Exists(data / "LevelSaveFiles"));
}

}  // namespace

}  // namespace tilehop
