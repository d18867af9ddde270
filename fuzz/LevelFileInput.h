#pragma once
// Shared by the fuzz targets that read their input as a level's file: the console log off
// once, and the bytes through the level-file store (container or plain text) as the game
// reads such a file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "core/save/FileManager.h"
#include "engine/core/Log.h"

namespace fuzzinput {

// The debug-mode set-up switches the log itself back on, so only the console is turned off.
inline void QuietConsole() {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
}

// The text the store reads from the bytes; nullopt when they do not read.
inline std::optional<std::string> LoadLevelFile(const uint8_t* data, size_t size) {
    return tilehop::FileManager::Load(std::span<const uint8_t>(data, size),
                                      std::string(reinterpret_cast<const char*>(data), size));
}

}  // namespace fuzzinput
