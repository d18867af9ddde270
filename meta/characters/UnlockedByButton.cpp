/*
 * Shows the buttons for one character's unlock conditions and turns a press into a purchase.
 * Refresh stores the character in id and its conditions by type in stuff; a press then comes in
 * through OnAction, finds its condition there and goes on to OnClick. Coin and diamond prices are
 * settled at once, while other conditions go to a popup that receives a callback for finishing the
 * purchase. Until Refresh has filled stuff, a press does nothing.
 */
#include "meta/characters/UnlockedByButton.h"

#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "meta/characters/CharacterInformationPopup.h"
#include "meta/characters/CharacterSelectionPanelController.h"
#include "meta/characters/UnlockButtonHelpers.h"

namespace tilehop {

void UnlockedByButton::Reflect(engine::FieldVisitor& v) { ReflectUnlockViews(v, *this); }

void UnlockedByButton::Refresh(CharacterId character, const std::vector<BallUnlokcedBy>& conditions) {
    stuff.clear();
    ballUnlockedBy = conditions;
    id = character;
    // The same views serve one character after another and the single-condition Refresh just
    // switches views on, so the previous character's buttons must be hidden first.
    HideUnlockViews(*this);
    for (const BallUnlokcedBy& by : conditions) {
        // emplace leaves an existing entry alone: with coin prices of 100 and then 200, the 100
        // stays. Skipping the second also keeps its price off the button, so the price shown is
        // the price charged.
        if (!stuff.emplace(by.type, by).second) {
            Logger::LogWarning(std::string("The character ") + std::string(ToName(character)) +
                               " has two unlock conditions of the type " + std::string(ToName(by.type)) +
                               "; the first is used");
            continue;
        }
        Refresh(by);
    }
}

void UnlockedByButton::Refresh(const BallUnlokcedBy& by) {
    auto show = [](const engine::Handle<engine::GameObject>& o) {
        if (engine::GameObject* g = o.Get()) g->SetActive(true);
    };
    auto price = [&by](const engine::Handle<engine::Text>& t) {
        if (engine::Text* text = t.Get()) text->SetText(std::to_string(by.coinValue));
    };
    switch (by.type) {
        case UnlockType::VideoAd: show(videoObject); break;
        case UnlockType::Diamond:
            show(hardObject);
            price(hardText);
            break;
        case UnlockType::Coin:
            show(softObject);
            price(softText);
            break;
        // Conditions of other types stay in stuff but get no button.
        default: break;
    }
}

void UnlockedByButton::Press(UnlockType type) {
    const auto it = stuff.find(type);
    // The character has no condition of this type, so the press is ignored.
    if (it == stuff.end()) return;
    // A copy, so the condition stays valid even if the purchase leads to another Refresh, which
    // clears stuff.
    const BallUnlokcedBy condition = it->second;
    OnClick(condition);
}

void UnlockedByButton::OnSoftClick() { Press(UnlockType::Coin); }
void UnlockedByButton::OnHardClick() { Press(UnlockType::Diamond); }
void UnlockedByButton::OnVideoClick() { Press(UnlockType::VideoAd); }

void UnlockedByButton::OnClick(const BallUnlokcedBy& condition) {
    Logger::Log("Unlocked By button: " + std::string(ToName(condition.type)));
    SaveManager* save = SaveManager::Instance();
    auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
    CharacterSelectionPanelController* owner = panel.Get();
    // The panel is checked before any payment, so a price is not taken when nobody could receive
    // the character.
    if (save == nullptr || manager == nullptr || owner == nullptr) return;
    switch (condition.type) {
        case UnlockType::Diamond:
        case UnlockType::Coin:
            // The balance is checked and spent in one step; the item and the payment are then
            // written as one change.
            if (PayUnlockPrice(condition.type, condition.coinValue, kAnalyticsPoint)) {
                owner->OnCharacterBought(id);
                save->SavePurchase();
            }
            break;
        default: {
            auto messages = Varel::GuiManager::NewMessages();
            messages->Set(BALL_UNLOKCED_BY, condition);
            messages->Set(CHARACTER_ID, id);
            // The popup's callback runs later, so it holds a handle, which gives null once the
            // panel is gone, and not a pointer.
            engine::Handle<CharacterSelectionPanelController> target = panel;
            // Takes the character as an argument instead of reading id, which a later Refresh may
            // have changed.
            messages->Set(CALLBACK, std::function<void(CharacterId)>([target](CharacterId bought) {
                              if (CharacterSelectionPanelController* p = target.Get()) p->OnCharacterBought(bought);
                              if (SaveManager* s = SaveManager::Instance()) s->SavePurchase();
                          }));
            manager->OpenPopup(CharacterInformationPopup::kId, messages);
            break;
        }
    }
}

bool UnlockedByButton::OnAction(std::string_view method) {
    const std::optional<UnlockType> type = UnlockClickType(method);
    if (type) Press(*type);
    // True means that the method name was recognised, even when the character has no such
    // condition and nothing happened.
    return type.has_value();
}

}  // namespace tilehop
