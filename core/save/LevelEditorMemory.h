#pragma once
// The level editor's memory of level snapshots: the undo and redo lists and one refresh
// snapshot. The level-file store reaches it through its Memory directory kind. Snapshots
// are the whole text of a level; the lists belong to one level at a time. Neither list is
// bounded: every snapshot is kept until another level's snapshot clears the undo list.
//
// Level names are compared as exact text; a level that was never named has no name, which
// equals only another unnamed level (not the empty name "").
#include <optional>
#include <string>
#include <vector>

namespace tilehop {

class LevelEditorMemory {
  public:
    // None: a level that was never named.
    using LevelName = std::optional<std::string>;

    struct LevelBackup {
        LevelName levelName;
        std::string content;

        static LevelBackup CreateNew(LevelName levelName, std::string content);
    };

    // The editor's single memory.
    static LevelEditorMemory& Instance();

    // Appends a snapshot as a new undo step. The undo list is emptied first when its last
    // entry is of another level; the redo list is always emptied.
    void CreateBackupToMemory(LevelBackup backup);
    // The snapshot becomes the single refresh snapshot.
    void CreateRefreshBackup(LevelBackup backup);

    // The undo list holds at least two entries (the current state and one before it) and its
    // last entry is of that level.
    bool ExistsUndo(const LevelName& levelName) const;
    // The redo list is not empty and its last entry is of that level.
    bool ExistsRedo(const LevelName& levelName) const;
    bool ExistsRefreshBackup(const LevelName& levelName) const;

    // Moves the last undo entry to the redo list and returns the entry before it, the state
    // to go back to. None, with nothing moved, when the undo list has fewer than two entries.
    std::optional<LevelBackup> Undo();
    // Moves the last redo entry back to the undo list and returns it; none when empty.
    std::optional<LevelBackup> Redo();
    // The refresh snapshot, kept.
    std::optional<LevelBackup> Refresh() const;

    // Forgets every snapshot (the editor scene closes).
    void Clear();

    size_t UndoCount() const { return undo_.size(); }
    size_t RedoCount() const { return redo_.size(); }

  private:
    std::vector<LevelBackup> undo_;
    std::vector<LevelBackup> redo_;
    std::optional<LevelBackup> refresh_;
};

}  // namespace tilehop
