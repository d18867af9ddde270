#pragma once
// What the meta-game provides to the interface framework: every okay press of the generic
// popup sets the revive price back to 5, the panel manager's tutorial confirmations reach
// the analytics facade, and the banner requests of buttons and the in-game pause reach the
// ad facade. The framework finds this component in the loaded scenes; place it on
// a scene object (templates name it "MetaGuiHost", registered by RegisterMetaComponents).
#include <string>

#include "core/gui/IGuiAnalytics.h"
#include "core/gui/IGuiBannerAd.h"
#include "core/gui/IGuiRevivePrice.h"
#include "engine/scene/Component.h"

namespace tilehop {

class MetaGuiHost : public engine::Component, public IGuiRevivePrice, public IGuiAnalytics, public IGuiBannerAd {
    ENGINE_COMPONENT(MetaGuiHost)

  public:
    void ResetRevivePrice() override;
    void SendAnalyticsEvent(const std::string& eventId) override;
    void ShowBannerAd() override;
};

}  // namespace tilehop
