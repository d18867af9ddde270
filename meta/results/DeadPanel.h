#pragma once
// The revive screen's names that the game scene uses: the panel identifier and its message
// keys, and the coin price of the next revive.
#include <cstdint>

#include "gameplay/hud/IngameGuiManager.h"

namespace tilehop {

class DeadPanel {
  public:
    static constexpr const char* kPanelId = tilehop::IngameGuiManager::kDeadPanel;
    static constexpr const char* CHECKPOINT_VALUE = tilehop::IngameGuiManager::kCheckpointValueKey;
    static constexpr const char* COUNTDOWN_TIME = tilehop::IngameGuiManager::kCountdownTimeKey;
    // The coin price of the next revive: 5 at start, 5 more after each revive paid with coins.
    static inline int32_t checkPointValue_new = 5;
};

}  // namespace tilehop
