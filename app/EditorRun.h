#pragma once
// The level editor from the game's command line (--editor [--level NAME]): the editor scene
// loaded with the level to open in its payload, in a window or headless. Headless, the
// editor runs until its first level is open and prints what it shows.
#include <memory>
#include <ostream>

#include "app/GameRunOptions.h"
#include "engine/core/AnyTable.h"
#include "engine/headless/HeadlessRunner.h"

namespace tilehop {

namespace EditorRun {

// The editor scene's payload: the level to open (options.levelName), if any.
std::shared_ptr<engine::AnyTable> PayloadFor(const GameRunOptions& options);
// Loads the editor scene (through the scene loader, without the loading scene).
void Load(const GameRunOptions& options);
// Loads the scene and steps until the first level is open; prints one line
// "editor: level NAME open: T tiles, 2D view V tiles of layer 0, length L". 0 when the level
// is open (an unnamed new one without --level), 3 when the editor did not start or the named
// level could not be read.
int RunHeadless(engine::HeadlessRunner& runner, const GameRunOptions& options, std::ostream& out, std::ostream& err);

}  // namespace EditorRun

}  // namespace tilehop
