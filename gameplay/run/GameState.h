#pragma once
// The state of a run, and whether the in-run music selection is open.
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class GameState : int32_t {
    Uninitialized = 0,
    Initialized = 1,
    BallAppeared = 2,
    Playing = 3,
    FinishedSuccess = 4,
    FinishedFailed = 5,
    Paused = 6,  // never entered
};

ENGINE_ENUM_NAMES(GameState, {"Uninitialized", 0}, {"Initialized", 1}, {"BallAppeared", 2}, {"Playing", 3},
                  {"FinishedSuccess", 4}, {"FinishedFailed", 5}, {"Paused", 6})

// While selecting, a tap does not start the run.
enum class MusicSelectState : int32_t { Hidden = 0, Selecting = 1 };

ENGINE_ENUM_NAMES(MusicSelectState, {"Hidden", 0}, {"Selecting", 1})

const char* GameStateName(GameState state);

}  // namespace tilehop
