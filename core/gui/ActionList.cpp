#include "core/gui/ActionList.h"

#include "core/util/Logger.h"

namespace tilehop {

void ActionList::Invoke() {
    // Copies: a call may change the list (a panel re-binding itself); calls it adds wait for
    // the next invocation.
    std::string error;
    const size_t n = calls.size();
    for (size_t i = 0; i < n && i < calls.size(); ++i) {
        const ActionCall call = calls[i];
        if (!call.Run(error)) Logger::LogError(error);
    }
    listeners_.Invoke();
}

}  // namespace tilehop
