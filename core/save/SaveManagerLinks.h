#pragma once
// What the save manager's progress rules need to know of the game's content and of the run
// that is ending. The template registry fills the content entries when it loads; the game
// scene fills the run entries. Any entry may stay empty, with the meaning given below.
#include <functional>
#include <vector>

#include "core/save/enums/MusicType.h"
#include "gameplay/level/Position.h"

struct SaveManagerLinks {
    // The number of levels of a level pack; 0 for a pack that does not exist.
    // Empty: no pack is known, so every pack reads as having no levels. A stage then has
    // no next stage and a first level of a pack no previous stage (it reads as locked).
    std::function<int(int levelPack)> levelPackSize;

    // The tracks, in the registry's music order, that are unlocked by completing the pack.
    // Empty: completing a pack unlocks no track.
    std::function<std::vector<MusicType>(int levelPack)> packCompletionMusic;

    // Whether the run that is ending is a tutorial run. Empty: it is not.
    std::function<bool()> isTutorialRun;
    // The tutorial's current section. Empty: unknown, so a tutorial run never counts as a
    // success.
    std::function<int()> currentTutorialSection;

    // The coin cells of the level that was played. Empty: the coins of the level are not
    // known and the stage's all-coins flag is left as it is.
    std::function<std::vector<Position>()> levelCoinPositions;
};
