#pragma once
// A list of argument-less actions: calls that templates connect (engine::ActionCall: a target
// object and a method name, offered to the target's components that implement
// IActionReceiver) followed by listeners that code adds. Invoking runs the template calls in
// list order, then the code listeners in subscription order.
//
// Template form: {"calls": [{"target": "Effects/Sparkles", "method": "Play"}]}
#include <vector>

#include "engine/core/Event.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

using IActionReceiver = engine::IActionReceiver;
using ActionCall = engine::ActionCall;

class ActionList {
  public:
    std::vector<ActionCall> calls;

    engine::EventToken AddListener(engine::Event<>::Listener fn) { return listeners_.Add(std::move(fn)); }
    void RemoveListener(engine::EventToken token) { listeners_.Remove(token); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t ListenerCount() const { return listeners_.Count(); }

    // A call whose target is gone or that no component takes is logged as an error.
    void Invoke();

    void Reflect(engine::FieldVisitor& v) { v.Field("calls", calls); }

  private:
    engine::Event<> listeners_;
};

}  // namespace tilehop
