/*
 * Drops the event when no stream has been set.
 */
#include "app/AnalyticsEcho.h"

namespace tilehop {

void AnalyticsEcho::SendAnalyticsEvent(const std::string& eventId) {
    if (out != nullptr) *out << "analytics " << eventId << "\n";
}

}  // namespace tilehop
