#include "meta/rewards/ADPhysicalPopup.h"

#include "core/gui/GuiPanelManager.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

void ADPhysicalPopup::Awake() {
    GiuPanel::Awake();
    instance = this;
}

void ADPhysicalPopup::ADButton() {
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD1();
}

void ADPhysicalPopup::OnCloseButtonPressed() {
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->ClosePopup(kPopupId);
    if (onClose) onClose();
}

}  // namespace tilehop
