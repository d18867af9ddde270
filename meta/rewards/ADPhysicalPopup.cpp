#include "meta/rewards/ADPhysicalPopup.h"

#include "core/gui/GuiPanelManager.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

void ADPhysicalPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("videoButton", videoButton);
}

void ADPhysicalPopup::Awake() {
    GiuPanel::Awake();
    instance = this;
    if (engine::Button* button = videoButton.Get()) {
        engine::Handle<ADPhysicalPopup> self(this);
        button->onClick.Add([self] {
            if (ADPhysicalPopup* popup = self.Get()) popup->ADButton();
        });
    }
}

void ADPhysicalPopup::ADButton() {
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD1();
}

void ADPhysicalPopup::OnCloseButtonPressed() {
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->ClosePopup(kPopupId);
    if (onClose) onClose();
}

}  // namespace tilehop
