#pragma once
// What the save manager's progress rules need to know of the run that is ending: the game scene's
// controller implements it and registers itself when it is created (SaveManager::SetRunHost).
// Without a live host the run is no tutorial run and the level's coins are not known (the
// stage's all-coins flag is left as it is).
#include <optional>
#include <vector>

#include "core/model/Position.h"

namespace tilehop {

class ISaveRunHost {
  public:
    virtual ~ISaveRunHost() = default;
    // Whether the run is a tutorial run.
    virtual bool SaveIsTutorialRun() const = 0;
    // The tutorial's current section.
    virtual int SaveTutorialSection() const = 0;
    // The coin cells of the level that was played; none: not known.
    virtual std::optional<std::vector<Position>> SaveLevelCoinPositions() const = 0;
};

}  // namespace tilehop
