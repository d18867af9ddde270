/*
 * Gives each bucket a fixed number and a text name; the enum, the count, the switch and the name
 * list must change together.
 */
#pragma once
// The five buckets of track segments, from easiest to hardest.
#include <cstdint>
#include <string_view>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class Difficulty : int32_t {
    VERY_EASY = 0,
    EASY = 1,
    MEDIUM = 2,
    HARD = 3,
    VERY_HARD = 4,
};

// The values run from 0 to 4 without gaps, so the count is also one past the highest value.
inline constexpr int32_t kDifficultyCount = 5;

inline constexpr std::string_view DifficultyName(Difficulty d) {
    switch (d) {
        case Difficulty::VERY_EASY: return "VERY_EASY";
        case Difficulty::EASY: return "EASY";
        case Difficulty::MEDIUM: return "MEDIUM";
        case Difficulty::HARD: return "HARD";
        case Difficulty::VERY_HARD: return "VERY_HARD";
    }
    // Reached only by a number cast to Difficulty that matches no enumerator.
    return "UNKNOWN";
}

ENGINE_ENUM_NAMES(Difficulty, {"VERY_EASY", 0}, {"EASY", 1}, {"MEDIUM", 2}, {"HARD", 3}, {"VERY_HARD", 4})

}  // namespace tilehop
