#pragma once
// Plays the states of an AnimatorControllerDesc on game (scaled) time, one layer.
//
//   Play(state)        switches at once: CurrentStateName/CurrentStateLength answer the new
//                      state right after the call (normalizedTime >= 0 starts part-way);
//   SetTrigger(name)   sets a trigger; the frame update takes the first matching transition
//                      (in list order) and uses the trigger up; unused triggers stay set
//                      until used or ResetTrigger;
//   SetBool/SetFloat/SetInteger  parameters (bools also drive transitions).
// Each frame (Update, while the component is enabled and its object active): transitions are
// checked, then the state's time advances by game delta × speed and the events whose time
// has been reached fire, in time order (see AnimationEventReceiver.h). With time scale 0 the
// state does not advance and no event fires. An event handler that switches the state ends
// that frame's advance. Enabling the component's object (re)starts the default state.
//
// For tests the animator records its calls ("Play:Open", "SetTrigger:full",
// "SetBool:inGame=1", ...), the trigger names in order, and the fired events.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
  public:
    struct FiredEvent {
        std::string state;
        float time;
        std::string method;
    };

    // Replaces the description; the default state starts when the component is active.
    void SetController(AnimatorControllerDesc controller);
    const AnimatorControllerDesc& Controller() const { return controller_; }
    float speed = 1.0f;

    void Play(std::string_view state, int layer = 0, float normalizedTime = -1.0f);
    // Blends are not modelled: the state starts at once, as with Play.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = 0);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    bool HasState(std::string_view state) const;
    // "" when there is no state.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return current_ >= 0 && CurrentStateName() == state; }
    // Seconds at speed 1 (0 without a state).
    float CurrentStateLength() const;
    // Seconds into the current state.
    float CurrentStateTime() const { return time_; }
    // Completed loops plus the fraction of the current one.
    float NormalizedTime() const;

    // The logs below grow with every call, so a program that runs for long (the game) turns
    // them off for every animator with SetCallLogs(false); they are on by default, for tests.
    static void SetCallLogs(bool on) { callLogs_ = on; }
    static bool CallLogs() { return callLogs_; }
    const std::vector<std::string>& Calls() const { return calls_; }
    const std::vector<std::string>& TriggerLog() const { return triggerLog_; }
    const std::vector<FiredEvent>& EventLog() const { return eventLog_; }
    void ClearLogs();

    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    int FindState(std::string_view name) const;
    void StartDefault();
    void Enter(int state, float startTime);
    void CheckTransitions();
    void Advance(float dt);
    // False when the animator must stop advancing (state switched, disabled or destroyed).
    bool FireUpTo(float t, bool inclusive);
    void Dispatch(const std::string& method, const std::string& parameter);
    void Record(std::string call);

    AnimatorControllerDesc controller_;
    std::string controllerPath_;
    int current_ = -1;
    float time_ = 0.0f;
    int loops_ = 0;
    size_t nextEvent_ = 0;
    uint64_t enterSerial_ = 0;
    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> bools_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, int, std::less<>> ints_;
    std::vector<std::string> calls_;
    std::vector<std::string> triggerLog_;
    std::vector<FiredEvent> eventLog_;
    static inline bool callLogs_ = true;
};

}  // namespace engine
