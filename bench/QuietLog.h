#pragma once
// Silences the log console for the life of a benchmark and points the paths at the packaged
// assets with the debug switches off, as a fresh start of the game has them.
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"

namespace tilehop {

namespace benchutil {

struct QuietLog {
    QuietLog() {
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
        engine::Log::SetConsoleEnabled(false);
    }
    ~QuietLog() { engine::Log::SetConsoleEnabled(true); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace benchutil

}  // namespace tilehop
