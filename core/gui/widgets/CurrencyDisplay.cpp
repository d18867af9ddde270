/*
 * Keeps a text in step with a saved currency amount. While enabled it listens for currency
 * changes, and each one makes Refresh read the amount anew from the save manager.
 */
#include "core/gui/widgets/CurrencyDisplay.h"

#include <string>

#include "core/save/SaveManager.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void CurrencyDisplay::Awake() { text = gameObject()->GetComponent<engine::Text>(); }

void CurrencyDisplay::OnEnable() {
    token_ = SaveManager::onCurrencyChanged.Add([this] { Refresh(); });
    if (!SaveManager::CurrentInstance()) {
        // The save manager may not exist yet, so the first reading waits a frame. If it is still
        // absent then, the text stays until the next change event.
        StartCoroutine(RefreshNextFrame());
    } else {
        Refresh();
    }
}

void CurrencyDisplay::OnDisable() {
    SaveManager::onCurrencyChanged.Remove(token_);
    token_ = {};
}

engine::Routine CurrencyDisplay::RefreshNextFrame() {
    co_await engine::NextFrame();
    Refresh();
}

void CurrencyDisplay::Refresh() {
    SaveManager* save = SaveManager::CurrentInstance();
    engine::Text* t = text.Get();
    if (!save || !t) return;
    // Shown as "-1" when currency is neither of the known kinds.
    int32_t value = -1;
    if (currency == CurrencyType::Coin) value = save->GetTotalCollectedCoins();
    if (currency == CurrencyType::Diamond) value = save->GetDiamonds();
    t->SetText(std::to_string(value));
}

}  // namespace tilehop
