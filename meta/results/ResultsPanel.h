#pragma once
// The results screen's names and statics that the game scene uses.
#include <cstdint>

#include "audio/events/AudioSignals.h"
#include "engine/core/Event.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/RunSwitches.h"

namespace tilehop {

class ResultsPanel {
  public:
    static constexpr const char* kPanelId = tilehop::IngameGuiManager::kResultsPanel;
    // When set, the next-level step after a run with coins raises the sign-in store's
    // "adCoinMultiple" by one.
    static inline bool& ceshi_bool = RunSwitches::countAdCoinMultiple;
    // Raised one frame after the screen starts its coin count-up for doubled coins.
    static inline engine::Event<>& onCoinDoubledAnimation = AudioSignals::coinDoubledAnimation;

    // The running number of the current adventure stage over all level packs, counted from 0
    // (pack 0 level 0 is 0; each pack adds its number of levels), from the game controller's
    // stage; 0 when no stage is being played.
    static int32_t GetLevelNumber();
};

}  // namespace tilehop
