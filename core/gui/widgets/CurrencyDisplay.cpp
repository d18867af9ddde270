#include "core/gui/widgets/CurrencyDisplay.h"

#include <cfenv>
#include <cmath>
#include <string>

#include "core/save/SaveManager.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void CurrencyDisplay::Awake() { text = gameObject()->GetComponent<engine::Text>(); }

void CurrencyDisplay::OnEnable() {
    token_ = SaveManager::onCurrencyChanged.Add([this] { Refresh(); });
    if (!SaveManager::CurrentInstance()) {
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
    int32_t value = -1;
    if (currency == CurrencyType::Coin) value = save->GetTotalCollectedCoins();
    if (currency == CurrencyType::Diamond) value = save->GetDiamonds();
    t->SetText(std::to_string(value));
}

void PercentProgress::Show(double percent) {
    engine::Text* t = percentageText.Get();
    if (!t) return;
    // Round half to even, whatever rounding mode is set.
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const long rounded = std::lrint(percent);
    std::fesetround(saved);
    t->SetText(std::to_string(rounded) + "%");
}

void PercentProgress::SetProgress(int tileIndex, int levelLenght) {
    if (levelLenght == 0) {
        Show(0.0);
        return;
    }
    Show(static_cast<double>(static_cast<float>(tileIndex) / static_cast<float>(levelLenght) * 100.0f));
}

void PercentProgress::SetProgress(float progress) { Show(static_cast<double>(progress * 100.0f)); }

void PercentProgress::SetColor(const engine::Color& c) {
    if (engine::Text* t = percentageText.Get()) t->SetColor(c);
}

}  // namespace tilehop
