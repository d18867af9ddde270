// The level editor's file operations: save, save as, rename, remove, the time-stamped
// backups written before each of them, recovery from a backup, and the clipboard file.
#include <algorithm>
#include <utility>

#include "core/util/Logger.h"
#include "editor/core/LevelEditorController.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

// Returns true when the name is refused, so callers leave at once on true. An empty refusal text
// from the store is what marks a usable name.
bool RefuseTypedName(const std::string& name) {
    const std::string refusal = FileManager::TypedNameRefusal(name);
    if (refusal.empty()) return false;
    Logger::LogError("Level name \"" + name + "\" refused: " + refusal);
    return true;
}

}  // namespace

bool LevelEditorController::CreateLevelBackup() {
    // A level that was never named has no file name to back up under.
    if (!data.levelName) return false;
    return SaveLevel(Directory::GameDirectory, FileType::LevelBackupSave, false);
}

// The minimum height is measured first, so that the backup and the level file are both written
// from the current value. The backup's result is not checked: an unnamed level has none, and that
// alone does not stop the save. Listeners and the message follow only after a successful write.
bool LevelEditorController::SaveLevel(bool overrideFile) {
    data.UpdateLevelData();
    CreateLevelBackup();
    if (!SaveLevel(Directory::ResourcesDirectory, FileType::LevelSave, overrideFile)) return false;
    const std::string name = data.levelName.value_or("");
    onLevelSavedEvent.Invoke(name);
    ShowWarning("Level [" + name + "] saved!");
    return true;
}

bool LevelEditorController::SaveUnderNewName(const std::string& newLevelName, std::optional<std::string>& oldName) {
    // The name is checked before anything changes, so a refused name leaves neither a backup nor a
    // changed document.
    if (RefuseTypedName(newLevelName)) return false;
    // The backup has to come before the exchange below: it is filed under data.levelName, which is
    // still the old name here.
    CreateLevelBackup();
    oldName = std::exchange(data.levelName, newLevelName);
    if (!SaveLevel(Directory::ResourcesDirectory, FileType::LevelSave, false)) {
        // The open level stays the one it was.
        data.levelName = std::move(oldName);
        return false;
    }
    return true;
}

// The document goes on under the new name, while the file of the old name stays where it is. The
// old name handed back is therefore not used.
bool LevelEditorController::SaveAsLevel(const std::string& newLevelName) {
    std::optional<std::string> oldName;
    if (!SaveUnderNewName(newLevelName, oldName)) return false;
    onLevelSavedEvent.Invoke(newLevelName);
    ShowWarning("Level [" + newLevelName + "] saved!");
    return true;
}

bool LevelEditorController::RenameLevel(const std::string& newLevelName) {
    std::optional<std::string> oldName;
    if (!SaveUnderNewName(newLevelName, oldName)) return false;
    // The old file goes only after the new one was written, so a failed write still leaves the
    // level on disk. The comparison keeps a rename to the same name from removing the file just
    // saved, and a level without an old name has nothing to remove. A removal that fails does not
    // change the result.
    if (oldName && *oldName != newLevelName) RemoveLevel(*oldName, Directory::ResourcesDirectory, FileType::LevelSave);
    return true;
}

bool LevelEditorController::RemoveLevel(const std::string& levelName, Directory directoryType, FileType fileType) {
    // This backs up the open level, whichever file is about to be removed, and it happens even
    // when the name turns out not to be listed.
    CreateLevelBackup();
    // Only a file the store lists for that folder, so that a name can never reach outside it.
    const std::vector<std::string> listed = FileManager::GetFileNames(directoryType, fileType);
    if (std::find(listed.begin(), listed.end(), levelName) == listed.end()) {
        Logger::LogError("LevelEditorController: no file \"" + levelName + "\" to remove");
        return false;
    }
    return SerializedLevelDataManager::RemoveLevelData(levelName, directoryType, fileType);
}

engine::Routine LevelEditorController::LoadBackupLevel(std::string backupName) {
    // The name must be set before the load, because LoadLevel takes it from the document. The
    // recovered level therefore stays open under the backup's name, on layer 0 and with beautify
    // on.
    data.Init(std::move(backupName));
    co_await LoadLevel(EditorType::All, Directory::GameDirectory, FileType::LevelBackupSave, true);
    onLevelLoadedEvent.Invoke(Level3D());
}

bool LevelEditorController::SaveLevelDataToClipboard(LevelData& clipboardLevelData) {
    // One fixed name with overwriting allowed: each copy replaces the one before it.
    return SerializedLevelDataManager::SaveLevelData(kClipboardName, clipboardLevelData, Directory::GameDirectory,
                                                     FileType::LevelClipboardSave, true);
}

std::shared_ptr<LevelData> LevelEditorController::LoadLevelDataInClipboard() {
    return SerializedLevelDataManager::LoadLevelData(kClipboardName, Directory::GameDirectory,
                                                     FileType::LevelClipboardSave);
}

// Cells without a tile, or with an Empty one, are skipped. Clones go into the clipboard level, so
// it shares no tile object with the open level. A selection that yields no tile still writes a
// clipboard, which then holds nothing to paste.
bool LevelEditorController::CopyToClipboard(const std::vector<Position>& selection) {
    if (!data.levelData) return false;
    LevelData clipboard;
    for (const Position& p : selection) {
        if (TileDataPtr tile = data.levelData->GetTile(p); tile && tile->type != TileType::Empty)
            clipboard.CreateTile(tile->CreateClone());
    }
    return SaveLevelDataToClipboard(clipboard);
}

bool LevelEditorController::PasteFromClipboard(const Position& at) {
    std::shared_ptr<LevelData> clipboard = LoadLevelDataInClipboard();
    if (!clipboard || !clipboard->tiles) return false;
    std::vector<TileDataPtr> tiles;
    for (const auto& [key, tile] : clipboard->tiles->data) {
        if (tile && tile->type != TileType::Empty) tiles.push_back(tile);
    }
    if (tiles.empty()) return false;
    // The lowest index and the lowest height are found separately, so together they may name a
    // cell that holds no tile. Starting from the first tile is possible because the list is not
    // empty here.
    int32_t minIndex = tiles.front()->position.index;
    int32_t minHeight = tiles.front()->position.height;
    for (const TileDataPtr& tile : tiles) {
        minIndex = std::min(minIndex, tile->position.index);
        minHeight = std::min(minHeight, tile->position.height);
    }
    std::vector<TileDataPtr> moved;
    moved.reserve(tiles.size());
    for (const TileDataPtr& tile : tiles) {
        TileDataPtr copy = tile->CreateClone();
        // Tiles at index 4, height 2 and index 6, height 1 give the minima 4 and 1; pasted at
        // index 10, height 0 they land on (10, 1) and (12, 0). The tile's former layer is dropped
        // in favour of the target's.
        copy->position = Position(at.index + tile->position.index - minIndex,
                                  at.height + tile->position.height - minHeight, at.layer);
        moved.push_back(std::move(copy));
    }
    CreateTiles(moved);
    return true;
}

}  // namespace tilehop
