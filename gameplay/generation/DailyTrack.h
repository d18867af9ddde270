#pragma once
// Helpers around generated tracks for the game controller, the headless program and tests:
// the daily payload as the daily screen makes it, the day's document lookup, and a plain text
// of a built track (one line per tile, the same text for the same track).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/model/DailyChallengeDifficulty.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/TileType.h"
#include "gameplay/run/DailyChallengeData.h"
#include "platform/time/DateTime.h"

namespace tilehop {

class SegmentDatabase;
class ConfigDatabase;

class DailyTrack {
  public:
    // The payload of a daily run as the daily screen builds it: the day of `now`, entry 0, 1
    // or 2 of the database's dailyWeightEntries for Easy, Medium or Hard, and the coins and
    // tiles the configuration gives for the difficulty. Missing entries are logged and left
    // empty (no forced weight, 0 coins or tiles). Unselected counts as Easy.
    static DailyChallengeData MakeData(DailyChallengeDifficulty difficulty, const platform::DateTime& now,
                                       const SegmentDatabase* database, const ConfigDatabase* config);
    // With the scene's segment database and configuration.
    static DailyChallengeData MakeData(DailyChallengeDifficulty difficulty, const platform::DateTime& now);

    // The day's document from the packaged resources; none when there is none or it does not read.
    static std::shared_ptr<DailyChallengeSaveData> LoadDocument(const DailyChallengeData& data);

    // "easy", "medium", "hard" (any case) -> the difficulty; none for anything else.
    static std::optional<DailyChallengeDifficulty> ParseDifficulty(const std::string& text);

    // One line per stored non-empty cell, in (index, height, layer) order:
    //   "<index> <height> <layer> <TileType>[ <PickupType>]"   (the pickup when it is not Empty)
    static std::string Describe(const LevelData& track);
    static int32_t CountTiles(const LevelData& track, TileType type);
    static int32_t CountCoins(const LevelData& track);

    DailyTrack() = delete;
};

}  // namespace tilehop
