/*
 * Records reported analytics events and appends mission lines to a local log file. An event passes
 * from onEvent through Record, which logs it and stores it in a bounded list, to BeginMission and
 * Write, which appends a JSON line if the file is switched on. Instance finds or makes the one
 * component that owns the open log, while the recorded list is static and so outlives any
 * component. The list and the instance handle each have their own lock.
 */
#include "meta/analytics/AnalysisManager.h"

#include <cstdint>
#include <deque>
#include <random>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/time/DateTime.h"

namespace tilehop {

namespace {

// A function-local static is built on first use, so recording works whatever order other static
// objects are initialised in.
std::mutex& RecordLock() {
    static std::mutex m;
    return m;
}

std::deque<AnalysisManager::RecordedEvent>& Records() {
    static std::deque<AnalysisManager::RecordedEvent> records;
    return records;
}

}  // namespace

AnalysisManager* AnalysisManager::Instance() {
    if (AnalysisManager* cached = instance_.Get()) return cached;
    std::lock_guard<std::mutex> guard(lock_);
    // The second look, now under the lock, catches an object that another thread made while this
    // one waited.
    if (AnalysisManager* cached = instance_.Get()) return cached;
    if (!engine::World::HasCurrent()) {
        Logger::LogError("AnalysisManager: there is no world to hold the analytics object");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    engine::GameObject* go = world.Find(kObjectName);
    if (go == nullptr) go = world.CreateGameObject(kObjectName);
    AnalysisManager* manager = go->GetComponent<AnalysisManager>();
    if (manager == nullptr) manager = go->AddComponent<AnalysisManager>();
    world.DontDestroyOnLoad(go);
    instance_ = manager;
    return manager;
}

void AnalysisManager::OnDestroy() {
    std::lock_guard<std::mutex> guard(lock_);
    // The handle is cleared only when it still names this component, so destroying a second copy
    // does not detach the current one.
    if (instance_.Get() == this) instance_.Reset();
}

void AnalysisManager::Initialize() {
    Logger::Log("AnalysisManager.Initialize");
    inited = true;
}

void AnalysisManager::onEvent(const std::string& eventid) {
    // The two-argument form already begins the mission once, so the call after it makes the second
    // begin.
    onEvent(eventid, nlohmann::json::object());
    BeginMission(eventid);
}

void AnalysisManager::onEvent(const std::string& eventid, const nlohmann::json& json) {
    Record(eventid, json);
    BeginMission(eventid);
}

void AnalysisManager::StartService() {
    if (serviceStarted_) return;
    serviceStarted_ = true;
    Write({{"time", platform::DateTime::Now().ToString()}, {"kind", "start"}, {"player", InstallId()}});
}

void AnalysisManager::BeginMission(const std::string& eventid) {
    Write({{"time", platform::DateTime::Now().ToString()}, {"event", eventid}, {"kind", "missionBegin"}});
}

bool AnalysisManager::Write(const nlohmann::json& line) {
    if (!FileEnabled()) return false;
    const std::string path = LogPath();
    // The log is reopened when the path changes, because LogPath is worked out anew for each line.
    if (!file_ || file_->Path() != path) file_ = std::make_unique<platform::AnalyticsLog>(path);
    return file_->Append(line);
}

std::string AnalysisManager::LogPath() {
    return engine::FileSystem::Combine(
        engine::FileSystem::Combine(engine::Application::PersistentDataPath(), kLogFolder), kLogFile);
}

bool AnalysisManager::FileEnabled() {
    return fileSwitchedOn_ && engine::Preferences::GetString(kEnabledKey, "on") != "off";
}

std::string AnalysisManager::InstallId() {
    std::string id = engine::Preferences::GetString(kInstallIdKey, "");
    // A stored id of another length, or with upper-case digits, counts as absent and is replaced.
    const bool wellFormed = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (wellFormed) return id;
    std::random_device device;
    static constexpr char kHex[] = "0123456789abcdef";
    id.clear();
    for (int i = 0; i < 4; ++i) {
        uint32_t word = device();
        // Each 32-bit word gives eight digits, lowest four bits first: 0x1234ABCD becomes
        // "dcba4321". Four words make the 32 digits.
        for (int j = 0; j < 8; ++j, word >>= 4) id.push_back(kHex[word & 0xF]);
    }
    engine::Preferences::SetString(kInstallIdKey, id);
    engine::Preferences::Save();
    return id;
}

void AnalysisManager::Record(const std::string& eventid, const nlohmann::json& parameters) {
    Logger::Log("Analytics event: " + eventid + " " + parameters.dump());
    std::lock_guard<std::mutex> guard(RecordLock());
    auto& records = Records();
    // Dropping the oldest entry before adding keeps the list at kRecordLimit or below.
    if (records.size() >= kRecordLimit) records.pop_front();
    records.push_back(RecordedEvent{eventid, parameters});
}

std::vector<AnalysisManager::RecordedEvent> AnalysisManager::RecordedEvents() {
    std::lock_guard<std::mutex> guard(RecordLock());
    // The copy is made under the lock, so a caller can walk it while other threads record.
    return {Records().begin(), Records().end()};
}

void AnalysisManager::ClearRecordedEvents() {
    std::lock_guard<std::mutex> guard(RecordLock());
    Records().clear();
}

void AnalysisManager::ListenTo(SaveManager& save) {
    save.onAnalyticsEvent.Add([](const std::string& eventId, const nlohmann::json& parameters) {
        if (AnalysisManager* analytics = Instance()) analytics->onEvent(eventId, parameters);
    });
}

}  // namespace tilehop
