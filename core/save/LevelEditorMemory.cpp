/*
 * Keeps whole-level snapshots on two stacks and in one refresh slot. The last entry of undo_ is
 * the level's current state, so a step back needs a second entry below it. Undo and Redo pass that
 * last entry between the stacks, and a new snapshot ends the redo path.
 */
#include "core/save/LevelEditorMemory.h"

#include <utility>

namespace tilehop {

LevelEditorMemory::LevelBackup LevelEditorMemory::LevelBackup::CreateNew(LevelName levelName, std::string content) {
    return LevelBackup{std::move(levelName), std::move(content)};
}

LevelEditorMemory& LevelEditorMemory::Instance() {
    static LevelEditorMemory memory;
    return memory;
}

void LevelEditorMemory::CreateBackupToMemory(LevelBackup backup) {
    // Looking at the last entry is enough: each push keeps the list to one level, and Redo returns
    // only entries that came from it.
    if (!undo_.empty() && undo_.back().levelName != backup.levelName) undo_.clear();
    redo_.clear();
    undo_.push_back(std::move(backup));
}

void LevelEditorMemory::CreateRefreshBackup(LevelBackup backup) { refresh_ = std::move(backup); }

bool LevelEditorMemory::ExistsUndo(const LevelName& levelName) const {
    return undo_.size() >= 2 && undo_.back().levelName == levelName;
}

bool LevelEditorMemory::ExistsRedo(const LevelName& levelName) const {
    return !redo_.empty() && redo_.back().levelName == levelName;
}

bool LevelEditorMemory::ExistsRefreshBackup(const LevelName& levelName) const {
    return refresh_.has_value() && refresh_->levelName == levelName;
}

std::optional<LevelEditorMemory::LevelBackup> LevelEditorMemory::Undo() {
    if (undo_.size() < 2) return std::nullopt;
    // With A, B, C in undo_, C moves to redo_ and B is returned; Redo then puts C back and returns
    // it.
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return undo_.back();
}

std::optional<LevelEditorMemory::LevelBackup> LevelEditorMemory::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}

std::optional<LevelEditorMemory::LevelBackup> LevelEditorMemory::Refresh() const { return refresh_; }

void LevelEditorMemory::Clear() {
    undo_.clear();
    redo_.clear();
    refresh_.reset();
}

}  // namespace tilehop
