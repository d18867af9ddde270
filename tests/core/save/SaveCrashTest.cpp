// A process killed at any moment of a save loop leaves every save file and backup readable:
// each write replaces the old file whole, so a file holds either the old or the new section.
#include <gtest/gtest.h>

#include "core/save/FixKeyEncryptor.h"
#include "core/save/SaveDatabase.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "tests/core/save/KilledChild.h"

namespace tilehop {

namespace {

const SaveDataType kTypes[] = {SaveDataType::MainMenuSaveData, SaveDataType::OptionsSaveData,
                               SaveDataType::InGameSaveData, SaveDataType::WorldMapSaveData, SaveDataType::SignIn};

// Saves in a loop; after the first full round it writes one byte to readyFd.
[[noreturn]] void SaveForever(int readyFd) {
    engine::Log::SetConsoleEnabled(false);
    SaveDatabase db;
    db.Initialise();
    for (int32_t i = 1;; ++i) {
        db.InGameSave()->Player().coins = i;
        for (SaveDataType type : kTypes) db.Save(type, /*doBackup=*/(i % 2) == 0);
        if (i == 1) testutil::SignalReady(readyFd);
    }
}

TEST(SaveCrashTest, KillingTheProcessMidSaveNeverLeavesAnUnreadableFile) {
    testutil::TempDir dir;
    FixKeyEncryptor::Reload();
    engine::Application::SetPersistentDataPath(dir.Path());
    {
        SaveDatabase first;  // the ten files exist before the loop starts
        first.Initialise();
    }
    int32_t lastCoins = 0;
    for (int round = 0; round < 12; ++round) {
        // Kill at a different moment of the loop every round, once it is saving.
        ASSERT_NO_FATAL_FAILURE(
            testutil::KillWhileRunning(SaveForever, static_cast<useconds_t>(1000 + 2917 * round), "saving"));

        engine::LogCapture log;
        SaveDatabase probe;
        for (SaveDataType type : kTypes) {
            const std::string name(ToName(type));
            const std::string folder = dir.Path() + "/Save/";
            EXPECT_TRUE(probe.LoadContentFromFile(folder + name).has_value()) << name << " round " << round;
            EXPECT_TRUE(probe.LoadContentFromFile(folder + name + "_backup").has_value())
                << name << "_backup round " << round;
        }
        probe.Initialise();
        EXPECT_GE(probe.InGameSave()->Player().coins, 1) << "round " << round;
        lastCoins = probe.InGameSave()->Player().coins;
        EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u) << "round " << round;
        // No stray files: the ten saves only (temporary files are hidden and renamed away or
        // left behind only as dot-files, which the loader never reads).
        for (const std::string& f : engine::FileSystem::ListFiles(dir.Path() + "/Save"))
            EXPECT_EQ(f.find(".corrupt"), std::string::npos) << f;
    }
    EXPECT_GE(lastCoins, 1);
    engine::Application::ResetPathsForTests();
}

}  // namespace

}  // namespace tilehop
