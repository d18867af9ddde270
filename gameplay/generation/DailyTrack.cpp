/*
 * Prepares the inputs of a daily run and reports on finished tracks. MakeData combines a
 * difficulty, a time, a weight set and the configured limits into the payload, and LoadDocument
 * uses that payload's name to look for a stored track. Describe, CountTiles and CountCoins only
 * read a level. The class holds no state.
 */
#include "gameplay/generation/DailyTrack.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/config/ConfigDatabase.h"
#include "core/util/Logger.h"
#include "gameplay/generation/SegmentDatabase.h"

namespace tilehop {

DailyChallengeData DailyTrack::MakeData(DailyChallengeDifficulty difficulty, const platform::DateTime& now,
                                        const SegmentDatabase* database, const ConfigDatabase* config) {
    // Must come before the cast below, which uses the difficulty as an index into the weight
    // entries.
    if (difficulty == DailyChallengeDifficulty::Unselected) difficulty = DailyChallengeDifficulty::Easy;
    const auto entry = static_cast<size_t>(difficulty);
    std::shared_ptr<const Weight> weight;
    if (database != nullptr && entry < database->dailyWeightEntries.size()) {
        // The payload gets its own Weight object, so it does not point into the database's vector.
        weight = std::make_shared<Weight>(database->dailyWeightEntries[entry]);
    } else {
        Logger::LogError("DailyTrack: no daily weight set for " + std::string(ToName(difficulty)));
    }
    int32_t coins = 0;
    int32_t tiles = 0;
    if (config != nullptr) {
        switch (difficulty) {
            case DailyChallengeDifficulty::Medium:
                coins = config->dailyCoinsConfig.mediumCoins;
                tiles = config->dailyDifficultyTileConfig.mediumTiles;
                break;
            case DailyChallengeDifficulty::Hard:
                coins = config->dailyCoinsConfig.hardCoins;
                tiles = config->dailyDifficultyTileConfig.hardTiles;
                break;
            // Easy has no case of its own and is handled here, as is any value other than Medium
            // and Hard.
            default:
                coins = config->dailyCoinsConfig.easyCoins;
                tiles = config->dailyDifficultyTileConfig.easyTiles;
                break;
        }
    } else {
        Logger::LogError("DailyTrack: no configuration for the daily coins and tiles");
    }
    return DailyChallengeData(now, std::move(weight), coins, tiles, difficulty);
}

DailyChallengeData DailyTrack::MakeData(DailyChallengeDifficulty difficulty, const platform::DateTime& now) {
    return MakeData(difficulty, now, SegmentDatabase::Instance(), ConfigDatabase::Instance());
}

std::shared_ptr<DailyChallengeSaveData> DailyTrack::LoadDocument(const DailyChallengeData& data) {
    return DailyChallengeSaveData::Load(data.GetDailyName());
}

// The whole text has to match apart from case: "HARD" is accepted, but "hard " with a trailing
// space is not.
std::optional<DailyChallengeDifficulty> DailyTrack::ParseDifficulty(const std::string& text) {
    std::string lower = text;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "easy") return DailyChallengeDifficulty::Easy;
    if (lower == "medium") return DailyChallengeDifficulty::Medium;
    if (lower == "hard") return DailyChallengeDifficulty::Hard;
    return std::nullopt;
}

std::string DailyTrack::Describe(const LevelData& track) {
    // Holds plain pointers into the track's cells, which is enough because the track outlives this
    // call.
    std::vector<const TileData*> cells;
    if (track.tiles) {
        for (const TileDataPtr& tile : *track.tiles) {
            if (tile && tile->type != TileType::Empty) cells.push_back(tile.get());
        }
    }
    // Sorting makes the text independent of storage order, so two tracks with equal cells can be
    // compared as strings. The order is numeric: column 3 comes before column 10, and within a
    // column the lower height comes first.
    std::sort(cells.begin(), cells.end(), [](const TileData* a, const TileData* b) {
        const Position& p = a->position;
        const Position& q = b->position;
        if (p.index != q.index) return p.index < q.index;
        if (p.height != q.height) return p.height < q.height;
        return p.layer < q.layer;
    });
    std::string out;
    for (const TileData* t : cells) {
        out += std::to_string(t->position.index) + " " + std::to_string(t->position.height) + " " +
               std::to_string(t->position.layer) + " " + std::string(TileTypeName(t->type));
        if (t->pickupData.type != PickupType::Empty) out += " " + std::string(PickupTypeName(t->pickupData.type));
        out += "\n";
    }
    return out;
}

int32_t DailyTrack::CountTiles(const LevelData& track, TileType type) {
    int32_t n = 0;
    if (track.tiles) {
        // The conditional covers the whole test, so a null cell adds 0. Only stored cells are
        // counted, which matters when asking for Empty.
        for (const TileDataPtr& tile : *track.tiles) n += tile && tile->type == type ? 1 : 0;
    }
    return n;
}

int32_t DailyTrack::CountCoins(const LevelData& track) {
    return static_cast<int32_t>(track.ListPickups(PickupType::Coin).size());
}

}  // namespace tilehop
