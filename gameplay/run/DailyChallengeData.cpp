/*
 * Fixes a daily run's settings and derives its name from difficulty and seed.
 */
#include "gameplay/run/DailyChallengeData.h"

#include <cctype>
#include <utility>

#include "core/util/Logger.h"

namespace tilehop {

// The coin count comes before the tile count; both are int32_t, so swapped arguments compile
// unnoticed.
DailyChallengeData::DailyChallengeData(const platform::DateTime& now, std::shared_ptr<const Weight> weight_,
                                       int32_t coins, int32_t noOfTiles, DailyChallengeDifficulty difficulty_)
    : seed(static_cast<int32_t>(now.DayNumber())),
      weight(std::move(weight_)),
      numberOfTiles(noOfTiles),
      numberOfCoins(coins),
      difficulty(difficulty_) {
    Logger::Log("Seed: " + std::to_string(seed));
}

std::string DailyChallengeData::GetDailyName() const {
    std::string name(ToName(difficulty));
    // tolower is undefined for negative values other than EOF, hence the cast to unsigned char
    // first.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "daily_" + name + "_" + std::to_string(seed);
}

}  // namespace tilehop
