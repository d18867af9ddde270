#pragma once
// The five live save sections, their file paths and their JSON form.
//
// A section is stored as compact JSON (see SaveJson.h for the shape). The files live in
// internalStoragePath: on the desktop the folder "Save" of the player's data folder
// (engine::Application::PersistentDataPath(), owner-only), which tests point elsewhere.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/GameSaveData.h"
#include "core/save/InGameSaveData.h"
#include "core/save/MainMenuSaveData.h"
#include "core/save/OptionsSaveData.h"
#include "core/save/SaveDataType.h"
#include "core/save/SingInSaveData.h"
#include "core/save/WorldMapSaveData.h"

namespace tilehop {

class GameSaveDatabase {
  public:
    std::shared_ptr<MainMenuSaveData> mainMenuSaveData;
    std::shared_ptr<OptionsSaveData> optionsSaveData;
    std::shared_ptr<InGameSaveData> inGameSaveData;
    std::shared_ptr<WorldMapSaveData> worldMapSaveData;
    std::shared_ptr<SingInSaveData> singInSaveData;

    // The folder of the save files, and two folders that are only logged.
    static std::string internalStoragePath;
    static std::string externalStoragePath;
    static std::string persistentDataPath;

    static constexpr const char* kSaveFolderName = "Save";

    // The section of a type (none for a type outside the five). Storing a section of
    // another class than the type's stores none.
    std::shared_ptr<GameSaveData> Get(SaveDataType type) const;
    void Set(SaveDataType type, std::shared_ptr<GameSaveData> section);

    // Fills the five fields with new empty sections.
    void CreateEmpty();

    // internalStoragePath + "/" + the type's name, and the same + "_backup". False (paths
    // empty) for a type outside the five.
    static bool GetFilePath(SaveDataType type, std::string& saveFilePath, std::string& backupFilePath);

    // Compact JSON of the section as its type's class. Empty (and the reason in error) for
    // a type outside the five or a section of another class.
    static std::optional<std::string> Serialize(SaveDataType type, const GameSaveData& saveData,
                                                std::string* error = nullptr);
    // A new section of the type's class parsed from JSON text. Null (and the reason in
    // error) for text that is no JSON object or a type outside the five. A value that does
    // not read (a wrong type, a name this build does not know) is skipped and the rest of
    // the section kept: the skipped values are put in warnings, or logged as warnings when
    // warnings is null. In debug mode (Varel::DebugMode) a section with skipped values does
    // not read at all.
    static std::shared_ptr<GameSaveData> Deserialize(SaveDataType type, std::string_view content,
                                                     std::string* error = nullptr,
                                                     std::vector<std::string>* warnings = nullptr);

    // Sets the three paths (and creates the save folder, owner-only) and logs them.
    static void SetupStoragePaths();
    // Makes sure the save folder of the data folder (dataFolder + "/" + kSaveFolderName) can
    // hold the save files: creates it (owner-only) when missing and checks that it is a
    // folder this process may write in. False, with the reason, when it cannot be used.
    static bool PrepareStorageFolder(const std::string& dataFolder, std::string& reason);
    // The external storage path; the desktop has none ("").
    static std::string GetSdPath();
};

}  // namespace tilehop
