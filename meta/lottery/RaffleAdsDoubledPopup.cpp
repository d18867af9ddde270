#include "meta/lottery/RaffleAdsDoubledPopup.h"

#include "core/gui/GuiPanelManager.h"
#include "meta/lottery/LuckyDraw.h"

namespace tilehop {

void RaffleAdsDoubledPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("Text_Desc", Text_Desc);
    v.Field("videoButton", videoButton);
    v.Field("closeButton", closeButton);
}

void RaffleAdsDoubledPopup::Awake() {
    GiuPanel::Awake();
    instance = this;
    const engine::Handle<RaffleAdsDoubledPopup> self(this);
    if (engine::Button* button = videoButton.Get()) {
        button->onClick.Add([self] {
            if (RaffleAdsDoubledPopup* popup = self.Get()) popup->ADButton();
        });
    }
    if (engine::Button* button = closeButton.Get()) {
        button->onClick.Add([self] {
            if (RaffleAdsDoubledPopup* popup = self.Get()) popup->OnCloseButtonPressed();
        });
    }
}

void RaffleAdsDoubledPopup::ADButton() {
    if (LuckyDraw* draw = LuckyDraw::Instance()) draw->ADButton();
}

void RaffleAdsDoubledPopup::OnCloseButtonPressed() {
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->ClosePopup(kPopupId);
    if (onClose) onClose();
    LuckyDraw::DrawMultiple = 1;
}

}  // namespace tilehop
