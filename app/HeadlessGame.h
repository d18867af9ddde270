#pragma once
// The game binary's headless run: sets the resource and save folders, builds the world with
// the game's scenes, plays the run the options name with their player and prints the run's
// events and its RESULT line. Returns the exit code: 0 for a finished run, 1 for a failed
// one, 2 when the save folder cannot be used, 3 when the run did not end in time or could
// not start. An endless run has no end: it gives 0 when the ball is still alive (state
// Playing) at --max-seconds. When the game cannot save (no valid cipher settings) it says so
// on err before the run and plays on.
#include <ostream>
#include <string>

namespace engine {
class World;
}

#include "app/GameRunOptions.h"

namespace tilehop {

namespace HeadlessGame {
int Run(const GameRunOptions& options, std::ostream& out, std::ostream& err);
// Sets the resource and save folders the options name and prepares the save folder; the
// level-file store's resources folder becomes "Resources" of the save folder, layered over the
// packaged resources (the level editor writes there, the game reads there first). False (the
// reason written to err) when the save folder cannot be used.
bool ApplyFolders(const GameRunOptions& options, std::ostream& err);
// What the player has to be told at start-up about saving ("" when saving works): without
// valid cipher settings the game plays on but saves nothing.
std::string SaveProblem();
// Registers the components and scenes a program needs to play the game scene, and makes the
// localisation manager (kept across scene loads) in world.
void RegisterGame(engine::World& world);
// Connects the subsystems of the current world across the layers (the save manager's analytics
// events reach the analytics facade, which writes its file in the user's data folder). Call
// once the save folder is set.
void ConnectSubsystems();
// The ad provider of this run: the options' choice, else the preference, else simulated in
// a window and instant headless.
void ChooseAdProvider(const GameRunOptions& options, bool window);
// Shows the texts of assets/Localization/<languageCode>.json from now on.
void InstallLocalization(const std::string& languageCode);
}  // namespace HeadlessGame

}  // namespace tilehop
