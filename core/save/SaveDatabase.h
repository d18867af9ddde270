#pragma once
// The save storage component: loads the five sections once when it is created and writes
// a section when asked. Each section is one file and one backup ("<name>_backup") in
// GameSaveDatabase::internalStoragePath; a file is the UTF-8 byte-order mark followed by
// the Base64 of the section's enciphered compact JSON (FixKeyEncryptor).
//
// Loading a section tries its file, then its backup. A section that neither copy can give
// starts fresh on its own: its unreadable files are moved aside as
// "<file>.corrupt-<yyyyMMdd-HHmmss>" and new files are written, while the other sections
// keep what they read. Without cipher settings nothing on disk is touched.
//
// Every write replaces its file atomically (temporary file, flush, rename), so a failed
// write is logged, reported as false and leaves the previous file as it was.
#include <memory>
#include <optional>
#include <string>

#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveDataType.h"
#include "engine/scene/Component.h"

class SaveDatabase : public engine::Component {
    ENGINE_COMPONENT(SaveDatabase)

  public:
    SaveDatabase() = default;

    // The live sections; replaced whole by LoadAll and CreateEmptySaveOnDisk.
    std::shared_ptr<GameSaveDatabase> gameSaveDatabase = std::make_shared<GameSaveDatabase>();

    std::shared_ptr<MainMenuSaveData> MainMenuSave() const { return gameSaveDatabase->mainMenuSaveData; }
    std::shared_ptr<OptionsSaveData> OptionsSave() const { return gameSaveDatabase->optionsSaveData; }
    std::shared_ptr<InGameSaveData> InGameSave() const { return gameSaveDatabase->inGameSaveData; }
    std::shared_ptr<WorldMapSaveData> WorldMapSave() const { return gameSaveDatabase->worldMapSaveData; }
    std::shared_ptr<SingInSaveData> SinginSave() const { return gameSaveDatabase->singInSaveData; }

    // What creating the component does, apart from keeping its object across scenes:
    // sets up the storage paths and loads all sections.
    void Initialise();

    // Loads the five sections (see the file comment for a section that cannot be read).
    void LoadAll();
    // One section from its file, else from its backup; null when both fail.
    std::shared_ptr<GameSaveData> Load(SaveDataType saveDataType);
    // The file read as UTF-8 text (byte-order mark optional) and deciphered; empty on failure.
    std::optional<std::string> LoadContentFromFile(const std::string& saveFile);

    // Writes one section: its file when doSave, its backup when doBackup (only from content
    // that parses back). False when any requested write failed.
    bool Save(SaveDataType saveDataType, bool doBackup, bool doSave = true);
    bool SaveAll(bool doBackup);
    // Refreshes the five backups from the live sections; the save files stay as they are.
    bool SaveAllBackup();
    // Replaces the live sections with five empty ones and writes them with their backups.
    bool CreateEmptySaveOnDisk();

    // Enciphers the text and writes it with a byte-order mark, replacing the file.
    bool SaveContentToFile(const std::string& saveFilePath, const std::string& content);
    bool SaveContentToFile(SaveDataType saveDataType, const std::string& content, bool isBackup);

    // The name an unreadable file is moved to ("<path>.corrupt-<yyyyMMdd-HHmmss>", with
    // "-2", "-3", ... when taken).
    static std::string CorruptFileName(const std::string& path);

  protected:
    void Awake() override;

  private:
    // A fresh section of the type, written with its backup after its unreadable files
    // were moved aside.
    void StartSectionFresh(SaveDataType type);
};
