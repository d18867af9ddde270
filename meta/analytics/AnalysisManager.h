#pragma once
// The analytics facade: every subsystem reports its analytics events here. An event is an
// identifier, optionally with a parameter object.
//
// What reaches the analytics service is the identifier alone, as the begin of a mission of
// that name: onEvent(id, parameters) begins it once (the parameters are not sent),
// onEvent(id) twice. The service here is a local file of JSON lines in the user's data folder
// (kLogFolder/kLogFile, size-capped with one rotation, see platform::AnalyticsLog), one line
// {"time", "event", "kind": "missionBegin"} per mission begin; StartService (called by the ad
// set-up object when it starts) adds a line of kind "start" with the player id, a random
// install id kept in the preferences (kInstallIdKey). The file is written once the
// application has switched it on (EnableFile, at start-up; tests that do not ask for it
// write nothing); the preference kEnabledKey = "off" turns it off for the player. Each onEvent call is also logged and
// kept in an in-memory record (the newest kRecordLimit events, with their parameters) that tests read.
//
// Instance finds the scene object named kObjectName (adding the component when the object
// lacks it) or creates one of that name, under a lock; the object is kept across scene
// changes.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "platform/analytics/AnalyticsLog.h"

namespace tilehop {

class SaveManager;

class AnalysisManager : public engine::Component {
    ENGINE_COMPONENT(AnalysisManager)

  public:
    static constexpr const char* kObjectName = "AnalysisManager";
    static constexpr size_t kRecordLimit = 1024;
    static constexpr const char* kLogFolder = "Analytics";
    static constexpr const char* kLogFile = "events.jsonl";
    static constexpr const char* kInstallIdKey = "AnalyticsInstallId";
    static constexpr const char* kEnabledKey = "Analytics";

    bool inited = false;

    struct RecordedEvent {
        std::string eventId;
        nlohmann::json parameters;  // an empty object for the one-argument form
    };

    // Null only when there is no world to hold the object.
    static AnalysisManager* Instance();

    // Sends the save manager's analytics events to the analytics object (made on the first
    // event, as Instance does). The application wires this once per save manager.
    static void ListenTo(SaveManager& save);

    // Logs the step and marks the facade initialised; nothing else.
    void Initialize();
    // The analytics service's start: the "start" line with the player id, once per facade.
    void StartService();

    void onEvent(const std::string& eventid);
    void onEvent(const std::string& eventid, const nlohmann::json& json);

    // The player id: the install id from the preferences, made (32 random hex digits) and
    // stored on first use. Never derived from the machine.
    static std::string InstallId();
    // Whether mission begins go to the file: EnableFile(true) was called and the preference
    // kEnabledKey does not hold "off".
    static bool FileEnabled();
    static void EnableFile(bool enabled) { fileSwitchedOn_ = enabled; }
    // The current file (in the current user's data folder).
    static std::string LogPath();

    // The recorded events, oldest first, and a way to start over (tests).
    static std::vector<RecordedEvent> RecordedEvents();
    static void ClearRecordedEvents();

  protected:
    void OnDestroy() override;

  private:
    void BeginMission(const std::string& eventid);
    bool Write(const nlohmann::json& line);
    static void Record(const std::string& eventid, const nlohmann::json& parameters);

    std::unique_ptr<platform::AnalyticsLog> file_;
    bool serviceStarted_ = false;

    static inline bool fileSwitchedOn_ = false;
    static inline std::mutex lock_;
    static inline engine::Handle<AnalysisManager> instance_;
};

}  // namespace tilehop
