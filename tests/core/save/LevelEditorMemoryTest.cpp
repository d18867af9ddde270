#include "core/save/LevelEditorMemory.h"

#include <gtest/gtest.h>

namespace tilehop {

namespace {

using Backup = LevelEditorMemory::LevelBackup;

class LevelEditorMemoryTest : public ::testing::Test {
  protected:
    void TearDown() override { LevelEditorMemory::Instance().Clear(); }
    LevelEditorMemory memory;
};

TEST_F(LevelEditorMemoryTest, UndoNeedsAnEarlierStateAndRedoGoesBack) {
    memory.CreateBackupToMemory(Backup::CreateNew("L", "a"));
    EXPECT_FALSE(memory.ExistsUndo("L"));
    EXPECT_FALSE(memory.Undo().has_value());  // nothing before the only state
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
    memory.CreateBackupToMemory(Backup::CreateNew("L", "c"));
    EXPECT_EQ(memory.RedoCount(), 0u);
    EXPECT_EQ(memory.UndoCount(), 2u);
    EXPECT_EQ(memory.Undo()->content, "a");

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
    EXPECT_EQ(memory.Refresh()->content, "2");
    memory.Clear();
    EXPECT_FALSE(memory.ExistsRefreshBackup("L"));
}

}  // namespace

}  // namespace tilehop
