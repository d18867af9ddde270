#pragma once
// A save manager over a temporary save folder, a fixed clock and no content links.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigDatabase.h"
#include "core/save/FixKeyEncryptor.h"
#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "gameplay/stats/PlayStats.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/daily/DailyEventController.h"
#include "platform/time/DateTime.h"

class SaveManagerFixture : public ::testing::Test {
  protected:
    using DateTime = platform::DateTime;

    void SetUp() override {
        FixKeyEncryptor::Reload();
        engine::Application::SetPersistentDataPath(dir.Path());
        // Every log level, so that the log texts can be checked.
        engine::FileSystem::CreateDirectories(dir.Path() + "/res");
        engine::FileSystem::WriteAllText(dir.Path() + "/res/logMode.txt", "4");
        engine::Resources::SetOverlayRoots({dir.Path() + "/res"});
        Varel::DebugMode::ResetForTests();
        SaveManager::links = {};
        SaveManager::onCurrencyChanged.Clear();
        DailyEventController::hourWhenDayChange = 0;
        DailyEventController::debugAlwaysTomorrow = false;
        AnalysisManager::ClearRecordedEvents();
        SetLocalNow(DateTime(2024, 3, 10, 12, 0, 0));
        world = std::make_unique<engine::World>();
    }

    void TearDown() override {
        world.reset();
        engine::Resources::SetOverlayRoots({});
        Varel::DebugMode::ResetForTests();
        DateTime::ResetClock();
        engine::Application::ResetPathsForTests();
        FixKeyEncryptor::Reload();
        SaveManager::links = {};
        SaveManager::onCurrencyChanged.Clear();
    }

    // Fixes the local "now"; local time runs localOffsetHours ahead of UTC.
    void SetLocalNow(const DateTime& local) {
        const int64_t offset = localOffsetHours * DateTime::TicksPerHour;
        nowUtcTicks = local.Ticks() - offset;
        DateTime::SetClock({[this] { return nowUtcTicks; }, [offset](int64_t) { return offset; }});
    }

    SaveManager& Manager() {
        SaveManager* manager = SaveManager::Instance();
        EXPECT_NE(manager, nullptr);
        return *manager;
    }

    // A new program start: a new world whose save manager loads the files again.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }

    void SetPackSizes(std::vector<int> sizes) {
        SaveManager::links.levelPackSize = [sizes](int pack) {
            return pack >= 0 && static_cast<size_t>(pack) < sizes.size() ? sizes[static_cast<size_t>(pack)] : 0;
        };
    }

    // A configuration object in the scene.
    ConfigDatabase& AddConfig() { return *engine::GameObject::Create("Config")->AddComponent<ConfigDatabase>(); }

    std::string SaveFile(const std::string& name) const { return dir.Path() + "/Save/" + name; }
    std::string ReadSaveFile(const std::string& name) const {
        return engine::FileSystem::ReadAllText(SaveFile(name)).value_or("");
    }

    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& e : AnalysisManager::RecordedEvents()) ids.push_back(e.eventId);
        return ids;
    }

    int localOffsetHours = 0;
    int64_t nowUtcTicks = 0;
    engine::LogCapture log;
    testutil::TempDir dir;
    std::unique_ptr<engine::World> world;
};
