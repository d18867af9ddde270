#pragma once
// The save storage component: loads the five sections once when it is created and writes
// a section when asked. Each section is one file and one backup ("<name>_backup") in
// GameSaveDatabase::internalStoragePath; a file is the UTF-8 byte-order mark followed by
// the Base64 of the section's enciphered compact JSON (FixKeyEncryptor).
//
// Loading a section tries its file, then its backup. A section that neither copy can give
// starts fresh on its own: its unreadable files are moved aside as
// "<file>.corrupt-<yyyyMMdd-HHmmss>" and new files are written, while the other sections
// keep what they read. The text of a file may have white space around it; a file larger
// than kMaxFileBytes is unreadable (and never read into memory). A value inside a section
// that does not read is skipped with a warning (GameSaveDatabase::Deserialize).
//
// After a section was read, its backup is written again from it, so a backup is never older
// than the last start. A save file that had to be taken from its backup, and a file whose
// skipped values would be lost by the rewrite, are first moved aside as above (logged as
// errors, so the player sees them) and the save file is written again too.
//
// Before loading, temporary files that a write cut short left in the save folder (".<file>.tmp"
// and six characters, unchanged for kStaleTemporaryAge) are removed. Without cipher settings
// nothing on disk is touched.
//
// Every write replaces its file atomically (temporary file, flush, rename) and gives it mode
// 0600, also over a symbolic link, so a failed write is logged, reported as false and leaves
// the previous file as it was.
//
// SaveTogether writes several sections as one change: their new contents go first into one
// enciphered journal file (kJournalName, written atomically), then into their files, and the
// journal is removed last. A journal found when loading is a change cut short after it was
// decided: its sections are written again from it before anything is read, so the files hold
// either all of the change or none of it. An unreadable journal is moved aside and logged.
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveDataType.h"
#include "engine/scene/Component.h"

namespace tilehop {

class SaveDatabase : public engine::Component {
    ENGINE_COMPONENT(SaveDatabase)

  public:
    SaveDatabase() = default;

    // Save files are small; anything this large is not a save file and is not read.
    static constexpr size_t kMaxFileBytes = 16 * 1024 * 1024;
    // A temporary file this old belongs to no write still in progress.
    static constexpr std::chrono::seconds kStaleTemporaryAge{60};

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
    // The sections written as one change (see the file comment); false, with the files as
    // they were or as the journal will finish them, when a write failed.
    bool SaveTogether(const std::vector<SaveDataType>& types);
    static constexpr const char* kJournalName = "pending_change";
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
    struct LoadedSection {
        std::shared_ptr<GameSaveData> section;
        bool fromBackup = false;     // the save file was missing or unreadable
        bool skippedValues = false;  // the file read held values that were skipped
    };
    LoadedSection LoadSection(SaveDataType saveDataType);
    // Writes the backup of a section just read (and its save file, when that had to be moved
    // aside first).
    void RefreshAfterLoad(SaveDataType type, const LoadedSection& loaded);
    void RemoveStaleTemporaryFiles();
    // Finishes a change that SaveTogether left in its journal.
    void FinishJournal();

    // A fresh section of the type, written with its backup after its unreadable files
    // were moved aside.
    void StartSectionFresh(SaveDataType type);
};

}  // namespace tilehop
