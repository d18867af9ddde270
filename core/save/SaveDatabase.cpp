/*
 * Loads the save sections, holds them in gameSaveDatabase and writes them back enciphered, each to
 * a save file and a backup. LoadAll first finishes a journal left by SaveTogether, then reads each
 * section from its save file, else from its backup, else starts it empty. What cannot be read is
 * renamed aside before its place is written again. The storage paths must be set before loading,
 * and loading must come before saving, which takes its sections from gameSaveDatabase. Without a
 * ready cipher, loading leaves the existing files alone.
 */
#include "core/save/SaveDatabase.h"

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/FixKeyEncryptor.h"
#include "core/util/Logger.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/World.h"
#include "platform/time/DateTime.h"

namespace tilehop {

namespace {

// Goes through each class's CreateEmpty and not a bare constructor, because the options section
// sets its volumes to 1 there. A type outside the five gives null.
std::shared_ptr<GameSaveData> CreateEmptySection(SaveDataType type) {
    switch (type) {
        case SaveDataType::MainMenuSaveData: return MainMenuSaveData::CreateEmpty();
        case SaveDataType::OptionsSaveData: return OptionsSaveData::CreateEmpty();
        case SaveDataType::InGameSaveData: return InGameSaveData::CreateEmpty();
        case SaveDataType::WorldMapSaveData: return WorldMapSaveData::CreateEmpty();
        case SaveDataType::SignIn: return SingInSaveData::CreateEmpty();
    }
    return nullptr;
}

// A value without a name is given as its number, for instance 7 as "7". The journal uses this text
// as its key, so SaveTogether and FinishJournal must both get it from here.
std::string SectionName(SaveDataType type) {
    const auto name = ToName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

// The text of a file without the white space an editor or a sync tool may put around it.
std::string_view TrimWhiteSpace(std::string_view text) {
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// Whether the name is one of the atomic writer's temporary files for a save file or backup:
// "." + file name + ".tmp" + six letters or digits.
bool IsOwnTemporaryFile(const std::string& name) {
    for (SaveDataType type : kAllSaveDataTypes) {
        const std::string section(ToName(type));
        for (const std::string& file :
             {section, section + GameSaveData::backupName, std::string(SaveDatabase::kJournalName)}) {
            const std::string prefix = "." + file + ".tmp";
            // For the section SignIn the prefix .SignIn.tmp has 11 characters, so only names of
            // exactly 17 go on to the check of the last six. The exact length keeps longer names
            // that merely start alike from being deleted.
            if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
            bool suffix = true;
            for (size_t i = prefix.size(); i < name.size(); ++i) {
                suffix = suffix && std::isalnum(static_cast<unsigned char>(name[i])) != 0;
            }
            if (suffix) return true;
        }
    }
    return false;
}

}  // namespace

void SaveDatabase::Awake() {
    Logger::Log("SaveDatabase starts");
    if (engine::World::HasCurrent() && gameObject() != nullptr) {
        engine::World::Current().DontDestroyOnLoad(gameObject());
    }
    GameSaveDatabase::SetupStoragePaths();
    LoadAll();
}

void SaveDatabase::Initialise() {
    GameSaveDatabase::SetupStoragePaths();
    LoadAll();
}

void SaveDatabase::LoadAll() {
    gameSaveDatabase = std::make_shared<GameSaveDatabase>();
    const bool canWrite = FixKeyEncryptor::IsReady();
    if (canWrite) {
        // Both steps come before the loop: the journal may hold newer text than the save files,
        // and a section read earlier would miss it.
        RemoveStaleTemporaryFiles();
        FinishJournal();
    }
    for (SaveDataType type : kAllSaveDataTypes) {
        LoadedSection loaded = LoadSection(type);
        if (loaded.section) {
            // The section is moved out here, so RefreshAfterLoad can use only the two flags of
            // loaded; Save fetches the section from gameSaveDatabase.
            gameSaveDatabase->Set(type, std::move(loaded.section));
            if (canWrite) RefreshAfterLoad(type, loaded);
        } else {
            StartSectionFresh(type);
        }
    }
    Logger::Log("Break point");
}

void SaveDatabase::RefreshAfterLoad(SaveDataType type, const LoadedSection& loaded) {
    std::string savePath, backupPath;
    GameSaveDatabase::GetFilePath(type, savePath, backupPath);
    // Files that are about to be overwritten but hold what could not be read are kept aside.
    std::vector<std::string> keep;
    if (loaded.fromBackup && engine::FileSystem::IsFile(savePath)) keep.push_back(savePath);
    // Skipped values are absent from the section in memory, so rewriting the file they came from
    // would lose them.
    if (loaded.skippedValues) keep.push_back(loaded.fromBackup ? backupPath : savePath);
    bool rewriteSaveFile = loaded.fromBackup;
    for (const std::string& path : keep) {
        const std::string aside = CorruptFileName(path);
        if (!engine::FileSystem::MoveFile(path, aside)) {
            Logger::LogError("The save file " + path + " could not be moved aside; the section " + SectionName(type) +
                             " is not written now, so that nothing of it is lost");
            return;
        }
        // The save file was just moved away, so it must be written again even when the section was
        // read from it.
        if (path == savePath) rewriteSaveFile = true;
        if (path == savePath && loaded.fromBackup) {
            Logger::LogError("The save file " + savePath + " could not be read; it was moved to " + aside +
                             " and the section " + SectionName(type) + " was taken from its backup");
        } else {
            Logger::LogError("The save file " + path + " holds values this build cannot read; they were skipped and " +
                             "the file was kept as " + aside);
        }
    }
    // The backup always follows the section that was just read, so that it is never older
    // than the last start.
    Save(type, true, rewriteSaveFile);
}

void SaveDatabase::RemoveStaleTemporaryFiles() {
    namespace fs = std::filesystem;
    const std::string& folder = GameSaveDatabase::internalStoragePath;
    const auto now = fs::file_time_type::clock::now();
    for (const std::string& name : engine::FileSystem::ListFiles(folder)) {
        if (!IsOwnTemporaryFile(name)) continue;
        const std::string path = engine::FileSystem::Combine(folder, name);
        std::error_code ec;
        // A file whose time cannot be read is treated like a recent one and stays.
        const auto changed = fs::last_write_time(path, ec);
        // A file written just now may belong to a save in progress in another process.
        if (ec || now - changed < kStaleTemporaryAge) continue;
        if (engine::FileSystem::DeleteFile(path)) Logger::LogWarning("Removed the unfinished save file " + path);
    }
}

void SaveDatabase::StartSectionFresh(SaveDataType type) {
    // Set before the checks below, so that the game has a usable section even on the paths that
    // return without writing.
    gameSaveDatabase->Set(type, CreateEmptySection(type));
    if (!FixKeyEncryptor::IsReady()) {
        Logger::LogError("The save section " + SectionName(type) +
                         " starts fresh in memory only: without cipher settings its files are left untouched");
        return;
    }
    std::string savePath, backupPath;
    GameSaveDatabase::GetFilePath(type, savePath, backupPath);
    // Keep what could not be read: a later version or a repair may still recover it.
    for (const std::string& path : {savePath, backupPath}) {
        if (!engine::FileSystem::Exists(path)) continue;
        const std::string aside = CorruptFileName(path);
        // Save is reached only when each existing file has been moved, so the fresh section does
        // not replace unread data.
        if (!engine::FileSystem::MoveFile(path, aside)) {
            Logger::LogError("The save section " + SectionName(type) +
                             " could not be read and its file could not be moved aside; "
                             "it starts fresh in memory and its files are not overwritten now");
            return;
        }
        Logger::LogWarning("Unreadable save file moved to " + aside);
    }
    Logger::LogWarning("The save section " + SectionName(type) + " starts fresh");
    Save(type, true, true);
}

// Adds a UTC stamp with zero-padded fields, so an hour of 7 reads 07 and the names sort by time. A
// second file kept within the same second gets -2 and the next -3, so an earlier copy is not
// overwritten.
std::string SaveDatabase::CorruptFileName(const std::string& path) {
    const platform::DateTime now = platform::DateTime::UtcNow();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                  now.Minute(), now.Second());
    const std::string base = path + ".corrupt-" + stamp;
    std::string name = base;
    for (int n = 2; engine::FileSystem::Exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::shared_ptr<GameSaveData> SaveDatabase::Load(SaveDataType saveDataType) {
    return LoadSection(saveDataType).section;
}

SaveDatabase::LoadedSection SaveDatabase::LoadSection(SaveDataType saveDataType) {
    LoadedSection loaded;
    std::string savePath, backupPath;
    if (!GameSaveDatabase::GetFilePath(saveDataType, savePath, backupPath)) return loaded;

    auto parse = [&](const std::string& path) -> std::shared_ptr<GameSaveData> {
        std::optional<std::string> content = LoadContentFromFile(path);
        if (!content) return nullptr;
        std::string error;
        std::vector<std::string> warnings;
        auto section = GameSaveDatabase::Deserialize(saveDataType, *content, &error, &warnings);
        if (!section) {
            Logger::LogException("Could not parse " + path + ": " + error);
            return nullptr;
        }
        for (const std::string& w : warnings) Logger::LogWarning("Save file " + path + ": skipped " + w);
        // Set only after a successful parse, so the flag describes the file whose section is
        // returned. RefreshAfterLoad uses it to choose what to keep aside.
        loaded.skippedValues = !warnings.empty();
        return section;
    };

    if (engine::FileSystem::IsFile(savePath)) {
        loaded.section = parse(savePath);
        if (loaded.section) return loaded;
    } else {
        Logger::LogException("File not exists! " + savePath);
    }
    if (!engine::FileSystem::IsFile(backupPath)) return loaded;
    loaded.section = parse(backupPath);
    loaded.fromBackup = loaded.section != nullptr;
    if (loaded.fromBackup) {
        Logger::LogWarning("The save section " + SectionName(saveDataType) + " was read from its backup");
    }
    return loaded;
}

std::optional<std::string> SaveDatabase::LoadContentFromFile(const std::string& saveFile) {
    std::optional<std::string> text = engine::FileSystem::ReadAllText(saveFile, kMaxFileBytes);
    if (!text) {
        Logger::LogException("Could not read " + saveFile);
        return std::nullopt;
    }
    std::optional<std::string> plain = FixKeyEncryptor::Decrypt(TrimWhiteSpace(*text));
    if (!plain) {
        Logger::LogException("Could not decipher " + saveFile);
        return std::nullopt;
    }
    return plain;
}

// Serialises the section once and uses the same text for the save file (doSave) and the backup
// (doBackup). The result is false if a step failed, even when the other file was written.
bool SaveDatabase::Save(SaveDataType saveDataType, bool doBackup, bool doSave) {
    std::string savePath, backupPath;
    GameSaveDatabase::GetFilePath(saveDataType, savePath, backupPath);
    std::string content;
    bool ok = true;

    std::shared_ptr<GameSaveData> section = gameSaveDatabase->Get(saveDataType);
    std::string error;
    std::optional<std::string> json;
    if (!section) {
        error = "no section of type " + SectionName(saveDataType);
    } else {
        json = GameSaveDatabase::Serialize(saveDataType, *section, &error);
    }
    if (json) {
        content = std::move(*json);
        // A failed write is remembered in ok but does not stop the backup, so the progress may
        // still reach the disk in one place.
        if (doSave && !SaveContentToFile(savePath, content)) {
            error = "could not write " + savePath;
            ok = false;
        }
    }
    if (!json || !ok) {
        Logger::LogError("Error during save");
        Logger::LogException(error);
        ok = false;
    }
    // Content is still empty when there was no section or it could not be serialised; the backup
    // on disk then stays as it was.
    if (content.empty()) {
        Logger::LogError("No valid save, backup aborted!");
        return false;
    }
    if (doBackup) {
        std::string checkError;
        // The text is parsed back before it replaces the backup, so a section that would not load
        // leaves the older backup in place.
        if (!GameSaveDatabase::Deserialize(saveDataType, content, &checkError)) {
            Logger::LogError("Error during backup save");
            Logger::LogException("The section does not parse back: " + checkError);
            return false;
        }
        if (!SaveContentToFile(backupPath, content)) {
            Logger::LogError("Error during backup save");
            Logger::LogException("could not write " + backupPath);
            return false;
        }
    }
    return ok;
}

bool SaveDatabase::SaveAll(bool doBackup) {
    bool ok = true;
    // Save stands before ok, because the other way round && would skip the remaining sections
    // after the first failure.
    for (SaveDataType type : kAllSaveDataTypes) ok = Save(type, doBackup, true) && ok;
    return ok;
}

// Lets a change to several sections survive a stop halfway. All of them are serialised first, then
// one journal holding them is written, then the save files, and last the journal is deleted. If
// the process ends after the first of two files, FinishJournal writes both at the next start.
// Backups are not written here; they follow when the sections are next loaded.
bool SaveDatabase::SaveTogether(const std::vector<SaveDataType>& types) {
    nlohmann::json journal = nlohmann::json::object();
    std::vector<std::pair<std::string, std::string>> files;
    for (SaveDataType type : types) {
        std::string savePath, backupPath;
        std::shared_ptr<GameSaveData> section = gameSaveDatabase->Get(type);
        std::string error = "no section of type " + SectionName(type);
        std::optional<std::string> json;
        if (section) json = GameSaveDatabase::Serialize(type, *section, &error);
        if (!json || !GameSaveDatabase::GetFilePath(type, savePath, backupPath)) {
            Logger::LogError("Error during save");
            Logger::LogException(error);
            return false;
        }
        // The text is copied into the journal before the next line moves it away, so the two must
        // not change places.
        journal[SectionName(type)] = *json;
        files.emplace_back(savePath, std::move(*json));
    }
    const std::string journalPath = engine::FileSystem::Combine(GameSaveDatabase::internalStoragePath, kJournalName);
    // No save file has changed up to here, so a failure can simply be reported; once this write
    // succeeds, the change can be completed from the journal.
    if (!SaveContentToFile(journalPath, journal.dump())) {
        Logger::LogError("Error during save");
        Logger::LogException("could not write " + journalPath);
        return false;
    }
    bool ok = true;
    for (const auto& [path, content] : files) ok = SaveContentToFile(path, content) && ok;
    // A journal kept after a failed write is finished at the next start.
    if (ok && !engine::FileSystem::DeleteFile(journalPath)) ok = false;
    if (!ok) Logger::LogError("Error during save: the change is finished at the next start from " + journalPath);
    return ok;
}

// Checks the entries of all sections before it writes a file, so a journal with one bad section
// changes none of them.
void SaveDatabase::FinishJournal() {
    const std::string journalPath = engine::FileSystem::Combine(GameSaveDatabase::internalStoragePath, kJournalName);
    if (!engine::FileSystem::IsFile(journalPath)) return;
    std::optional<std::string> text = LoadContentFromFile(journalPath);
    // With false as the last argument the parser does not throw on bad text but gives a discarded
    // value. That value, and the null one for an unreadable file, both fail is_object.
    nlohmann::json journal = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::vector<std::pair<std::string, std::string>> files;
    bool readable = journal.is_object();
    for (SaveDataType type : kAllSaveDataTypes) {
        if (!readable) break;
        const auto it = journal.find(SectionName(type));
        if (it == journal.end()) continue;
        std::string savePath, backupPath, error;
        if (!it->is_string() || !GameSaveDatabase::GetFilePath(type, savePath, backupPath) ||
            !GameSaveDatabase::Deserialize(type, it->get<std::string>(), &error)) {
            readable = false;
            break;
        }
        files.emplace_back(savePath, it->get<std::string>());
    }
    if (!readable) {
        const std::string aside = CorruptFileName(journalPath);
        engine::FileSystem::MoveFile(journalPath, aside);
        Logger::LogError("The unfinished save change " + journalPath + " could not be read; it was moved to " + aside);
        return;
    }
    bool ok = true;
    for (const auto& [path, content] : files) ok = SaveContentToFile(path, content) && ok;
    // The journal is deleted only after each file was written; otherwise it stays and the same
    // texts are written at the next start.
    if (ok && engine::FileSystem::DeleteFile(journalPath)) {
        Logger::LogWarning("Finished an unfinished save change from " + journalPath);
    } else {
        Logger::LogError("The unfinished save change " + journalPath + " could not be written; it is tried again");
    }
}

bool SaveDatabase::SaveAllBackup() {
    bool ok = true;
    for (SaveDataType type : kAllSaveDataTypes) ok = Save(type, true, false) && ok;
    return ok;
}

// Puts empty sections in memory and then overwrites the save files and backups with them. Unlike
// StartSectionFresh, it keeps no copy aside.
bool SaveDatabase::CreateEmptySaveOnDisk() {
    auto fresh = std::make_shared<GameSaveDatabase>();
    fresh->CreateEmpty();
    gameSaveDatabase = std::move(fresh);
    return SaveAll(true);
}

// Nothing is written when enciphering fails, so the former file stays and plain text does not
// reach the disk.
bool SaveDatabase::SaveContentToFile(const std::string& saveFilePath, const std::string& content) {
    std::optional<std::string> encrypted = FixKeyEncryptor::Encrypt(content);
    if (!encrypted) return false;
    if (!engine::FileSystem::WriteAllText(saveFilePath, *encrypted, true, engine::FileSystem::Permissions::OwnerOnly)) {
        return false;
    }
    Logger::Log("SaveContentToFile");
    return true;
}

bool SaveDatabase::SaveContentToFile(SaveDataType saveDataType, const std::string& content, bool isBackup) {
    std::string savePath, backupPath;
    if (!GameSaveDatabase::GetFilePath(saveDataType, savePath, backupPath)) return false;
    return SaveContentToFile(isBackup ? backupPath : savePath, content);
}

}  // namespace tilehop
