/*
 * Turns a button's method name into a condition type and settles a price for both kinds of unlock
 * button. A true result means that the price has already been taken, so the caller must then hand
 * over the item and save.
 */
#include "meta/characters/UnlockButtonHelpers.h"

#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "meta/characters/CoinsVideoOffer.h"

namespace tilehop {

std::optional<UnlockType> UnlockClickType(std::string_view method) {
    if (method == "OnSoftClick") return UnlockType::Coin;
    if (method == "OnHardClick") return UnlockType::Diamond;
    if (method == "OnVideoClick") return UnlockType::VideoAd;
    return std::nullopt;
}

bool PayUnlockPrice(UnlockType type, int price, const char* analyticsPoint) {
    SaveManager* save = SaveManager::Instance();
    auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
    // Checked before any spending, so nothing is taken when the managers are missing.
    if (save == nullptr || manager == nullptr) return false;
    // Any type other than Coin is charged in diamonds, so callers pass just Coin or Diamond.
    const bool coins = type == UnlockType::Coin;
    if (coins ? save->TrySpendCoins(price) : save->TrySpendDiamonds(price)) return true;
    if (coins) {
        OpenCoinsVideoOffer(analyticsPoint);
    } else {
        manager->OpenPopup("GenericPopup", GenericMessageData::NotEnughDiamond(nullptr, nullptr));
    }
    return false;
}

}  // namespace tilehop
