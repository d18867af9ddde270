#pragma once
// The game binary's headless run: sets the resource and save folders, builds the world with
// the game's scenes, plays the run the options name with their player and prints the run's
// events and its RESULT line. Returns the exit code: 0 for a finished run, 1 for a failed
// one, 3 when the run did not end in time or could not start. An endless run has no end: it
// gives 0 when the ball is still alive (state Playing) at --max-seconds.
#include <ostream>

namespace engine {
class World;
}

#include "app/GameRunOptions.h"

namespace HeadlessGame {
int Run(const GameRunOptions& options, std::ostream& out, std::ostream& err);
// Registers the components and scenes a program needs to play the game scene.
void RegisterGame(engine::World& world);
// Connects the subsystems of the current world across the layers (the save manager's analytics
// events reach the analytics facade). Call once the save folder is set.
void ConnectSubsystems();
}  // namespace HeadlessGame
