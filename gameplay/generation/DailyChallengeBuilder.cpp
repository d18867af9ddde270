/*
 * Joins named sections into one playable level, with the choices driven by a seeded generator.
 * Build starts from a warm-up, lets the weighted draw pick a section list and a second draw pick a
 * name from it, and appends the loaded section until the track is long enough. It then adds the
 * end and thins out the coins. All draws come from the one shared generator, so adding, dropping
 * or reordering a draw changes every later choice for the same seed.
 */
#include "gameplay/generation/DailyChallengeBuilder.h"

#include <algorithm>
#include <utility>

#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "gameplay/generation/ListShuffler.h"
#include "gameplay/generation/RandomFloatRange.h"
#include "gameplay/generation/SectionDatabase.h"
#include "gameplay/generation/Weight.h"

namespace tilehop {

namespace {

// The weight of one bucket in a weight set; 0 when the set has none for it.
float WeightOf(const Weight* w, Difficulty d) {
    if (w == nullptr) return 0.0f;
    float sum = 0.0f;
    for (const WeightForDifficulty& entry : w->weights) {
        // Several entries for the same bucket add up: two EASY entries of 0.5 and 1 give 1.5.
        if (entry.difficulty == d) sum += entry.weight;
    }
    return sum;
}

}  // namespace

DailyChallengeBuilder* DailyChallengeBuilder::Instance() {
    if (DailyChallengeBuilder* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    DailyChallengeBuilder* found = engine::World::Current().FindObjectOfType<DailyChallengeBuilder>();
    // A failed search stores null, so the next call searches again.
    instance = found;
    return found;
}

// Leaves the bounds alone: both callers first replace one cell with Start or End and then
// recalculate them.
std::shared_ptr<LevelData> DailyChallengeBuilder::Rows(int32_t lenght) {
    auto level = std::make_shared<LevelData>();
    level->tiles = std::make_shared<SparseMatrixTileData>();
    for (int32_t index = 0; index < lenght; ++index) {
        level->tiles->Set(index, 0, 0, TileData::Make(Position(index, 0, 0), TileType::Empty));
        level->tiles->Set(index, 1, 0, TileData::Make(Position(index, 1, 0), TileType::Basic));
    }
    return level;
}

std::shared_ptr<LevelData> DailyChallengeBuilder::CreateWarmup(int32_t lenght) {
    std::shared_ptr<LevelData> level = Rows(lenght);
    level->tiles->Set(0, 1, 0, TileData::Make(Position(0, 1, 0), TileType::Start));
    level->tiles->RecalculateBoundsOnDelete();
    return level;
}

std::shared_ptr<LevelData> DailyChallengeBuilder::CreateEnd(int32_t lenght) {
    std::shared_ptr<LevelData> level = Rows(lenght);
    if (lenght > 0) level->tiles->Set(lenght - 1, 1, 0, TileData::Make(Position(lenght - 1, 1, 0), TileType::End));
    level->tiles->RecalculateBoundsOnDelete();
    return level;
}

// Besides building the result, this creates missing tile storage in both inputs and recalculates
// their bounds, because the lengths read below depend on them.
std::shared_ptr<LevelData> DailyChallengeBuilder::AppendLevelData(LevelData& current, LevelData& appendum,
                                                                  bool withEnd) {
    if (!current.tiles) current.tiles = std::make_shared<SparseMatrixTileData>();
    if (!appendum.tiles) appendum.tiles = std::make_shared<SparseMatrixTileData>();
    current.tiles->RecalculateBoundsOnDelete();
    appendum.tiles->RecalculateBoundsOnDelete();
    const int32_t currentIndices = current.tiles->GetLength(0);
    const int32_t currentHeights = current.tiles->GetLength(1);
    const int32_t appendumIndices = appendum.tiles->GetLength(0);
    const int32_t appendumHeights = appendum.tiles->GetLength(1);
    // The appendum's first column is dropped, so 5 columns plus a 10-column section make 14. The
    // max keeps an empty appendum from shortening the track by one.
    const int32_t indices = currentIndices + std::max(appendumIndices - 1, 0);
    const int32_t heights = std::max(currentHeights, appendumHeights);

    auto result = std::make_shared<LevelData>();
    result->tiles = std::make_shared<SparseMatrixTileData>();
    for (int32_t index = 0; index < indices; ++index) {
        for (int32_t height = 0; height < heights; ++height) {
            TileDataPtr source;
            if (index < currentIndices) {
                if (height < currentHeights) source = current.tiles->Get(index, height, 0);
            } else if (height < appendumHeights) {
                // With 5 current columns, result column 5 reads appendum column 5 - 5 + 1 = 1.
                source = appendum.tiles->Get(index - currentIndices + 1, height, 0);
            }
            // The cell is cloned because its position and perhaps its type are rewritten below,
            // which must not reach the source level. Gaps become Empty cells, so layer 0 of the
            // result has a cell at each index and height.
            TileDataPtr cell = source ? source->CreateClone() : TileData::Make(Position(), TileType::Empty);
            cell->position = Position(index, height, 0);
            // Applies to cells from either input. Build passes false for each section, so an End
            // inside a section cannot finish the track early, and true just for the closing piece.
            if (!withEnd && cell->type == TileType::End) cell->type = TileType::Basic;
            result->tiles->Set(index, height, 0, cell);
        }
    }
    result->tiles->RecalculateBoundsOnDelete();
    return result;
}

std::string DailyChallengeBuilder::GetRandomSection(const std::vector<std::string>& array) {
    if (array.empty()) {
        Logger::LogError("DailyChallengeBuilder: no section to choose from");
        return {};
    }
    // Without a Build or SetRandom beforehand, the seed is 0, so the draws are still repeatable.
    if (!random) random = std::make_shared<platform::SeededRandom>(0);
    return array[static_cast<size_t>(random->Next(0, static_cast<int32_t>(array.size())))];
}

// The weights need not add up to 1, since they are divided by their total. Weights 1, 1 and 2 give
// a = 0.25 and b = 0.5, so a draw of 0.3 picks the medium list. If all three are 0, the divisions
// give NaN, each range test fails, and the easy list is returned after the logged error.
std::vector<std::string> DailyChallengeBuilder::GetNextDifficultySections(float easyWeight, float mediumWeight,
                                                                          float hardWeight) {
    if (!random) random = std::make_shared<platform::SeededRandom>(0);
    const float r = RandomFloatRange::Next(*random, 0.0f, 1.0f);
    const float total = easyWeight + mediumWeight + hardWeight;
    const float a = easyWeight / total;
    const float b = a + mediumWeight / total;
    const SectionDatabase* sections = SectionDatabase::Instance();
    if (sections == nullptr) {
        Logger::LogError("DailyChallengeBuilder: no section database");
        return {};
    }
    if (0.0f <= r && r < a) return sections->easySections;
    if (a <= r && r < b) return sections->mediumSections;
    if (b <= r && r <= 1.0f) return sections->hardSections;
    Logger::LogError("ASSERT: random value is out of bounds");
    return sections->easySections;
}

void DailyChallengeBuilder::ReduceCoins(LevelData& currentData, int32_t coins) {
    std::vector<Position> positions;
    if (currentData.tiles) {
        // The positions are gathered in storage order, and the shuffle starts from that order, so
        // the same seed removes the same coins only while that order is unchanged.
        for (const TileDataPtr& tile : *currentData.tiles) {
            if (tile && tile->pickupData.type == PickupType::Coin) {
                positions.emplace_back(tile->position.index, tile->position.height, 0);
            }
        }
    }
    Logger::Log("Reducing " + std::to_string(positions.size()) + " coins to " + std::to_string(coins));
    // Returning before the shuffle means that no draw is made when nothing has to go.
    if (static_cast<int64_t>(coins) >= static_cast<int64_t>(positions.size())) return;
    if (!random) random = std::make_shared<platform::SeededRandom>(0);
    ListShuffler::Shuffle(positions, *random);
    // With 12 coins and a limit of 5, the first 7 shuffled positions lose theirs. A negative limit
    // counts as 0 and removes them all.
    const size_t remove = positions.size() - static_cast<size_t>(std::max<int32_t>(coins, 0));
    for (size_t i = 0; i < remove; ++i) {
        // Only the pickup is cleared; the tile itself stays, so the path does not change.
        if (TileData* cell = currentData.tiles->Find(positions[i])) cell->pickupData.type = PickupType::Empty;
    }
}

// Starts a new generator and clears generatedSections, so the result does not depend on earlier
// builds. A section that cannot be loaded ends the loop early, but the end piece and the coin
// limit are still applied to what has been joined so far.
std::shared_ptr<LevelData> DailyChallengeBuilder::Build(const DailyChallengeData& data) {
    random = std::make_shared<platform::SeededRandom>(data.seed);
    generatedSections.clear();
    std::shared_ptr<LevelData> current = CreateWarmup(5);
    const Weight* weight = data.weight.get();
    // Without a weight set the three lists are equally likely. VERY_EASY and VERY_HARD entries are
    // not read here.
    const float easy = weight != nullptr ? WeightOf(weight, Difficulty::EASY) : 1.0f;
    const float medium = weight != nullptr ? WeightOf(weight, Difficulty::MEDIUM) : 1.0f;
    const float hard = weight != nullptr ? WeightOf(weight, Difficulty::HARD) : 1.0f;
    // Compares the last column index, not the column count: for numberOfTiles = 100 the loop runs
    // until there are at least 101 columns. Sections are appended whole, so the track may run past
    // that.
    while (current->tiles->GetLength(0) - 1 < data.numberOfTiles) {
        const std::string name = GetRandomSection(GetNextDifficultySections(easy, medium, hard));
        std::shared_ptr<LevelData> section = name.empty() ? nullptr : LevelData::CreateFromSave(name);
        if (!section) {
            Logger::LogError("DailyChallengeBuilder: the section \"" + name +
                             "\" could not be read; the track ends here");
            break;
        }
        // The current length is the index of the first column to be added. After the 5-column
        // warm-up, a 10-column section is recorded as 5 to 13.
        const int32_t from = current->tiles->GetLength(0);
        current = AppendLevelData(*current, *section, false);
        const int32_t to = current->tiles->GetLength(0) - 1;
        // A section of one column or none adds nothing, since its first column is dropped. Going
        // on could repeat the loop without the track ever growing.
        if (to < from) {
            Logger::LogError("DailyChallengeBuilder: the section \"" + name + "\" adds no column; the track ends here");
            break;
        }
        generatedSections.emplace_back(from, to, name);
    }
    std::shared_ptr<LevelData> end = CreateEnd(5);
    // The end piece also loses its first column, so it adds four columns, the last one holding
    // End.
    std::shared_ptr<LevelData> result = AppendLevelData(*current, *end, true);
    ReduceCoins(*result, data.numberOfCoins);
    Logger::Log("Daily challange built, number of segments: " + std::to_string(generatedSections.size()) +
                ", number of tiles: " + std::to_string(result->tiles->GetLength(0)));
    return result;
}

}  // namespace tilehop
