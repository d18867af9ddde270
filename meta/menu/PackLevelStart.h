#pragma once
// Starting a level straight from a pack and level number, as the simple level pickers do:
// no stamina, road blocks or world map, only the game scene through the loading scene.
namespace tilehop::PackLevelStart {

// The pack chosen by a button numbered from 1: its index.
inline int PackIndexOfButton(int levelPack) { return levelPack - 1; }

// Loads the game scene with the level numbered `level` (from 1) of the pack at `packIndex`
// (from 0). Logs and does nothing when the pack or the level does not exist.
bool LoadLevel(int packIndex, int level);

}  // namespace tilehop::PackLevelStart
