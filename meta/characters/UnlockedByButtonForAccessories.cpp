/*
 * Shows the price buttons for one hat or hand accessory and turns a press into a purchase. The two
 * public Refresh overloads store the id and record its kind in accType, then Refresh1 rebuilds the
 * views and the lookup table stuff. A press runs from OnAction through Press to OnClick, which
 * settles a price at once or opens the information popup with a callback. From then on accType
 * decides whether hatId or handId is the accessory meant.
 */
#include "meta/characters/UnlockedByButtonForAccessories.h"

#include <functional>

#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "meta/characters/AccessoryInformationPopup.h"
#include "meta/characters/CharacterCustomizationPanelUpgraded.h"
#include "meta/characters/UnlockButtonHelpers.h"

namespace tilehop {

void UnlockedByButtonForAccessories::Reflect(engine::FieldVisitor& v) { ReflectUnlockViews(v, *this); }

void UnlockedByButtonForAccessories::Refresh(HatId id, const std::vector<UnlockedBy>& conditions) {
    stuff.clear();
    unlockedBy = conditions;
    hatId = id;
    // handId keeps whatever it held before, so accType must be set along with the id.
    accType = SampleAccessory::AccType::hat;
    Refresh1();
}

void UnlockedByButtonForAccessories::Refresh(HandId id, const std::vector<UnlockedBy>& conditions) {
    stuff.clear();
    unlockedBy = conditions;
    handId = id;
    accType = SampleAccessory::AccType::hand;
    Refresh1();
}

// Works from unlockedBy and does not clear stuff itself. Both callers clear it first; with old
// entries left in, a condition of the same type would be taken for a duplicate and its button
// would stay hidden.
void UnlockedByButtonForAccessories::Refresh1() {
    HideUnlockViews(*this);
    for (const UnlockedBy& by : unlockedBy) {
        // The first condition of a type wins: after a diamond price of 10, a second one of 20 is
        // logged and neither shown nor charged.
        if (!stuff.emplace(by.unlock, by).second) {
            Logger::LogWarning("An accessory has two unlock conditions of the type " + std::string(ToName(by.unlock)) +
                               "; the first is used");
            continue;
        }
        Refresh(by);
    }
}

void UnlockedByButtonForAccessories::Refresh(const UnlockedBy& by) {
    // coinValue holds the price in either currency; the view it is written to tells which one is
    // meant.
    auto shown = [&by](const engine::Handle<engine::GameObject>& object, const engine::Handle<engine::Text>& price) {
        if (engine::GameObject* o = object.Get()) o->SetActive(true);
        if (engine::Text* t = price.Get()) t->SetText(std::to_string(by.coinValue));
    };
    // Conditions of other types show nothing here but remain in stuff, so Press can still find
    // them.
    if (by.unlock == UnlockType::Diamond) shown(hardObject, hardText);
    if (by.unlock == UnlockType::Coin) shown(softObject, softText);
}

void UnlockedByButtonForAccessories::Press(UnlockType type) {
    const auto it = stuff.find(type);
    if (it == stuff.end()) return;
    // Copied because a Refresh set off by the purchase would clear stuff and destroy the entry.
    const UnlockedBy condition = it->second;
    OnClick(condition);
}

void UnlockedByButtonForAccessories::OnSoftClick() { Press(UnlockType::Coin); }
void UnlockedByButtonForAccessories::OnHardClick() { Press(UnlockType::Diamond); }
void UnlockedByButtonForAccessories::OnVideoClick() { Press(UnlockType::VideoAd); }

// Picks the panel's overload by accType, so the panel receives a HandId or a HatId. It does
// nothing without a panel, which is why OnClick checks the panel before it takes a price.
void UnlockedByButtonForAccessories::Completed() {
    CharacterCustomizationPanelUpgraded* owner = panel.Get();
    if (owner == nullptr) return;
    if (accType == SampleAccessory::AccType::hand) owner->OnAccessoryBoughtViaPopup(handId);
    if (accType == SampleAccessory::AccType::hat) owner->OnAccessoryBoughtViaPopup(hatId);
}

void UnlockedByButtonForAccessories::OnClick(const UnlockedBy& condition) {
    Logger::Log("Unlocked By button: " + std::string(ToName(condition.unlock)));
    SaveManager* save = SaveManager::Instance();
    auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
    if (save == nullptr || manager == nullptr || panel.Get() == nullptr) return;
    if (condition.unlock == UnlockType::Coin || condition.unlock == UnlockType::Diamond) {
        if (PayUnlockPrice(condition.unlock, condition.coinValue, kAnalyticsPoint)) {
            // Runs before SavePurchase, so that the accessory is already handed over when the
            // payment is written.
            Completed();
            save->SavePurchase();
        }
        return;
    }
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(ACCESSORY_UNLOKCED_BY, condition);
    engine::Handle<CharacterCustomizationPanelUpgraded> target = panel;
    // accType is not put into the messages, so the type of the ID value and of the callback is
    // what tells a hand from a hat. Both must therefore be of the same kind.
    if (accType == SampleAccessory::AccType::hand) {
        messages->Set(ID, handId);
        messages->Set(CALLBACK, std::function<void(HandId)>([target](HandId id) {
                          if (auto* p = target.Get()) p->OnAccessoryBoughtViaPopup(id);
                          if (SaveManager* s = SaveManager::Instance()) s->SavePurchase();
                      }));
    } else {
        messages->Set(ID, hatId);
        // The panel is held by handle since it may be gone when the popup calls back, and the id
        // comes as an argument since hatId may have changed by then.
        messages->Set(CALLBACK, std::function<void(HatId)>([target](HatId id) {
                          if (auto* p = target.Get()) p->OnAccessoryBoughtViaPopup(id);
                          if (SaveManager* s = SaveManager::Instance()) s->SavePurchase();
                      }));
    }
    manager->OpenPopup(AccessoryInformationPopup::kId, messages);
}

bool UnlockedByButtonForAccessories::OnAction(std::string_view method) {
    const std::optional<UnlockType> type = UnlockClickType(method);
    if (type) Press(*type);
    // A recognised name counts as handled even if the accessory has no condition of that type.
    return type.has_value();
}

}  // namespace tilehop
