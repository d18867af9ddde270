#pragma once
// A save manager over a temporary save folder, a fixed clock and no content or run hosts
// (Hosts() makes stand-ins).
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/config/ConfigDatabase.h"
#include "core/model/PlayStats.h"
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
#include "meta/analytics/AnalysisManager.h"
#include "meta/daily/DailyEventController.h"
#include "platform/time/DateTime.h"

namespace tilehop {

// What the stand-in content and run hosts of the save manager's progress rules answer.
struct SaveTestHostData {
    std::function<int(int)> packSize;
    std::function<std::vector<MusicType>(int)> packMusic;
    bool tutorial = false;
    int section = 0;
    std::optional<std::vector<Position>> coins;
};

// The stand-in hosts: a component of the test's world answering from the fixture's data.
class SaveTestHosts : public engine::Component, public ISaveContentHost, public ISaveRunHost {
    ENGINE_COMPONENT(SaveTestHosts)

  public:
    const SaveTestHostData* data = nullptr;

    int SaveLevelPackSize(int pack) const override { return data->packSize ? data->packSize(pack) : 0; }
    std::vector<MusicType> SavePackCompletionMusic(int pack) const override {
        return data->packMusic ? data->packMusic(pack) : std::vector<MusicType>{};
    }
    bool SaveIsTutorialRun() const override { return data->tutorial; }
    int SaveTutorialSection() const override { return data->section; }
    std::optional<std::vector<Position>> SaveLevelCoinPositions() const override { return data->coins; }
};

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
        SaveManager::SetContentHost({});
        SaveManager::SetRunHost({});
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
        SaveManager::SetContentHost({});
        SaveManager::SetRunHost({});
        SaveManager::onCurrencyChanged.Clear();
    }

    // Fixes the local "now"; local time runs localOffsetHours ahead of UTC.
    void SetLocalNow(const DateTime& local) {
        const int64_t offset = localOffsetHours * DateTime::TicksPerHour;
        nowUtcTicks = local.Ticks() - offset;
        DateTime::SetClock({[this] { return nowUtcTicks; }, [offset](int64_t) { return offset; }});
    }

    SaveManager& Manager() {
        EnsureHosts();
        SaveManager* manager = SaveManager::Instance();
        EXPECT_NE(manager, nullptr);
        if (manager != nullptr && analyticsWired.Get() != manager) {
            // As the application does: the analytics facade records the progress events.
            AnalysisManager::ListenTo(*manager);
            analyticsWired = manager;
        }
        return *manager;
    }

    // A new program start: a new world whose save manager loads the files again.
    void Restart() {
        world.reset();
        world = std::make_unique<engine::World>();
    }

    // The content and run hosts of the progress rules, made on first use and registered.
    // (A restarted program's world gets them again, answering the same.)
    SaveTestHostData& Hosts() {
        hostsUsed = true;
        EnsureHosts();
        return hostData;
    }
    void EnsureHosts() {
        if (!hostsUsed || hosts.Get() != nullptr) return;
        SaveTestHosts* made = engine::GameObject::Create("Save Hosts")->AddComponent<SaveTestHosts>();
        made->data = &hostData;
        hosts = made;
        SaveManager::SetContentHost(made);
        SaveManager::SetRunHost(made);
    }

    void SetPackSizes(std::vector<int> sizes) {
        Hosts().packSize = [sizes](int pack) {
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

    engine::Handle<SaveManager> analyticsWired;
    engine::Handle<SaveTestHosts> hosts;
    SaveTestHostData hostData;
    bool hostsUsed = false;
    int localOffsetHours = 0;
    int64_t nowUtcTicks = 0;
    engine::LogCapture log;
    testutil::TempDir dir;
    std::unique_ptr<engine::World> world;
};

}  // namespace tilehop
