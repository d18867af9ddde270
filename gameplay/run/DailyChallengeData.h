#pragma once
// The payload record of a daily-challenge run. The seed is the day number of the moment the
// run was chosen (whole days since 0001-01-01, local time), so every device plays the same
// track on the same day; it also names the day's stored track document.
#include <cstdint>
#include <memory>
#include <string>

#include "core/model/DailyChallengeDifficulty.h"
#include "platform/time/DateTime.h"

namespace tilehop {

// The segment weight set of the segment database (defined with it).
class Weight;

class DailyChallengeData {
  public:
    int32_t seed = 0;
    // The weight set forced on the segment choice; may be none.
    std::shared_ptr<const Weight> weight;
    int32_t numberOfTiles = 0;
    int32_t numberOfCoins = 0;

    DailyChallengeData() = default;
    // Stores the values, takes the seed from the day of `now` and logs "Seed: <seed>".
    DailyChallengeData(const platform::DateTime& now, std::shared_ptr<const Weight> weight_, int32_t coins,
                       int32_t noOfTiles, DailyChallengeDifficulty difficulty_);

    DailyChallengeDifficulty GetDifficulty() const { return difficulty; }
    // "daily_" + the difficulty's name in lower case + "_" + the seed, e.g. "daily_easy_737424".
    std::string GetDailyName() const;

  private:
    DailyChallengeDifficulty difficulty = DailyChallengeDifficulty::Unselected;
};

}  // namespace tilehop
