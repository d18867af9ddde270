#pragma once
// Where the main panel's Play for adventure leads: the world map panel when the world map is
// part of the game (its controller component is registered), else straight into the first
// adventure level (stage 0:1, through the loading scene). The one place that decides it.
#include <string>

namespace tilehop::MenuPlay {

constexpr int kFirstStagePack = 0;
constexpr int kFirstStageLevel = 1;

bool WorldMapAvailable();
// The panel the menu opens on for a requested first panel: the main panel in place of the
// world map while the world map is not part of the game.
std::string FirstPanel(const std::string& requested);
// Returns true when a run was started (false: the world map opened, or no such stage).
bool Adventure();

}  // namespace tilehop::MenuPlay
