/*
 * Shows why a road is closed in a generic popup and ties the platforms' shared tap switch to that
 * popup.
 */
#include "meta/worldmap/RoadBlock.h"

#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "meta/worldmap/PlatformCoin.h"

namespace tilehop {

void RoadBlock::ShowBlocked(const std::string& why, bool pauseTaps) {
    auto* gui = Varel::GuiManager::GuiPanelManager::Instance();
    // Tested before taps are turned off, since without a popup no callback would turn them on
    // again.
    if (gui == nullptr) return;
    GenericMessageData::Action close = nullptr;
    // Otherwise the callback stays null and the switch is left alone.
    if (pauseTaps) {
        PlatformCoin::interactable = false;
        close = [] { PlatformCoin::interactable = true; };
    }
    gui->OpenPopup(
        "GenericPopup",
        GenericMessageData::New()->Header(kHeader)->Message({why})->Okay(close)->Closeable(close)->ToDictionary());
}

void RoadBlock::OnPointerClick(engine::PointerEventData&) { ShowBlocked(why, true); }

void RoadBlock::OnPopupClose() { PlatformCoin::interactable = true; }

}  // namespace tilehop
