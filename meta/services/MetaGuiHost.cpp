/*
 * Forwards interface requests to the meta-game: the revive price is written straight to
 * DeadPanel's static, while the analytics and ad managers are looked up per call and skipped when
 * absent.
 */
#include "meta/services/MetaGuiHost.h"

#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/results/DeadPanel.h"

namespace tilehop {

void MetaGuiHost::ResetRevivePrice() { DeadPanel::checkPointValue_new = 5; }

void MetaGuiHost::SendAnalyticsEvent(const std::string& eventId) {
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent(eventId);
}

void MetaGuiHost::ShowBannerAd() {
    if (AdvertManager* ads = AdvertManager::Instance()) ads->BannerAd();
}

}  // namespace tilehop
