/*
 * Delivers a named action to the target's components, found by casting each one to
 * IActionReceiver, and reports calls nobody took.
 */
#include "engine/ui/ActionCall.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"

namespace engine {

bool ActionCall::Run(std::string& error) const {
    GameObject* go = target.Get();
    if (!go) {
        error = "Action without target: " + method;
        return false;
    }
    bool taken = false;
    for (size_t c = 0; c < go->ComponentCount(); ++c) {
        // OnAction stands before the ||, so receivers after the first taker are still called.
        if (auto* r = dynamic_cast<IActionReceiver*>(go->ComponentAt(c))) taken = r->OnAction(method) || taken;
    }
    if (!taken) error = "No component of " + go->Name() + " takes the action " + method;
    return taken;
}

void ActionCalls::Invoke() const {
    std::string error;
    const size_t n = calls.size();
    // n leaves out calls added during the loop; the second test guards against a list that shrank.
    for (size_t i = 0; i < n && i < calls.size(); ++i) {
        const ActionCall call = calls[i];  // a copy: the call may change the list
        if (!call.Run(error)) Log::Error(error);
    }
}

}  // namespace engine
