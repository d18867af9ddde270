#pragma once
// The analytics events the interface framework sends (the tutorial confirmations of the panel
// manager). Implemented by the meta-game's component (MetaGuiHost) and found in the loaded
// scenes (FindGuiHost); without one the event is dropped.
#include <string>

namespace tilehop {

class IGuiAnalytics {
  public:
    virtual ~IGuiAnalytics() = default;

    virtual void SendAnalyticsEvent(const std::string& eventId) = 0;
};

}  // namespace tilehop
