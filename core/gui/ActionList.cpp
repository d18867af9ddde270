#include "core/gui/ActionList.h"

#include "core/util/Logger.h"

namespace tilehop {

void ActionList::Invoke() {
    // Copied handles: a call may change the list (a panel re-binding itself).
    const size_t n = calls.size();
    for (size_t i = 0; i < n && i < calls.size(); ++i) {
        engine::GameObject* target = calls[i].target.Get();
        const std::string method = calls[i].method;
        if (!target) {
            Logger::LogError("Action without target: " + method);
            continue;
        }
        bool taken = false;
        for (size_t c = 0; c < target->ComponentCount(); ++c) {
            if (auto* r = dynamic_cast<IActionReceiver*>(target->ComponentAt(c))) taken = r->OnAction(method) || taken;
        }
        if (!taken) Logger::LogError("No component of " + target->Name() + " takes the action " + method);
    }
    listeners_.Invoke();
}

}  // namespace tilehop
