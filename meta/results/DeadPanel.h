#pragma once
// "Dead Panel", the revive screen of a failed adventure stage that passed a checkpoint: pay
// the running price to continue from the checkpoint, watch a video for coins when short, or
// give up (after a confirmation) for the results screen.
//
// The price is a static of the program: 5 at start, 5 more after each paid revive, and back
// to 5 whenever the okay button of a generic message popup is pressed. The opener's value
// under CHECKPOINT_VALUE is not read.
#include <cstdint>
#include <string>

#include "core/gui/GiuPanel.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/IngameGuiManager.h"

namespace tilehop {

class DeadPanel : public GiuPanel {
    ENGINE_COMPONENT(DeadPanel)
  public:
    static constexpr const char* kPanelId = tilehop::IngameGuiManager::kDeadPanel;
    static constexpr const char* CHECKPOINT_VALUE = tilehop::IngameGuiManager::kCheckpointValueKey;
    static constexpr const char* COUNTDOWN_TIME = tilehop::IngameGuiManager::kCountdownTimeKey;
    static constexpr int32_t kStartPrice = 5;
    static constexpr int32_t kPriceStep = 5;
    // The coin price of the next revive.
    static inline int32_t checkPointValue_new = kStartPrice;

    engine::Handle<engine::Button> coinsReviveButton;
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Text> valueText;
    engine::Handle<engine::Text> descriptionText;
    int32_t checkPointValue = kStartPrice;
    int32_t countDownTime = 0;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Revive();
    void GiveUp();
    void WatchVideoForCoins();
    void OnVideoResult(bool result);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    int32_t VideoCoins() const;
};

}  // namespace tilehop
