/*
 * Turns a tile count or a fraction into a percentage and passes it to Show, which rounds it and
 * writes the label.
 */
#include "core/gui/widgets/PercentProgress.h"

#include <cfenv>
#include <cmath>
#include <string>

namespace tilehop {

void PercentProgress::Show(double percent) {
    engine::Text* t = percentageText.Get();
    if (!t) return;
    // Round half to even, whatever rounding mode is set.
    const int saved = std::fegetround();
    // lrint follows the current rounding mode, so the mode is set for this call and then restored
    // for the rest of the thread.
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
    // Tile 1 of 8 gives 12.5 and shows "12%".
    Show(static_cast<double>(static_cast<float>(tileIndex) / static_cast<float>(levelLenght) * 100.0f));
}

void PercentProgress::SetProgress(float progress) { Show(static_cast<double>(progress * 100.0f)); }

void PercentProgress::SetColor(const engine::Color& c) {
    if (engine::Text* t = percentageText.Get()) t->SetColor(c);
}

}  // namespace tilehop
