#pragma once
// The analytics facade: every subsystem reports its analytics events here. An event is an
// identifier, optionally with a parameter object.
//
// No analytics service is connected on the desktop: each event is logged and kept in an
// in-memory record (the newest kRecordLimit events) that tests and the headless runner read.
//
// Instance finds the scene object named kObjectName (adding the component when the object
// lacks it) or creates one of that name, under a lock; the object is kept across scene
// changes.
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace tilehop {

class SaveManager;

class AnalysisManager : public engine::Component {
    ENGINE_COMPONENT(AnalysisManager)

  public:
    static constexpr const char* kObjectName = "AnalysisManager";
    static constexpr size_t kRecordLimit = 1024;

    struct RecordedEvent {
        std::string eventId;
        nlohmann::json parameters;  // an empty object for the one-argument form
    };

    // Null only when there is no world to hold the object.
    static AnalysisManager* Instance();

    // Sends the save manager's analytics events to the analytics object (made on the first
    // event, as Instance does). The application wires this once per save manager.
    static void ListenTo(SaveManager& save);

    void onEvent(const std::string& eventid);
    void onEvent(const std::string& eventid, const nlohmann::json& json);

    // The recorded events, oldest first, and a way to start over (tests).
    static std::vector<RecordedEvent> RecordedEvents();
    static void ClearRecordedEvents();

  protected:
    void OnDestroy() override;

  private:
    static void Record(const std::string& eventid, const nlohmann::json& parameters);

    static inline std::mutex lock_;
    static inline engine::Handle<AnalysisManager> instance_;
};

}  // namespace tilehop
