/*
 * Runs a small state machine: current_ indexes the controller's states, time_ counts seconds into
 * that state, and nextEvent_ marks the first of its events still to fire. Update lets
 * CheckTransitions pick a state from the triggers and bools, then Advance moves the time and hands
 * due events through FireUpTo to Dispatch. Switches of state go through Enter, which raises
 * enterSerial_; event handlers may call back into the animator, and the changed serial is how the
 * running advance notices.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
const std::string kNoState;

bool IsAny(const std::string& from) { return from.empty() || from == "any" || from == "Any State"; }

void SortEvents(AnimatorControllerDesc& c) {
    for (auto& s : c.states) {
        // Enter and FireUpTo walk the events in ascending time. The sort is stable, so events with
        // the same time fire in the order the description lists them.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimationEventDesc& a, const AnimationEventDesc& b) { return a.time < b.time; });
    }
}
}  // namespace

void Animator::Reflect(FieldVisitor& v) {
    v.Field("controller", controller_);
    v.Field("controllerPath", controllerPath_);
    v.Field("speed", speed);
}

void Animator::SetController(AnimatorControllerDesc controller) {
    controller_ = std::move(controller);
    SortEvents(controller_);
    // The old index means nothing in the new description, so the state is dropped even when the
    // object is inactive. The raised serial also stops an advance whose event handler made this
    // call.
    Enter(-1, 0.0f);
    if (gameObject() && gameObject()->ActiveInHierarchy()) StartDefault();
}

void Animator::Awake() {
    if (controller_.states.empty() && !controllerPath_.empty()) {
        AnimatorControllerDesc loaded;
        if (AnimatorControllerDesc::Load(controllerPath_, loaded)) controller_ = std::move(loaded);
    }
    SortEvents(controller_);
    // Room for the controller's triggers: setting one in a frame does not allocate.
    size_t triggered = 0;
    for (const AnimatorTransitionDesc& t : controller_.transitions) triggered += t.trigger.empty() ? 0 : 1;
    triggers_.reserve(std::max<size_t>(triggered, 2));
}

void Animator::OnEnable() { StartDefault(); }

void Animator::StartDefault() {
    if (controller_.states.empty()) return;
    int s = controller_.defaultState.empty() ? 0 : FindState(controller_.defaultState);
    if (s < 0) {
        Log::Error("Animator on '" + gameObject()->Name() + "': default state '" + controller_.defaultState +
                   "' does not exist; the first state is used");
        s = 0;
    }
    Enter(s, 0.0f);
}

int Animator::FindState(std::string_view name) const {
    // An empty name means the first state here, which is why Play, HasState and Advance test for
    // an empty name themselves.
    if (name.empty()) return controller_.states.empty() ? -1 : 0;
    for (size_t i = 0; i < controller_.states.size(); ++i) {
        if (controller_.states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Enter(int state, float startTime) {
    current_ = state;
    time_ = startTime;
    loops_ = 0;
    nextEvent_ = 0;
    // Raised even when the same state is entered again, a restart that comparing current_ would
    // miss.
    ++enterSerial_;
    if (state < 0) return;
    const auto& events = controller_.states[static_cast<size_t>(state)].events;
    // Events before a part-way start are skipped; one at the start time still fires.
    while (nextEvent_ < events.size() && events[nextEvent_].time < startTime) ++nextEvent_;
}

void Animator::Record(std::string call) { calls_.push_back(std::move(call)); }

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (callLogs_) Record("Play:" + std::string(state));
    if (layer != 0) {
        Log::Warning("Animator.Play: only layer 0 exists; '" + std::string(state) + "' plays on it");
    }
    int s = FindState(state);
    if (s < 0 || state.empty()) {
        Log::Warning("Animator.Play: '" + (gameObject() ? gameObject()->Name() : std::string("?")) +
                     "' has no state '" + std::string(state) + "'");
        return;
    }
    float length = controller_.states[static_cast<size_t>(s)].length;
    float start = normalizedTime > 0.0f ? normalizedTime * length : 0.0f;
    // For a length of 2 and a normalized time of 1.25, start is 2.5 and wraps to 0.5; exactly 1
    // stays at the end, so the next advance finishes the state.
    if (length > 0.0f && start > length) start = std::fmod(start, length);
    Enter(s, start);
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer) {
    (void)normalizedDuration;
    Play(state, layer);
    // Play has just recorded its own entry, even for an unknown state, so back() exists and is
    // renamed.
    if (callLogs_) calls_.back() = "CrossFade:" + std::string(state);
}

void Animator::SetTrigger(std::string_view name) {
    if (callLogs_) {
        Record("SetTrigger:" + std::string(name));
        triggerLog_.emplace_back(name);
    }
    // A trigger is held once however often it is set, so a single transition or reset clears it.
    if (!IsTriggerSet(name)) triggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) {
    if (callLogs_) Record("ResetTrigger:" + std::string(name));
    auto it = std::find(triggers_.begin(), triggers_.end(), name);
    if (it != triggers_.end()) triggers_.erase(it);
}

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::SetBool(std::string_view name, bool value) {
    if (callLogs_) Record("SetBool:" + std::string(name) + (value ? "=1" : "=0"));
    auto it = bools_.find(name);
    if (it == bools_.end())
        bools_.emplace(std::string(name), value);
    else
        it->second = value;
}

// A bool that was never set reads as false, so a transition that waits for false can be taken
// before SetBool is called.
bool Animator::GetBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::SetFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

float Animator::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (callLogs_) Record("SetInteger:" + std::string(name) + "=" + std::to_string(value));
    auto it = ints_.find(name);
    if (it == ints_.end())
        ints_.emplace(std::string(name), value);
    else
        it->second = value;
}

int Animator::GetInteger(std::string_view name) const {
    auto it = ints_.find(name);
    return it != ints_.end() ? it->second : 0;
}

bool Animator::HasState(std::string_view state) const { return !state.empty() && FindState(state) >= 0; }

const std::string& Animator::CurrentStateName() const {
    return current_ >= 0 ? controller_.states[static_cast<size_t>(current_)].name : kNoState;
}

float Animator::CurrentStateLength() const {
    return current_ >= 0 ? controller_.states[static_cast<size_t>(current_)].length : 0.0f;
}

float Animator::NormalizedTime() const {
    float len = CurrentStateLength();
    return len > 0.0f ? static_cast<float>(loops_) + time_ / len : 0.0f;
}

void Animator::ClearLogs() {
    calls_.clear();
    triggerLog_.clear();
    eventLog_.clear();
}

void Animator::Update() {
    if (controller_.states.empty()) return;
    // Transitions come first, so a state entered in this frame already advances by this frame's
    // time.
    CheckTransitions();
    Advance(Time::DeltaTime() * speed);
}

void Animator::CheckTransitions() {
    const std::string& currentName = CurrentStateName();
    for (const auto& t : controller_.transitions) {
        if (t.trigger.empty() && t.boolName.empty()) continue;
        if (!IsAny(t.from) && t.from != currentName) continue;
        // When a transition names both a trigger and a bool, both must hold; if only the bool
        // fails, the trigger stays set for later.
        if (!t.trigger.empty() && !IsTriggerSet(t.trigger)) continue;
        if (!t.boolName.empty() && GetBool(t.boolName) != t.boolValue) continue;
        // A bool transition into the state it would enter is already satisfied.
        if (t.trigger.empty() && t.to == currentName) continue;
        int target = FindState(t.to);
        if (target < 0) {
            Log::Error("Animator on '" + gameObject()->Name() + "': transition to unknown state '" + t.to + "'");
            continue;
        }
        if (!t.trigger.empty()) triggers_.erase(std::find(triggers_.begin(), triggers_.end(), t.trigger));
        Enter(target, 0.0f);
        return;  // one transition per frame
    }
}

void Animator::Advance(float dt) {
    // The negated test also rejects NaN; a zero or negative speed stops the state instead of
    // running it backwards.
    if (current_ < 0 || !(dt > 0.0f)) return;
    float remaining = dt;
    // Each pass covers the rest of one loop or state, so a frame can span several. At 0.75 in a
    // looping state of length 1, a dt of 0.5 uses 0.25 to reach the end and carries 0.25 into the
    // next loop. The limit of 64 passes bounds a long frame over very short loops; time left after
    // that is dropped.
    for (int guard = 0; guard < 64 && remaining > 0.0f && current_ >= 0; ++guard) {
        const AnimatorStateDesc& s = controller_.states[static_cast<size_t>(current_)];
        const float end = time_ + remaining;
        if (s.length > 0.0f && end >= s.length) {
            remaining = end - s.length;
            time_ = s.length;
            // s refers into controller_, which a handler may have replaced, so it must not be read
            // after false.
            if (!FireUpTo(s.length, true)) return;
            if (s.loop) {
                time_ = 0.0f;
                ++loops_;
                nextEvent_ = 0;
                continue;
            }
            // FindState would take an empty name for the first state, so a missing successor is
            // mapped to -1 here. The state then holds: later frames reach this point again, but
            // nextEvent_ is past the fired events, so none repeats.
            int next = s.next.empty() ? -1 : FindState(s.next);
            if (next < 0) {
                if (!s.next.empty()) {
                    Log::Error("Animator on '" + gameObject()->Name() + "': state '" + s.name +
                               "' moves on to unknown state '" + s.next + "'");
                }
                return;  // holds its last frame
            }
            Enter(next, 0.0f);
            continue;
        }
        time_ = end;
        remaining = 0.0f;
        FireUpTo(end, true);
    }
}

bool Animator::FireUpTo(float t, bool inclusive) {
    const uint64_t serial = enterSerial_;
    Handle<Animator> self(this);
    while (current_ >= 0) {
        const auto& events = controller_.states[static_cast<size_t>(current_)].events;
        if (nextEvent_ >= events.size()) break;
        const AnimationEventDesc& e = events[nextEvent_];
        if (inclusive ? e.time > t : e.time >= t) break;
        // Moved on before the call: a handler that enters a state resets nextEvent_, and raising
        // it afterwards would skip an event of the new state.
        ++nextEvent_;
        if (callLogs_) eventLog_.push_back({CurrentStateName(), e.time, e.method});
        const std::string method = e.method;  // the handler may replace the controller
        const std::string parameter = e.parameter;
        Dispatch(method, parameter);
        // self is tested first because a handler may destroy the animator, after which no member
        // can be read.
        if (!self || !IsActiveAndEnabled() || enterSerial_ != serial) return false;
    }
    return true;
}

void Animator::Dispatch(const std::string& method, const std::string& parameter) {
    GameObject* go = gameObject();
    Handle<GameObject> object(go);
    bool handled = false;
    // The count is read again on each pass since a handler may add or remove components, and
    // object is checked before go is used because a handler may destroy the whole object.
    for (size_t i = 0; object && i < go->ComponentCount(); ++i) {
        if (auto* r = dynamic_cast<IAnimationEventReceiver*>(go->ComponentAt(i))) {
            // The call stands before || so that a receiver is asked even when an earlier one took
            // the event.
            handled = r->OnAnimationEventWith(method, parameter) || handled;
        }
    }
    if (!handled && object) {
        Log::Error("AnimationEvent '" + method + "' on '" + go->Name() + "' has no receiver");
    }
}

}  // namespace engine
