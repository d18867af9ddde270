#pragma once
// Prints the analytics ids the interface sends ("analytics <id>"), in the order they are sent:
// the headless tutorial run shows what a player's tutorial reports.
#include <ostream>
#include <string>

#include "core/gui/IGuiAnalytics.h"
#include "engine/scene/Component.h"

namespace tilehop {

class AnalyticsEcho : public engine::Component, public IGuiAnalytics {
    ENGINE_COMPONENT(AnalyticsEcho)

  public:
    std::ostream* out = nullptr;
    void SendAnalyticsEvent(const std::string& eventId) override;
};

}  // namespace tilehop
