#pragma once
// A world stepped by a quarter second of real time per frame (so 1 s is exactly four frames),
// over a fresh user data folder and preference store, with a wall clock the test sets
// (platform::DateTime's clock, local time = UTC), and the ads on a provider the test gives.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/boot/BootComponents.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/TempDir.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/ads/AdSettings.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/ads/ScriptedAdProvider.h"
#include "meta/analytics/AnalysisManager.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class MetaServicesFixture : public ::testing::Test {
  protected:
    static constexpr double kStep = 0.25;

    void SetUp() override {
        engine::Application::SetPersistentDataPath(persistent.Path());
        engine::Preferences::Reset();
        engine::Preferences::DeleteAll();
        Varel::DebugMode::ResetForTests();
        engine::Screen::Reset();
        engine::Time::SetTimeScale(1.0f);
        AdSettings::ResetForTests();
        AnalysisManager::ClearRecordedEvents();
        SetNow(platform::DateTime(2024, 5, 6, 16, 54, 51));
        platform::DateTime::SetClock({[this] { return nowTicks; }, [](int64_t) { return int64_t{0}; }});
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        platform::DateTime::ResetClock();
        AdSettings::ResetForTests();
        AnalysisManager::ClearRecordedEvents();
        engine::Preferences::Reset();
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }

    // The interface, boot and meta components registered, as a menu scene has them, and the
    // save manager in `save`.
    void StartMenuServices() {
        engine::RegisterUiComponents();
        RegisterBootComponents();
        RegisterMetaComponents();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
    }
    // The ads on a scripted provider that records into `calls`; the provider.
    static ScriptedAdProvider* ScriptAds(ScriptedAdProvider::Log& calls) {
        auto provider = std::make_unique<ScriptedAdProvider>(calls);
        ScriptedAdProvider* scripted = provider.get();
        ChuShiHua::Instance()->SetProvider(std::move(provider));
        return scripted;
    }

    void SetNow(const platform::DateTime& local) { nowTicks = local.Ticks(); }
    void AdvanceClock(int64_t seconds) { nowTicks += seconds * platform::DateTime::TicksPerSecond; }
    platform::DateTime Now() const { return platform::DateTime(nowTicks); }

    testutil::TempDir persistent;
    int64_t nowTicks = 0;
    SaveManager* save = nullptr;  // set by StartMenuServices
    engine::LogCapture log;
    engine::World world;
    engine::HeadlessRunner run{world, kStep};
};

}  // namespace tilehop
