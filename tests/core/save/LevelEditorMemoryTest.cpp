/*
 * Pins down the editor's undo, redo and refresh snapshots. The newest undo entry is the current
 * state, so Undo needs two entries: it moves the newest to the redo list and returns the one
 * below, and Redo moves it back. A new snapshot empties the redo list, and one under another level
 * name also starts the undo list over. The refresh snapshot does not count in either list.
 */
#include "core/save/LevelEditorMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace tilehop {

namespace {

using Backup = LevelEditorMemory::LevelBackup;

class LevelEditorMemoryTest : public ::testing::Test {
  protected:
    void TearDown() override { LevelEditorMemory::Instance().Clear(); }
    // A separate object for each test and not the shared instance, so every test begins with empty
    // lists.
    LevelEditorMemory memory;
};

TEST_F(LevelEditorMemoryTest, UndoNeedsAnEarlierStateAndRedoGoesBack) {
    memory.CreateBackupToMemory(Backup::CreateNew("L", "a"));
    EXPECT_FALSE(memory.ExistsUndo("L"));
    EXPECT_FALSE(memory.Undo().has_value());  // nothing before the only state
    // The failed undo must leave the only entry in place, as it is the current state.
    EXPECT_EQ(memory.UndoCount(), 1u);

    memory.CreateBackupToMemory(Backup::CreateNew("L", "b"));
    EXPECT_TRUE(memory.ExistsUndo("L"));
    EXPECT_FALSE(memory.ExistsUndo("M"));
    auto undone = memory.Undo();
    ASSERT_TRUE(undone.has_value());
    EXPECT_EQ(undone->content, "a");
    EXPECT_TRUE(memory.ExistsRedo("L"));
    EXPECT_FALSE(memory.ExistsRedo("M"));

    auto redone = memory.Redo();
    ASSERT_TRUE(redone.has_value());
    EXPECT_EQ(redone->content, "b");
    EXPECT_FALSE(memory.ExistsRedo("L"));
    EXPECT_FALSE(memory.Redo().has_value());
    EXPECT_EQ(memory.UndoCount(), 2u);
}

TEST_F(LevelEditorMemoryTest, NewStepDropsRedoAndAnotherLevelDropsUndo) {
    memory.CreateBackupToMemory(Backup::CreateNew("L", "a"));
    memory.CreateBackupToMemory(Backup::CreateNew("L", "b"));
    memory.Undo();
    // Undo left [a] with b to redo; adding c gives [a, c], and b can no longer be reached.
    memory.CreateBackupToMemory(Backup::CreateNew("L", "c"));
    EXPECT_EQ(memory.RedoCount(), 0u);
    EXPECT_EQ(memory.UndoCount(), 2u);
    EXPECT_EQ(memory.Undo()->content, "a");

    // The lists are now [a] with c to redo. Another level drops both, so only m remains.
    memory.CreateBackupToMemory(Backup::CreateNew("M", "m"));
    EXPECT_EQ(memory.UndoCount(), 1u);
    EXPECT_EQ(memory.RedoCount(), 0u);
    EXPECT_FALSE(memory.ExistsUndo("L"));
}

TEST_F(LevelEditorMemoryTest, RefreshSnapshotIsSingleAndKept) {
    EXPECT_FALSE(memory.ExistsRefreshBackup("L"));
    EXPECT_FALSE(memory.Refresh().has_value());
    memory.CreateRefreshBackup(Backup::CreateNew("L", "1"));
    memory.CreateRefreshBackup(Backup::CreateNew("L", "2"));
    EXPECT_TRUE(memory.ExistsRefreshBackup("L"));
    EXPECT_FALSE(memory.ExistsRefreshBackup("M"));
    EXPECT_EQ(memory.Refresh()->content, "2");
    // Reading the snapshot does not use it up, so a second refresh gives the same content.
    EXPECT_EQ(memory.Refresh()->content, "2");
    memory.Clear();
    EXPECT_FALSE(memory.ExistsRefreshBackup("L"));
}

TEST_F(LevelEditorMemoryTest, LoadThenTwoEditsWalkBackAndForth) {
    // Load L, edit A, edit B: the undo list is [L, A, B].
    for (const char* state : {"L", "A", "B"}) memory.CreateBackupToMemory(Backup::CreateNew("lab", state));
    // From [L, A, B] the first undo leaves [L, A] and the second [L]. Redo then starts with the
    // state undone last, so A comes back before B.
    EXPECT_EQ(memory.Undo()->content, "A");
    EXPECT_EQ(memory.Undo()->content, "L");
    EXPECT_FALSE(memory.ExistsUndo("lab"));
    EXPECT_EQ(memory.RedoCount(), 2u);
    EXPECT_EQ(memory.Redo()->content, "A");
    EXPECT_EQ(memory.RedoCount(), 1u);
    // The undo list is [L, A] here and B could still be redone. C drops B, so undoing C leads to
    // A.
    memory.CreateBackupToMemory(Backup::CreateNew("lab", "C"));
    EXPECT_FALSE(memory.ExistsRedo("lab"));
    EXPECT_EQ(memory.Undo()->content, "A");
}

TEST_F(LevelEditorMemoryTest, NeitherListHasALimit) {
    constexpr size_t kSteps = 500;
    for (size_t i = 0; i < kSteps; ++i) memory.CreateBackupToMemory(Backup::CreateNew("L", std::to_string(i)));
    EXPECT_EQ(memory.UndoCount(), kSteps);
    while (memory.ExistsUndo("L")) memory.Undo();
    // 500 entries allow 499 undos, which leaves "0" as the current state; the first redo brings
    // back its successor "1".
    EXPECT_EQ(memory.UndoCount(), 1u);
    EXPECT_EQ(memory.RedoCount(), kSteps - 1);
    EXPECT_EQ(memory.Redo()->content, "1");
}

TEST_F(LevelEditorMemoryTest, UnnamedLevelIsNotTheEmptyName) {
    using Name = LevelEditorMemory::LevelName;
    struct Case {
        Name stored;
        Name asked;
        bool same;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true}, {std::nullopt, Name(""), false},   {Name(""), std::nullopt, false},
        {Name(""), Name(""), true},         {Name("lab"), Name("Lab"), false},
    };
    for (const Case& c : cases) {
        // One memory serves all the cases, so each has to start from empty lists.
        memory.Clear();
        memory.CreateBackupToMemory(Backup::CreateNew(c.stored, "1"));
        // The second entry is needed because ExistsUndo is false for a single one whatever the
        // name, which would hide the comparison under test.
        memory.CreateBackupToMemory(Backup::CreateNew(c.stored, "2"));
        memory.CreateRefreshBackup(Backup::CreateNew(c.stored, "r"));
        EXPECT_EQ(memory.ExistsUndo(c.asked), c.same);
        EXPECT_EQ(memory.ExistsRefreshBackup(c.asked), c.same);
        // A snapshot under the asked name keeps the history only when the names are the same.
        memory.CreateBackupToMemory(Backup::CreateNew(c.asked, "3"));
        // Two entries were stored before: the same name makes three, while another name starts
        // over with this one alone.
        EXPECT_EQ(memory.UndoCount(), c.same ? 3u : 1u);
    }
}

}  // namespace

}  // namespace tilehop
