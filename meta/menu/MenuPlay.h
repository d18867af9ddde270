#pragma once
// Where the main panel's Play for adventure leads: the world map panel when the world map is
// part of the game (its controller component is registered), else straight into the first
// adventure level (stage 0:1, through the loading scene). The one place that decides it.
namespace tilehop::MenuPlay {

constexpr int kFirstStagePack = 0;
constexpr int kFirstStageLevel = 1;

bool WorldMapAvailable();
// Returns true when a run was started (false: the world map opened, or no such stage).
bool Adventure();

}  // namespace tilehop::MenuPlay
