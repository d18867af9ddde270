// A process killed at any moment of a save loop leaves every save file and backup readable:
// each write replaces the old file whole, so a file holds either the old or the new section.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/save/FixKeyEncryptor.h"
#include "core/save/SaveDatabase.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"

namespace {

const SaveDataType kTypes[] = {SaveDataType::MainMenuSaveData, SaveDataType::OptionsSaveData,
                               SaveDataType::InGameSaveData, SaveDataType::WorldMapSaveData,
                               SaveDataType::SignIn};

[[noreturn]] void SaveForever() {
    engine::Log::SetConsoleEnabled(false);
    SaveDatabase db;
    db.Initialise();
    for (int32_t i = 1;; ++i) {
        db.InGameSave()->Player().coins = i;
        for (SaveDataType type : kTypes) db.Save(type, /*doBackup=*/(i % 2) == 0);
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
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever();
        usleep(static_cast<useconds_t>(20000 + 7919 * round));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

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
