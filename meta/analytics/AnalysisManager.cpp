#include "meta/analytics/AnalysisManager.h"

#include <deque>

#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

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
    if (instance_.Get() == this) instance_.Reset();
}

void AnalysisManager::onEvent(const std::string& eventid) { onEvent(eventid, nlohmann::json::object()); }

void AnalysisManager::onEvent(const std::string& eventid, const nlohmann::json& json) { Record(eventid, json); }

void AnalysisManager::Record(const std::string& eventid, const nlohmann::json& parameters) {
    Logger::Log("Analytics event: " + eventid + " " + parameters.dump());
    std::lock_guard<std::mutex> guard(RecordLock());
    auto& records = Records();
    if (records.size() >= kRecordLimit) records.pop_front();
    records.push_back(RecordedEvent{eventid, parameters});
}

std::vector<AnalysisManager::RecordedEvent> AnalysisManager::RecordedEvents() {
    std::lock_guard<std::mutex> guard(RecordLock());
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
