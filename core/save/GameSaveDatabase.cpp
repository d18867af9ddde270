/*
 * Keeps the five save sections in memory, turns them into JSON text and back, and works out where
 * their files belong. Get and Set map a section type to its slot, while Serialize and Deserialize
 * work only on the objects and text handed to them and leave the slots alone. The folder paths are
 * static, so all instances share them, and SetupStoragePaths must run before GetFilePath gives a
 * path inside the save folder.
 */
#include "core/save/GameSaveDatabase.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/save/SaveJson.h"
#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"

namespace tilehop {

std::string GameSaveDatabase::internalStoragePath;
std::string GameSaveDatabase::externalStoragePath;
std::string GameSaveDatabase::persistentDataPath;

namespace {

template <typename Section>
std::optional<std::string> WriteAs(const GameSaveData& data, std::string* error) {
    // The type and the object arrive separately, so the cast catches a mismatched pair before it
    // is written under the wrong section's layout.
    const auto* section = dynamic_cast<const Section*>(&data);
    if (section == nullptr) {
        if (error) *error = "the section is not of its type's class";
        return std::nullopt;
    }
    return SaveJson::Write(*section).dump();
}

template <typename Section>
std::shared_ptr<GameSaveData> ReadAs(const SaveJson::Json& json, SaveJson::Reader& reader) {
    auto section = std::make_shared<Section>();
    SaveJson::Read(json, *section, reader);
    return section;
}

// An enum can carry any integer cast to it; 5 or -1, for example, is refused here.
bool IsKnown(SaveDataType type) { return static_cast<int32_t>(type) >= 0 && static_cast<int32_t>(type) <= 4; }

}  // namespace

// The caller shares ownership with the slot, so changes made through the pointer are seen by the
// database. Null means an empty slot or an unknown type.
std::shared_ptr<GameSaveData> GameSaveDatabase::Get(SaveDataType type) const {
    switch (type) {
        case SaveDataType::MainMenuSaveData: return mainMenuSaveData;
        case SaveDataType::OptionsSaveData: return optionsSaveData;
        case SaveDataType::InGameSaveData: return inGameSaveData;
        case SaveDataType::WorldMapSaveData: return worldMapSaveData;
        case SaveDataType::SignIn: return singInSaveData;
    }
    return nullptr;
}

// The downcast is checked: a null pointer or a section of another class leaves the slot empty,
// dropping what it held. An unknown type changes nothing.
void GameSaveDatabase::Set(SaveDataType type, std::shared_ptr<GameSaveData> section) {
    switch (type) {
        case SaveDataType::MainMenuSaveData:
            mainMenuSaveData = std::dynamic_pointer_cast<MainMenuSaveData>(section);
            break;
        case SaveDataType::OptionsSaveData:
            optionsSaveData = std::dynamic_pointer_cast<OptionsSaveData>(section);
            break;
        case SaveDataType::InGameSaveData: inGameSaveData = std::dynamic_pointer_cast<InGameSaveData>(section); break;
        case SaveDataType::WorldMapSaveData:
            worldMapSaveData = std::dynamic_pointer_cast<WorldMapSaveData>(section);
            break;
        case SaveDataType::SignIn: singInSaveData = std::dynamic_pointer_cast<SingInSaveData>(section); break;
    }
}

// Swaps in new objects instead of clearing the old ones, so a pointer obtained earlier from Get
// still refers to the former section.
void GameSaveDatabase::CreateEmpty() {
    mainMenuSaveData = MainMenuSaveData::CreateEmpty();
    optionsSaveData = OptionsSaveData::CreateEmpty();
    inGameSaveData = InGameSaveData::CreateEmpty();
    worldMapSaveData = WorldMapSaveData::CreateEmpty();
    singInSaveData = SingInSaveData::CreateEmpty();
}

// Both outputs are cleared first, so a refused type leaves them empty and not with paths from an
// earlier call. The backup sits beside the save under the same name plus "_backup".
bool GameSaveDatabase::GetFilePath(SaveDataType type, std::string& saveFilePath, std::string& backupFilePath) {
    saveFilePath.clear();
    backupFilePath.clear();
    if (!IsKnown(type)) return false;
    saveFilePath = engine::FileSystem::Combine(internalStoragePath, std::string(ToName(type)));
    backupFilePath = saveFilePath + GameSaveData::backupName;
    return true;
}

std::optional<std::string> GameSaveDatabase::Serialize(SaveDataType type, const GameSaveData& saveData,
                                                       std::string* error) {
    Logger::Log("Serialize save");
    try {
        switch (type) {
            case SaveDataType::MainMenuSaveData: return WriteAs<MainMenuSaveData>(saveData, error);
            case SaveDataType::OptionsSaveData: return WriteAs<OptionsSaveData>(saveData, error);
            case SaveDataType::InGameSaveData: return WriteAs<InGameSaveData>(saveData, error);
            case SaveDataType::WorldMapSaveData: return WriteAs<WorldMapSaveData>(saveData, error);
            case SaveDataType::SignIn: return WriteAs<SingInSaveData>(saveData, error);
        }
    } catch (const std::exception& e) {
        // Texts that are not valid UTF-8 cannot be written as JSON.
        if (error) *error = e.what();
        return std::nullopt;
    }
    // Reached when the type matches no case, since each case returns.
    if (error) *error = "unknown save type";
    return std::nullopt;
}

std::shared_ptr<GameSaveData> GameSaveDatabase::Deserialize(SaveDataType type, std::string_view content,
                                                            std::string* error, std::vector<std::string>* warnings) {
    if (!IsKnown(type)) {
        if (error) *error = "unknown save type";
        return nullptr;
    }
    // Declared outside the try block because the warnings gathered by the reader are judged after
    // parsing ends. Malformed JSON or a non-object root throws and gives null, whereas a single
    // unreadable value is only noted here.
    JsonReadContext context;
    std::shared_ptr<GameSaveData> section;
    try {
        const SaveJson::Json json = SaveJson::Json::parse(content.begin(), content.end());
        if (!json.is_object()) throw SaveJson::FormatError("the section is not a JSON object");
        SaveJson::Reader reader(context);
        switch (type) {
            case SaveDataType::MainMenuSaveData: section = ReadAs<MainMenuSaveData>(json, reader); break;
            case SaveDataType::OptionsSaveData: section = ReadAs<OptionsSaveData>(json, reader); break;
            case SaveDataType::InGameSaveData: section = ReadAs<InGameSaveData>(json, reader); break;
            case SaveDataType::WorldMapSaveData: section = ReadAs<WorldMapSaveData>(json, reader); break;
            case SaveDataType::SignIn: section = ReadAs<SingInSaveData>(json, reader); break;
        }
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return nullptr;
    }
    if (!context.HasWarnings()) return section;
    // Debug mode is strict: one unreadable value rejects the whole section. Otherwise the section
    // is returned without those values, so one bad entry does not cost the player the rest.
    if (Varel::DebugMode::IsDebug()) {
        if (error) *error = "values that do not read: " + context.JoinedWarnings();
        return nullptr;
    }
    // The caller either receives the warnings or has them logged, not both. Its list is written
    // only when there are some, so an earlier content stays after a clean read.
    if (warnings != nullptr) {
        *warnings = std::move(context.warnings);
    } else {
        for (const std::string& w : context.warnings) {
            Logger::LogWarning("Save section " + std::string(ToName(type)) + ": skipped " + w);
        }
    }
    return section;
}

// Failure to create the folder is logged but does not stop the setup; the paths are set
// regardless, and callers get no result to check.
void GameSaveDatabase::SetupStoragePaths() {
    persistentDataPath = engine::Application::PersistentDataPath();
    internalStoragePath = engine::FileSystem::Combine(persistentDataPath, kSaveFolderName);
    if (!engine::FileSystem::CreateDirectories(internalStoragePath, true)) {
        Logger::LogError("Could not create the save folder " + internalStoragePath);
    }
    externalStoragePath = GetSdPath();
    Logger::Log("Internal path:" + internalStoragePath);
    Logger::Log("External path:" + externalStoragePath);
    Logger::Log("Persistent data path:" + persistentDataPath);
}

bool GameSaveDatabase::PrepareStorageFolder(const std::string& dataFolder, std::string& reason) {
    if (dataFolder.empty()) {
        reason = "no folder was given";
        return false;
    }
    const std::string folder = engine::FileSystem::Combine(dataFolder, kSaveFolderName);
    // A plain file standing at either path would make folder creation fail, so it is looked for
    // first to give a more exact reason. A path that does not exist yet passes.
    for (const std::string& path : {dataFolder, folder}) {
        if (engine::FileSystem::Exists(path) && !engine::FileSystem::IsDirectory(path)) {
            reason = path + " is not a folder";
            return false;
        }
    }
    if (!engine::FileSystem::CreateDirectories(folder, true)) {
        reason = folder + " cannot be created";
        return false;
    }
    // Creating a file in a folder needs both write and search permission, and a folder that
    // already existed may lack either.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        reason = folder + " is not writable: " + std::strerror(errno);
        return false;
    }
    return true;
}

// Always empty, so SetupStoragePaths leaves the external path blank.
std::string GameSaveDatabase::GetSdPath() { return {}; }

}  // namespace tilehop
