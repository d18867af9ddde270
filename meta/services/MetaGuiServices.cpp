/*
 * Stores two captureless callables in the shared GuiServices; the analytics manager is looked up
 * at call time, so it need not exist at installation.
 */
#include "meta/services/MetaGuiServices.h"

#include "core/gui/GuiServices.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/results/DeadPanel.h"

namespace tilehop {

void InstallMetaGuiServices() {
    GuiServices& s = GuiServices::Get();
    s.resetRevivePrice = [] { DeadPanel::checkPointValue_new = 5; };
    s.sendAnalyticsEvent = [](const std::string& eventId) {
        if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent(eventId);
    };
}

}  // namespace tilehop
