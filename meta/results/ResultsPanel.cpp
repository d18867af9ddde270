#include "meta/results/ResultsPanel.h"

#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameController.h"

namespace tilehop {

int32_t ResultsPanel::GetLevelNumber() {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->stageData) return 0;
    const PrefabDatabase* registry = PrefabDatabase::Instance();
    int32_t number = 0;
    for (int32_t pack = 0; pack < game->stageData->levelPackNumber; ++pack) {
        number += registry != nullptr ? registry->LevelPackSize(pack) : 0;
    }
    return number + game->stageData->levelNumber;
}

}  // namespace tilehop
