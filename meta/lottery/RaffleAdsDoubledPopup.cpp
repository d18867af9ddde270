/*
 * Ties the multiplier offer to the wheel behind it: accepting is forwarded to the live LuckyDraw,
 * if there is one, while declining resets the static multiplier directly and so needs no wheel.
 */
#include "meta/lottery/RaffleAdsDoubledPopup.h"

#include "meta/lottery/LuckyDraw.h"

namespace tilehop {

void RaffleAdsDoubledPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("Text_Desc", Text_Desc);
    v.Field("videoButton", videoButton);
    v.Field("closeButton", closeButton);
}

void RaffleAdsDoubledPopup::Awake() {
    VideoOfferPopup::Awake();
    if (engine::Button* button = closeButton.Get()) {
        const engine::Handle<RaffleAdsDoubledPopup> self(this);
        // The listener keeps a handle instead of a bare pointer, so a click that outlives the
        // popup finds null and does nothing.
        button->onClick.Add([self] {
            if (RaffleAdsDoubledPopup* popup = self.Get()) popup->OnCloseButtonPressed();
        });
    }
}

void RaffleAdsDoubledPopup::ADButton() {
    if (LuckyDraw* draw = LuckyDraw::Instance()) draw->ADButton();
}

void RaffleAdsDoubledPopup::OnCloseButtonPressed() {
    VideoOfferPopup::OnCloseButtonPressed();
    LuckyDraw::DrawMultiple = 1;
}

}  // namespace tilehop
