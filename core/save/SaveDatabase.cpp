#include "core/save/SaveDatabase.h"

#include <cstdio>

#include "core/save/FixKeyEncryptor.h"
#include "core/util/Logger.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/World.h"
#include "platform/time/DateTime.h"

namespace {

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

std::string SectionName(SaveDataType type) {
    const auto name = ToName(type);
    return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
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
    for (SaveDataType type : kAllSaveDataTypes) {
        std::shared_ptr<GameSaveData> section = Load(type);
        if (section) {
            gameSaveDatabase->Set(type, std::move(section));
        } else {
            StartSectionFresh(type);
        }
    }
    Logger::Log("Break point");
}

void SaveDatabase::StartSectionFresh(SaveDataType type) {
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
    std::string savePath, backupPath;
    if (!GameSaveDatabase::GetFilePath(saveDataType, savePath, backupPath)) return nullptr;

    auto parse = [&](const std::string& path) -> std::shared_ptr<GameSaveData> {
        std::optional<std::string> content = LoadContentFromFile(path);
        if (!content) return nullptr;
        std::string error;
        auto section = GameSaveDatabase::Deserialize(saveDataType, *content, &error);
        if (!section) Logger::LogException("Could not parse " + path + ": " + error);
        return section;
    };

    if (engine::FileSystem::IsFile(savePath)) {
        if (auto section = parse(savePath)) return section;
    } else {
        Logger::LogException("File not exists! " + savePath);
    }
    if (!engine::FileSystem::IsFile(backupPath)) return nullptr;
    auto section = parse(backupPath);
    if (section) Logger::LogWarning("The save section " + SectionName(saveDataType) + " was read from its backup");
    return section;
}

std::optional<std::string> SaveDatabase::LoadContentFromFile(const std::string& saveFile) {
    std::optional<std::string> text = engine::FileSystem::ReadAllText(saveFile);
    if (!text) {
        Logger::LogException("Could not read " + saveFile);
        return std::nullopt;
    }
    std::optional<std::string> plain = FixKeyEncryptor::Decrypt(*text);
    if (!plain) {
        Logger::LogException("Could not decipher " + saveFile);
        return std::nullopt;
    }
    return plain;
}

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
    if (content.empty()) {
        Logger::LogError("No valid save, backup aborted!");
        return false;
    }
    if (doBackup) {
        std::string checkError;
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
    for (SaveDataType type : kAllSaveDataTypes) ok = Save(type, doBackup, true) && ok;
    return ok;
}

bool SaveDatabase::SaveAllBackup() {
    bool ok = true;
    for (SaveDataType type : kAllSaveDataTypes) ok = Save(type, true, false) && ok;
    return ok;
}

bool SaveDatabase::CreateEmptySaveOnDisk() {
    auto fresh = std::make_shared<GameSaveDatabase>();
    fresh->CreateEmpty();
    gameSaveDatabase = std::move(fresh);
    return SaveAll(true);
}

bool SaveDatabase::SaveContentToFile(const std::string& saveFilePath, const std::string& content) {
    std::optional<std::string> encrypted = FixKeyEncryptor::Encrypt(content);
    if (!encrypted) return false;
    if (!engine::FileSystem::WriteAllText(saveFilePath, *encrypted, true)) return false;
    Logger::Log("SaveContentToFile");
    return true;
}

bool SaveDatabase::SaveContentToFile(SaveDataType saveDataType, const std::string& content, bool isBackup) {
    std::string savePath, backupPath;
    if (!GameSaveDatabase::GetFilePath(saveDataType, savePath, backupPath)) return false;
    return SaveContentToFile(isBackup ? backupPath : savePath, content);
}
