#include "meta/services/MetaGuiHost.h"

#include "meta/analytics/AnalysisManager.h"
#include "meta/results/DeadPanel.h"

namespace tilehop {

void MetaGuiHost::ResetRevivePrice() { DeadPanel::checkPointValue_new = 5; }

void MetaGuiHost::SendAnalyticsEvent(const std::string& eventId) {
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent(eventId);
}

}  // namespace tilehop
