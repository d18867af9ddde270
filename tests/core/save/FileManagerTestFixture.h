/*
 * Gives each test its own clean surroundings. Paths, overlays, listeners, editor memory, clock and
 * debug mode are global, so SetUp points them at this fixture's folders or empties them, and
 * TearDown puts them back. The helpers build on that state, writing raw files and pinning the
 * clock.
 */
#pragma once
// A level-file store over temporary folders: packaged resources, the player's data folder
// and, for tests that need one, a writable resources mirror. Logging is switched fully on
// and captured.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/save/FileManager.h"
#include "core/save/LevelEditorMemory.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class FileManagerTest : public ::testing::Test {
  protected:
    using Dir = FileManager::DirectoryType;
    using Type = FileManager::FileType;

    void SetUp() override {
        engine::Application::SetDataPath(data.Path());
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::Application::SetIsPlaying(true);
        engine::Resources::SetOverlayRoots({});
        FileManager::SetResourcesRoot("");
        // Written before the debug mode is reset below, so that a mode read afterwards finds this
        // file in the data folder set above.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(data / "logMode.txt", "4"));
        Varel::DebugMode::ResetForTests();
        FileManager::onExistsFileNotOverrideEvent.RemoveAllListeners();
        FileManager::onFileNotExistsEvent.RemoveAllListeners();
        LevelEditorMemory::Instance().Clear();
    }

    void TearDown() override {
        FileManager::SetResourcesRoot("");
        FileManager::onExistsFileNotOverrideEvent.RemoveAllListeners();
        FileManager::onFileNotExistsEvent.RemoveAllListeners();
        LevelEditorMemory::Instance().Clear();
        platform::DateTime::ResetClock();
        engine::Resources::SetOverlayRoots({});
        engine::Application::SetIsPlaying(true);
        // The members die only after TearDown returns, so no global path is left pointing at a
        // deleted folder.
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    static std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    static void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path)));
        ASSERT_TRUE(engine::FileSystem::WriteAllBytes(path, bytes));
    }

    // Fixes the local time (offset 0 from UTC).
    static void FixClock(int year, int month, int day, int hour, int minute, int second) {
        // The ticks are computed once and captured by value, so the clock stands still until it is
        // set again or reset.
        int64_t ticks = platform::DateTime(year, month, day, hour, minute, second).Ticks();
        platform::DateTime::SetClock({[ticks] { return ticks; }, [](int64_t) { return int64_t{0}; }});
    }

    std::string GameFolder() const { return persistent / "SaveFiles"; }

    testutil::TempDir data;
    testutil::TempDir persistent;
    // As a member it is built before SetUp runs, so messages logged there are captured too.
    engine::LogCapture log;
};

}  // namespace tilehop
