#pragma once
// DailyChallengeDifficulty: the daily challenge difficulties; Unselected until one is chosen.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class DailyChallengeDifficulty : int32_t {
    Unselected = -1,
    Easy = 0,
    Medium = 1,
    Hard = 2,
};

inline constexpr std::array<engine::EnumName<DailyChallengeDifficulty>, 4> kDailyChallengeDifficultyNames{{
    {DailyChallengeDifficulty::Unselected, "Unselected"},
    {DailyChallengeDifficulty::Easy, "Easy"},
    {DailyChallengeDifficulty::Medium, "Medium"},
    {DailyChallengeDifficulty::Hard, "Hard"},
}};

ENGINE_ENUM_TABLE(DailyChallengeDifficulty, kDailyChallengeDifficultyNames)

}  // namespace tilehop
