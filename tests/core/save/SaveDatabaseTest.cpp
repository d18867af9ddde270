/*
 * Runs the save store on real files in a temporary folder: what a first start writes, what a
 * restart reads back, and how damaged, missing, oversized or unwritable files are handled. Many
 * tests take the same path: one store fills and saves its sections, the test alters the files, and
 * a second store initialises from them. Then the live sections and a byte snapshot of the folder
 * are compared. Equal sections encrypt to equal bytes, which is what makes byte comparison
 * possible. The data path and the cipher settings are global, so the fixture sets and restores
 * them.
 */
#include "core/save/SaveDatabase.h"

#include <sys/resource.h>
#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <nlohmann/json.hpp>

#include "core/save/FixKeyEncryptor.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

using engine::FileSystem;

// Each section has a file of this name and a twin ending in `_backup`, which makes the ten files
// counted below.
const char* const kNames[] = {"MainMenuSaveData", "OptionsSaveData", "InGameSaveData", "WorldMapSaveData", "SignIn"};

// A file that cannot be opened reads as an empty string and not as an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Writes in place, without the store's cipher or its replacing of whole files. The temporary
// stream closes at the end of the statement, so the next line already sees the bytes.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Deciphers a save file with OpenSSL directly and the packaged settings, independently of
// the game's own cipher code.
std::string Decipher(const std::string& fileBytes) {
    std::ifstream config(std::string(TILEHOP_SOURCE_DIR) + "/assets/Config/SaveCipher.json");
    const nlohmann::json settings = nlohmann::json::parse(config);
    // Turns each pair of digits into one byte: "0aff" becomes 10 and 255.
    auto hex = [](const std::string& h) {
        std::vector<unsigned char> out(h.size() / 2);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<unsigned char>(std::stoi(h.substr(2 * i, 2), nullptr, 16));
        return out;
    };
    const auto key = hex(settings["key"]);
    const auto iv = hex(settings["iv"]);
    // A save file is a three-byte byte-order mark followed by one unbroken line of Base64.
    EXPECT_EQ(fileBytes.substr(0, 3), "\xEF\xBB\xBF");
    const std::string b64 = fileBytes.substr(3);
    EXPECT_EQ(b64.find_first_of("\r\n"), std::string::npos);
    // Four characters give at most three bytes, so a buffer of the encoded length is large enough.
    std::vector<unsigned char> cipher(b64.size());
    int n = EVP_DecodeBlock(cipher.data(), reinterpret_cast<const unsigned char*>(b64.data()),
                            static_cast<int>(b64.size()));
    EXPECT_GT(n, 0);
    if (n <= 0) return {};
    // EVP_DecodeBlock counts each '=' as a zero byte of output. A 16-byte cipher text has 24
    // characters and decodes to 18; taking off its two '=' gives 16 again. Without this the length
    // would not be a whole number of blocks and the last step would fail.
    n -= static_cast<int>(std::count(b64.end() - 2, b64.end(), '='));
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    std::vector<unsigned char> plain(static_cast<size_t>(n) + 16);
    int len = 0, fin = 0;
    EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv.data());
    // The final step checks the padding and writes behind the `len` bytes already produced, so it
    // runs only when the update has succeeded.
    const bool ok = EVP_DecryptUpdate(ctx, plain.data(), &len, cipher.data(), n) == 1 &&
                    EVP_DecryptFinal_ex(ctx, plain.data() + len, &fin) == 1;
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(ok);
    // A failure gives an empty string, so a half-deciphered text never reaches a comparison.
    return std::string(plain.begin(), plain.begin() + (ok ? len + fin : 0));
}

class SaveDatabaseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FixKeyEncryptor::Reload();
        // The store finds its folder through this global path, so it must be set before a test
        // initialises one.
        engine::Application::SetPersistentDataPath(dir.Path());
    }
    void TearDown() override {
        engine::Application::ResetPathsForTests();
        // Brings the packaged settings back, also after the test that reloads with a bad key
        // variable and then unsets it without reloading.
        FixKeyEncryptor::Reload();
    }

    std::string Path(const std::string& name) const { return dir.Path() + "/Save/" + name; }
    std::vector<std::string> Files() const { return FileSystem::ListFiles(dir.Path() + "/Save"); }
    // Maps file names to contents, so comparing two snapshots shows a changed, an added and a
    // missing file alike.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> all;
        for (const std::string& f : Files()) all[f] = ReadFile(Path(f));
        return all;
    }

    // A store whose sections hold something in each file.
    void FillAndSave(SaveDatabase& db) {
        // A fresh section has 0 coins, so finding 250 after a restart proves that a saved copy was
        // read.
        db.InGameSave()->Player().coins = 250;
        db.InGameSave()->GetProgressForLevel(1, 3)->finished = true;
        // The list of a new store already has one entry, so this makes two, and the added one is
        // found at index 1.
        db.MainMenuSave()->OwnedCharacters().push_back(
            std::make_shared<GameSaveData::CharacterSave>(CharacterId::Panda, true));
        db.OptionsSave()->Settings().language = "hu";
        db.WorldMapSave()->GetProgressForLevel(0, 4)->isUnlockedExtraConditionMet = true;
        // Called for what it records and not for its result: after a restart the same key has to
        // give "3".
        db.SinginSave()->GetProgressForLevel("verify", false, "3");
        ASSERT_TRUE(db.SaveAll(true));
    }

    testutil::TempDir dir;
    engine::LogCapture log;
};

TEST_F(SaveDatabaseTest, FirstStartWritesTenFilesOfEmptySections) {
    SaveDatabase db;
    db.Initialise();
    std::vector<std::string> expected;
    for (const char* n : kNames) {
        expected.push_back(n);
        expected.push_back(std::string(n) + "_backup");
    }
    // The names above stand in section order, while the folder listing is compared as a sorted
    // one.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Files(), expected);
    EXPECT_TRUE(log.Contains("File not exists!"));

    struct stat st {};
    ASSERT_EQ(::stat((dir.Path() + "/Save").c_str(), &st), 0);
    // The mask leaves out the file type. Mode 0700 keeps other users from even listing the saves.
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    // The exact text is compared, so a renamed, moved or added field shows up here as a change of
    // the file format. Parts that hold nothing are written as null and not as empty lists.
    const std::map<std::string, std::string> json = {
        {"MainMenuSaveData",
         R"({"voiceMakerSettingsSave":null,"selectedMusic":null,"ownedMusicList":null,"newMusicAvailable":false,"ownedHats":null,"ownedHands":null,"ownedCharacters":null})"},
        {"OptionsSaveData",
         R"({"settings":{"masterVolume":1.0,"musicVolume":1.0,"soundVolume":1.0,"language":"","tapIndicator":true,"qualityPreset":"High"}})"},
        {"InGameSaveData",
         R"({"player":null,"progress":null,"dailyChallenge":null,"dailyChallengeRecords":null,"tutorialProgress":null,"watchAds":null})"},
        {"WorldMapSaveData", R"({"levelUnlockExtraCondition":null})"},
        {"SignIn", R"({"signIn":null,"levelUnlockExtraCondition":null})"},
    };
    for (const auto& [name, text] : json) {
        EXPECT_EQ(Decipher(ReadFile(Path(name))), text) << name;
        // The bytes match and not just the text, so nothing random or time-dependent may go into a
        // file.
        EXPECT_EQ(ReadFile(Path(name + "_backup")), ReadFile(Path(name))) << name;
    }
}

TEST_F(SaveDatabaseTest, SavesAreDeterministicAndWriteOnlyWhatIsAsked) {
    SaveDatabase db;
    db.Initialise();
    FillAndSave(db);
    const auto before = Snapshot();
    ASSERT_TRUE(db.Save(SaveDataType::InGameSaveData, true, true));
    EXPECT_EQ(Snapshot(), before);  // unchanged section, byte-identical files

    db.InGameSave()->Player().coins = 1;
    ASSERT_TRUE(db.Save(SaveDataType::InGameSaveData, false, true));
    auto after = Snapshot();
    EXPECT_NE(after["InGameSaveData"], before.at("InGameSaveData"));
    // Puts the one expected difference back, so that comparing the whole maps covers the other
    // nine files, this section's own backup included.
    after["InGameSaveData"] = before.at("InGameSaveData");
    EXPECT_EQ(after, before);  // only the save file changed

    ASSERT_TRUE(db.Save(SaveDataType::InGameSaveData, true, true));
    EXPECT_EQ(ReadFile(Path("InGameSaveData_backup")), ReadFile(Path("InGameSaveData")));
    // The comma ends the number, so 10 or 100 coins would not match.
    EXPECT_NE(Decipher(ReadFile(Path("InGameSaveData"))).find(R"("coins":1,)"), std::string::npos);
}

TEST_F(SaveDatabaseTest, SaveAllBackupChangesOnlyTheBackups) {
    SaveDatabase db;
    db.Initialise();
    const auto before = Snapshot();
    FillAndSave(db);                                                        // writes everything...
    for (const auto& [name, bytes] : before) WriteFile(Path(name), bytes);  // ...then put the old files back
    // The live sections are filled while all files are back in their empty state, so a file that
    // differs afterwards was written by this call.
    ASSERT_TRUE(db.SaveAllBackup());
    const auto after = Snapshot();
    for (const char* n : kNames) {
        EXPECT_EQ(after.at(n), before.at(n)) << n;
        EXPECT_NE(after.at(std::string(n) + "_backup"), before.at(std::string(n) + "_backup")) << n;
    }
    EXPECT_EQ(after.size(), 10u);
}

TEST_F(SaveDatabaseTest, SectionsComeBackAsSaved) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    // A file without its byte-order mark reads as well.
    WriteFile(Path("SignIn"), ReadFile(Path("SignIn")).substr(3));
    // Without a backup the section can only come from the file that has lost its mark.
    FileSystem::DeleteFile(Path("SignIn_backup"));
    SaveDatabase db;
    db.Initialise();
    EXPECT_EQ(db.InGameSave()->Player().coins, 250);
    EXPECT_TRUE(db.InGameSave()->GetProgressForLevel(1, 3)->finished);
    ASSERT_EQ(db.MainMenuSave()->OwnedCharacters().size(), 2u);
    EXPECT_TRUE(db.MainMenuSave()->OwnedCharacters()[1]->trial);
    EXPECT_EQ(db.OptionsSave()->Settings().language, "hu");
    EXPECT_TRUE(db.WorldMapSave()->GetProgressForLevel(0, 4)->isUnlockedExtraConditionMet);
    // No value is passed in this time, so "3" has to come from the saved section.
    EXPECT_EQ(db.SinginSave()->GetProgressForLevel("verify", true, std::nullopt), "3");
}

TEST_F(SaveDatabaseTest, ADamagedFileIsReadFromItsBackupKeptAsideAndWrittenAgain) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    // The '*' is not in the Base64 alphabet, so the text cannot be decoded at all.
    const std::string damaged = "\xEF\xBB\xBFnot*base64";
    WriteFile(Path("InGameSaveData"), damaged);
    // A missing file is the second kind of loss. It leaves nothing to keep aside, which is why a
    // single kept file is expected further down.
    FileSystem::DeleteFile(Path("OptionsSaveData"));
    const auto before = Snapshot();

    SaveDatabase db;
    db.Initialise();
    EXPECT_EQ(db.InGameSave()->Player().coins, 250);
    EXPECT_EQ(db.OptionsSave()->Settings().language, "hu");
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Exception, "InGameSaveData"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "could not be read; it was moved to"));

    // The damaged file is kept aside, the save files are whole again, the backups unchanged.
    const auto after = Snapshot();
    std::vector<std::string> aside;
    for (const auto& [name, bytes] : after) {
        if (name.find(".corrupt-") == std::string::npos) continue;
        aside.push_back(name);
        EXPECT_EQ(bytes, damaged);
    }
    ASSERT_EQ(aside.size(), 1u);
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    EXPECT_EQ(aside[0].rfind("InGameSaveData.corrupt-", 0), 0u) << aside[0];
    // Ten save files, the deleted one written again among them, and the one kept aside.
    EXPECT_EQ(after.size(), 11u);
    for (const char* n : kNames) {
        const std::string backup = std::string(n) + "_backup";
        // The rewritten file equals its backup byte for byte, since both hold the same section
        // under the same key and vector.
        EXPECT_EQ(after.at(n), after.at(backup)) << n;
        EXPECT_EQ(after.at(backup), before.at(backup)) << n;
    }
}

// The backups follow the sections at every start, so that a damaged file falls back to the
// state of the last start, not to that of the first one.
TEST_F(SaveDatabaseTest, BackupsFollowEveryStartSoADamagedFileNeverFallsBackFarther) {
    // Two sessions in a row: the first ends with 8 coins and level 0 finished, the second goes on
    // from there to 120 coins and level 3. Two progress entries therefore remain at the end.
    for (int32_t coins : {8, 120}) {
        SaveDatabase db;
        db.Initialise();
        db.InGameSave()->Player().coins = coins;
        db.InGameSave()->GetProgressForLevel(0, coins == 8 ? 0 : 3)->finished = true;
        ASSERT_TRUE(db.Save(SaveDataType::InGameSaveData, false, true));  // as the game saves: no backup
    }
    {
        SaveDatabase db;  // one more start without playing
        // The start of the second session left the backup at 8 coins, because its 120 were saved
        // later and without a backup. This start brings the backup up to 120, the value expected
        // after the damage.
        db.Initialise();
    }
    const std::string whole = ReadFile(Path("InGameSaveData"));
    WriteFile(Path("InGameSaveData"), whole.substr(0, whole.size() / 2));  // truncated

    SaveDatabase db;
    db.Initialise();
    EXPECT_EQ(db.InGameSave()->Player().coins, 120);
    EXPECT_EQ(db.InGameSave()->Progress().Size(), 2u);
    // The file is written again from the backup and matches what it was before the cut.
    EXPECT_EQ(ReadFile(Path("InGameSaveData")), whole);
}

TEST_F(SaveDatabaseTest, TextWithWhiteSpaceAroundItReads) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    // Leaves off the three-byte mark, so that each case can put its own beginning before the same
    // Base64 text.
    const std::string text = ReadFile(Path("InGameSaveData")).substr(3);
    // The last pair has no mark at all, so white space must be accepted both behind a mark and in
    // its place.
    for (const auto& [head, tail] : std::vector<std::pair<std::string, std::string>>{
             {"\xEF\xBB\xBF", "\n"}, {"\xEF\xBB\xBF", "\r\n"}, {"\xEF\xBB\xBF \t\n", " \r\n\r\n"}, {"\r\n", "\n"}}) {
        SCOPED_TRACE(::testing::PrintToString(head + "|" + tail));
        WriteFile(Path("InGameSaveData"), head + text + tail);
        // Has to be repeated in each round, because the start in the round before wrote the backup
        // again.
        FileSystem::DeleteFile(Path("InGameSaveData_backup"));
        SaveDatabase db;
        db.Initialise();
        EXPECT_EQ(db.InGameSave()->Player().coins, 250);
        // Read from the file itself (no backup to fall back on), nothing moved aside; the
        // backup written from it has no white space.
        EXPECT_EQ(Snapshot().size(), 10u);
        EXPECT_EQ(ReadFile(Path("InGameSaveData_backup")), "\xEF\xBB\xBF" + text);
    }
}

TEST_F(SaveDatabaseTest, SkippedValuesKeepTheRestAndTheFileIsKeptAsideBeforeItIsWrittenAgain) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    // A file of a newer build: a character this build does not know, and its selection.
    const std::string newer =
        R"({"player":{"coins":40,"selectedCharacter":"RoboCat"},"progress":[{"Key":{"levelPack":0,"levelNumber":2},)"
        R"("Value":{"finished":true}}]})";
    // Encrypted under the packaged settings, so the file decodes, deciphers and parses; only a
    // value inside it is unknown.
    const std::string file = "\xEF\xBB\xBF" + *FixKeyEncryptor::Encrypt(newer);
    WriteFile(Path("InGameSaveData"), file);

    SaveDatabase db;
    db.Initialise();
    EXPECT_EQ(db.InGameSave()->Player().coins, 40);
    // The unknown name costs just this one field, which reads as Blob, while the coins and the
    // progress beside it are kept.
    EXPECT_EQ(db.InGameSave()->Player().selectedCharacter, CharacterId::Blob);
    EXPECT_TRUE(db.InGameSave()->GetProgressForLevel(0, 2)->finished);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "skipped player.selectedCharacter: unknown value name"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "holds values this build cannot read"));
    const auto after = Snapshot();
    size_t aside = 0;
    for (const auto& [name, bytes] : after) {
        if (name.rfind("InGameSaveData.corrupt-", 0) != 0) continue;
        ++aside;
        EXPECT_EQ(bytes, file) << "the file as it was";
    }
    EXPECT_EQ(aside, 1u);
    // Once the file is written again the unknown name is gone from it, so the copy kept aside is
    // the only one that still holds it.
    EXPECT_EQ(Decipher(after.at("InGameSaveData")).find("RoboCat"), std::string::npos);
    EXPECT_EQ(after.at("InGameSaveData_backup"), after.at("InGameSaveData"));

    // Drops the warnings of the first start, so the count below speaks for the second one alone.
    log.Clear();
    SaveDatabase again;  // the rewritten file reads clean: nothing more is moved aside
    again.Initialise();
    EXPECT_EQ(again.InGameSave()->Player().coins, 40);
    EXPECT_EQ(Snapshot().size(), after.size());
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0u);
}

TEST_F(SaveDatabaseTest, StaleTemporaryFilesOfOurOwnAreRemovedAtStart) {
    {
        SaveDatabase db;
        db.Initialise();
    }
    // Five minutes is old enough to count as stale, while a file written just now is not; the
    // exact limit is not tested here.
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    // The time is set back after the write, because writing sets it to the present.
    auto make = [&](const std::string& name, bool stale) {
        WriteFile(Path(name), "half a save");
        if (stale) std::filesystem::last_write_time(Path(name), old);
    };
    // The names to be removed consist of a dot, the name of a save file or backup, `.tmp` and six
    // letters or digits.
    const std::vector<std::string> removed = {".InGameSaveData.tmpAb12Cd", ".SignIn_backup.tmpZZZZZZ"};
    const std::vector<std::string> kept = {
        ".InGameSaveData.tmp0a1b2c",      // too new: a save of another process may be in progress
        ".InGameSaveData.tmpAb12C",       // not the writer's pattern
        ".InGameSaveData.tmpAb12Cd.old",  // ...
        ".Notes.tmpAb12Cd",               // not a save file's
        "InGameSaveData.tmpAb12Cd",       // ...
    };
    for (const std::string& n : removed) make(n, true);
    // Only the first of these stays new. The others are made stale, so that nothing but their
    // names can keep them.
    for (const std::string& n : kept) make(n, n != kept[0]);
    // Name and age both fit, but the file lies one folder up, where the clean-up has no business.
    WriteFile(dir.Path() + "/.InGameSaveData.tmpAb12Cd", "outside the save folder");
    std::filesystem::last_write_time(dir.Path() + "/.InGameSaveData.tmpAb12Cd", old);

    SaveDatabase db;
    db.Initialise();
    for (const std::string& n : removed) EXPECT_FALSE(FileSystem::Exists(Path(n))) << n;
    for (const std::string& n : kept) EXPECT_TRUE(FileSystem::Exists(Path(n))) << n;
    EXPECT_TRUE(FileSystem::Exists(dir.Path() + "/.InGameSaveData.tmpAb12Cd"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Removed the unfinished save file"));
}

TEST_F(SaveDatabaseTest, SaveFilesAreOwnerOnlyAlsoWhenTheyReplaceALink) {
    SaveDatabase db;
    db.Initialise();
    // Uses lstat so that a link is reported as a link; stat would describe the file it points to.
    auto mode = [](const std::string& path) {
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode;
    };
    // The wider mask takes in the set-user-ID, set-group-ID and sticky bits as well as the
    // permissions.
    for (const char* n : kNames) EXPECT_EQ(mode(Path(n)) & 07777, 0600u) << n;

    ::chmod(Path("OptionsSaveData").c_str(), 0644);
    const std::string target = dir.Path() + "/target";
    WriteFile(target, "someone else's file");
    ::chmod(target.c_str(), 04777);
    FileSystem::DeleteFile(Path("InGameSaveData"));
    // The link now stands where the save file was. A save that wrote through it would overwrite
    // the target; one that replaces the name removes the link and leaves the target's bytes and
    // mode alone.
    ASSERT_EQ(::symlink(target.c_str(), Path("InGameSaveData").c_str()), 0);

    ASSERT_TRUE(db.SaveAll(true));
    // The mode loosened to 0644 above must not survive the next save.
    EXPECT_EQ(mode(Path("OptionsSaveData")) & 07777, 0600u);
    EXPECT_TRUE(S_ISREG(mode(Path("InGameSaveData"))));
    EXPECT_EQ(mode(Path("InGameSaveData")) & 07777, 0600u);
    EXPECT_EQ(mode(target) & 07777, 04777u);
    EXPECT_EQ(ReadFile(target), "someone else's file");
}

TEST_F(SaveDatabaseTest, AFileOverTheSizeLimitIsNotReadButKeptAside) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    // Sparse: as large as it says, without taking the disk space.
    auto enlarge = [&](const std::string& name) {
        // Growing a file this way fills it with zeros. One byte above the limit is the smallest
        // size that counts as too large.
        ASSERT_EQ(::truncate(Path(name).c_str(), static_cast<off_t>(SaveDatabase::kMaxFileBytes) + 1), 0);
    };
    enlarge("InGameSaveData");
    {
        SaveDatabase db;
        db.Initialise();
        EXPECT_EQ(db.InGameSave()->Player().coins, 250) << "read from the backup";
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "larger than 16777216 bytes"));

    // The start before has written this file anew from the backup, so it can be enlarged a second
    // time. With the backup enlarged too, no copy is left to read and the section starts fresh.
    enlarge("InGameSaveData");
    enlarge("InGameSaveData_backup");
    SaveDatabase db;
    db.Initialise();
    EXPECT_EQ(db.InGameSave()->Player().coins, 0) << "fresh";
    size_t large = 0;
    for (const std::string& f : Files()) {
        if (f.find(".corrupt-") == std::string::npos) continue;
        struct stat st {};
        ASSERT_EQ(::stat(Path(f).c_str(), &st), 0);
        if (st.st_size == static_cast<off_t>(SaveDatabase::kMaxFileBytes) + 1) ++large;
    }
    // One file was kept aside at the first start and two at the second: 1 + 2 = 3.
    EXPECT_EQ(large, 3u) << "every large file is kept as it was";
}

TEST_F(SaveDatabaseTest, ASectionUnreadableInBothCopiesStartsFreshAlone) {
    // Each way of damaging a section's two files; "" deletes them.
    const auto wrongKey = [] {
        // Any key other than the packaged one would do: the text is encrypted correctly but does
        // not decipher under the packaged settings.
        FixKeyEncryptor::KeyBytes key{};
        FixKeyEncryptor::IvBytes iv{};
        key[0] = 1;
        FixKeyEncryptor::SetKey(key, iv);
        std::string text = "\xEF\xBB\xBF" + *FixKeyEncryptor::Encrypt(std::string("{}"));
        // The packaged key has to be back before `badJson` is encrypted and before the stores
        // below run.
        FixKeyEncryptor::Reload();
        return text;
    }();
    // Deciphers correctly but breaks off inside an object, so it gets as far as the JSON parser
    // before it is refused.
    const std::string badJson = "\xEF\xBB\xBF" + *FixKeyEncryptor::Encrypt(std::string(R"({"player":{"coins":)"));
    const std::string cases[] = {"garbage", wrongKey, badJson, ""};

    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad.substr(0, 12));
        // Every case starts from an empty folder; otherwise the files kept aside by the one before
        // would be counted again.
        FileSystem::DeleteDirectory(dir.Path() + "/Save");
        {
            SaveDatabase db;
            db.Initialise();
            FillAndSave(db);
        }
        if (bad.empty()) {
            FileSystem::DeleteFile(Path("InGameSaveData"));
            FileSystem::DeleteFile(Path("InGameSaveData_backup"));
        } else {
            WriteFile(Path("InGameSaveData"), bad);
            // The extra character makes the two bad files differ, so the checks below can tell
            // that each kept copy comes from its own original.
            WriteFile(Path("InGameSaveData_backup"), bad + "2");
        }
        auto before = Snapshot();

        SaveDatabase db;
        db.Initialise();
        EXPECT_EQ(db.InGameSave()->Player().coins, 0);  // fresh
        // Progress is absent altogether and not merely empty, as in a section that was never used.
        EXPECT_FALSE(db.InGameSave()->progress.has_value());
        EXPECT_EQ(db.OptionsSave()->Settings().language, "hu");  // the others keep their data
        EXPECT_EQ(db.MainMenuSave()->OwnedCharacters().size(), 2u);
        EXPECT_TRUE(db.WorldMapSave()->GetProgressForLevel(0, 4)->isUnlockedExtraConditionMet);
        EXPECT_EQ(db.SinginSave()->GetProgressForLevel("verify", true, std::nullopt), "3");

        auto after = Snapshot();
        // The fresh section is on disk, its old files are kept aside, nothing else changed.
        EXPECT_EQ(
            Decipher(after.at("InGameSaveData")),
            R"({"player":null,"progress":null,"dailyChallenge":null,"dailyChallengeRecords":null,"tutorialProgress":null,"watchAds":null})");
        EXPECT_EQ(after.at("InGameSaveData_backup"), after.at("InGameSaveData"));
        size_t aside = 0;
        for (const auto& [name, bytes] : after) {
            if (name.rfind("InGameSaveData.corrupt-", 0) == 0) {
                EXPECT_EQ(bytes, before.at("InGameSaveData"));
                ++aside;
            } else if (name.rfind("InGameSaveData_backup.corrupt-", 0) == 0) {
                EXPECT_EQ(bytes, before.at("InGameSaveData_backup"));
                ++aside;
            } else if (name.rfind("InGameSaveData", 0) != 0) {
                // Reached for the other sections only; the two fresh files of this section were
                // checked above.
                EXPECT_EQ(bytes, before.at(name)) << name;
            }
        }
        // Deleted files leave nothing to keep aside, and the other cases leave the file and its
        // backup.
        EXPECT_EQ(aside, bad.empty() ? 0u : 2u);
    }
}

TEST_F(SaveDatabaseTest, AFailedWriteIsReportedAndKeepsTheOldFile) {
    SaveDatabase db;
    db.Initialise();
    FillAndSave(db);
    const auto before = Snapshot();
    db.InGameSave()->Player().coins = 7;

    // A file size limit makes the write fail half-way (also when running as root).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Once it is
    // ignored, the write returns an error that the store can report.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit is lowered, because an ordinary process could not raise a lowered hard
    // limit again. Eight bytes are too few for any save file, whose mark and shortest text alone
    // take 3 + 24.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted, since the limit holds for the
    // whole process and would also cut short a report file written by the test run.
    const bool saved = db.Save(SaveDataType::InGameSaveData, true, true);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Error during save"));
    // Both messages are expected, so the backup is attempted even though the save before it has
    // failed.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Error during backup save"));
    EXPECT_EQ(db.InGameSave()->Player().coins, 7);  // the live section is kept
}

TEST_F(SaveDatabaseTest, WithoutCipherSettingsNothingOnDiskIsTouched) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    const auto before = Snapshot();
    ::setenv(FixKeyEncryptor::kKeyVariable, "bad", 1);
    FixKeyEncryptor::Reload();
    SaveDatabase db;
    db.Initialise();
    EXPECT_FALSE(db.Save(SaveDataType::InGameSaveData, true, true));
    ::unsetenv(FixKeyEncryptor::kKeyVariable);
    // Without a key no file can be deciphered, but that does not make the files damaged. Moving
    // them aside or writing fresh ones would take the player's data away over a wrong setting.
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(db.InGameSave()->Player().coins, 0);  // fresh, in memory only
}

TEST_F(SaveDatabaseTest, CreateEmptySaveOnDiskResetsEverySection) {
    SaveDatabase db;
    db.Initialise();
    // The folder as a first start leaves it is the reference; the reset has to reproduce all ten
    // files byte for byte.
    const auto fresh = Snapshot();
    FillAndSave(db);
    ASSERT_TRUE(db.CreateEmptySaveOnDisk());
    EXPECT_EQ(Snapshot(), fresh);
    // The live sections are reset along with the files; otherwise the next save would bring the
    // old values back.
    EXPECT_EQ(db.InGameSave()->Player().coins, 0);
}

}  // namespace

}  // namespace tilehop

#include "engine/scene/World.h"

namespace tilehop {

namespace {

TEST_F(SaveDatabaseTest, TheComponentLoadsWhenCreatedAndOutlivesSceneChanges) {
    {
        SaveDatabase db;
        db.Initialise();
        FillAndSave(db);
    }
    engine::World world;
    engine::GameObject* holder = engine::GameObject::Create("Save Database");
    // No Initialise call follows, so the 250 coins below show that adding the component loads the
    // saves by itself.
    auto* db = holder->AddComponent<SaveDatabase>();
    ASSERT_NE(db, nullptr);
    ASSERT_TRUE(db->InGameSave());
    EXPECT_EQ(db->InGameSave()->Player().coins, 250);
    // The object has to sit in the persistent scene, so that a change of scene does not take the
    // live sections with it.
    EXPECT_EQ(holder->SceneHandle(), engine::World::kPersistentScene);
}

}  // namespace

}  // namespace tilehop
