#pragma once
// "WatchAdReward": the popup that tells the player what a reward gave. Each opening shows one
// row per key its messages hold, in the order "coins", "diamonds", "tisi" (a character
// line), "tili" (stamina), "yuju" (a free line), with the value's text (an int in decimal, a
// text unchanged), and hides the other rows. It grants nothing: the opener already did.
#include <string>

#include "core/gui/GiuPanel.h"
#include "engine/ui/Text.h"

namespace tilehop {

class WatchAdReward : public GiuPanel {
    ENGINE_COMPONENT(WatchAdReward)
  public:
    static constexpr const char* kPopupId = "WatchAdReward";
    static constexpr const char* kCoins = "coins";
    static constexpr const char* kDiamonds = "diamonds";
    static constexpr const char* kTisi = "tisi";
    static constexpr const char* kTili = "tili";
    static constexpr const char* kYuju = "yuju";

    engine::Handle<engine::GameObject> coins, diamonds, tisi, tili, yuju;
    engine::Handle<engine::Text> coinsValue, diamondsValue, tisiValue, tiliValue, yujuValue;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void Reflect(engine::FieldVisitor& v) override;

    // The text form of a message value: an int in decimal, a text as it is; none for any
    // other type (the row is then shown empty).
    static std::string ValueText(const Varel::GuiManager::PanelMessages& messages, const char* key);
};

}  // namespace tilehop
