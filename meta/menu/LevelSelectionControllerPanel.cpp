/*
 * Remembers the pack chosen by its button as an index, which each later level button passes to
 * PackLevelStart.
 */
#include "meta/menu/LevelSelectionControllerPanel.h"

#include "meta/menu/PackLevelStart.h"

namespace tilehop {

void LevelSelectionControllerPanel::LevelPack(int levelPack) {
    levelPackNumber = PackLevelStart::PackIndexOfButton(levelPack);
}

void LevelSelectionControllerPanel::LoadLevel(int level) { PackLevelStart::LoadLevel(levelPackNumber, level); }

}  // namespace tilehop
