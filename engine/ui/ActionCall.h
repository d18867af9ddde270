#pragma once
// Calls that templates connect to an event: a target object and a method name, offered to the
// target's components that implement IActionReceiver. A button's template-bound click
// listeners are of this kind, and so are the game's action lists.
//
// Template form: {"calls": [{"target": "Effects/Sparkles", "method": "Play"}]}
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"

namespace engine {

// A component that template-connected calls can reach by method name. Answers true for the
// names it knows.
class IActionReceiver {
  public:
    virtual ~IActionReceiver() = default;
    virtual bool OnAction(std::string_view method) = 0;
};

struct ActionCall {
    Handle<GameObject> target;
    std::string method;
    void Reflect(FieldVisitor& v) {
        v.Field("target", target);
        v.Field("method", method);
    }
    // Offers the method to every receiver on the target; false, with the reason in `error`,
    // when the target is gone or no component took it.
    bool Run(std::string& error) const;
};

struct ActionCalls {
    std::vector<ActionCall> calls;
    void Reflect(FieldVisitor& v) { v.Field("calls", calls); }
    // Runs the calls in list order (calls added meanwhile wait for the next time, removed ones
    // are skipped); each failure is logged as an error.
    void Invoke() const;
};

}  // namespace engine
