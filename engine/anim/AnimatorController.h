#pragma once
// The data of an animator: its states (clips) and the transitions between them, as template
// or file data:
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "length": 1.0, "loop": true},
//               {"name": "full", "length": 2.5, "next": "Idle",
//                "events": [{"time": 0.8, "method": "RotateShootPS"},
//                           {"time": 1.6, "method": "GameControllerDropBall"}]}],
//    "transitions": [{"trigger": "full", "from": "any", "to": "full"},
//                    {"bool": "inGame", "value": true, "from": "Idle", "to": "Run"}]}
// A state that does not loop holds its last frame, or moves on to `next` when it names a
// state. A transition fires when its trigger is set (the trigger is used up) and/or its bool
// has the given value; one without any condition never fires. `from` is a state name, or
// "" / "any" for every state.
#include <string>
#include <vector>

#include "engine/template/FieldVisitor.h"

namespace engine {

struct AnimationEventDesc {
    float time = 0.0f;  // seconds from the start of the state
    std::string method;
    std::string parameter;  // handed to the receivers with the method ("" when none)
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("method", method);
        v.Field("parameter", parameter);
    }
};

struct AnimatorStateDesc {
    std::string name;
    float length = 1.0f;  // seconds at speed 1
    bool loop = false;
    std::string next;
    std::vector<AnimationEventDesc> events;
    void Reflect(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("length", length);
        v.Field("loop", loop);
        v.Field("next", next);
        v.Field("events", events);
    }
};

struct AnimatorTransitionDesc {
    std::string trigger;
    std::string boolName;
    bool boolValue = true;
    std::string from;
    std::string to;
    void Reflect(FieldVisitor& v) {
        v.Field("trigger", trigger);
        v.Field("bool", boolName);
        v.Field("value", boolValue);
        v.Field("from", from);
        v.Field("to", to);
    }
};

struct AnimatorControllerDesc {
    std::string defaultState;  // "" = the first state
    std::vector<AnimatorStateDesc> states;
    std::vector<AnimatorTransitionDesc> transitions;
    void Reflect(FieldVisitor& v) {
        v.Field("defaultState", defaultState);
        v.Field("states", states);
        v.Field("transitions", transitions);
    }
    // Reads a description from a JSON resource ("<path>.json"); false (logged) when missing.
    static bool Load(const std::string& path, AnimatorControllerDesc& out);
};

}  // namespace engine
