// EndlessController: the daily track (drawn from the seed or joined from the day's document),
// the day's document, and the whole track set-up for the game controller.
#include <utility>

#include "core/util/Logger.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/LevelController.h"

namespace tilehop {

namespace {

// Sets up a whole run and builds the daily track on top of the shared join code. BuildTrack
// prepares the warm-up view and, for a daily run, awaits one of two builders: one joins the
// segments of a loaded document, the other draws them from the seed. Both await each BuildSegment
// before preparing the next segment, because the next start index and height shift come from the
// rightMost it leaves behind. They then make sure there is an End tile and finish with coin
// reduction and static batching, where a segment database is present.
const std::string kPrefix = "EndlessController: ";

// A right-most index in the segment's own coordinates, one less than the column count when the
// first column is 0.
int32_t RightMostIndexOf(const LevelData& segment) { return segment.tiles ? segment.tiles->GetRightMost().index : 0; }

}  // namespace

engine::Routine EndlessController::BuildTrack(LevelController& levels, std::optional<DailyChallengeData> daily,
                                              bool isRestarted) {
    Initialize(&levels, !daily.has_value(), isRestarted);
    std::shared_ptr<LevelData> warmup = GenerateFirst(true);
    warmup->Prepare();
    // The level controller destroys the view of an earlier attempt before it builds this one.
    co_await levels.BuildLevel(warmup, ThemeId::Laboratory, isRestarted);
    // Read only after the await, since BuildLevel replaces the view and an earlier pointer would
    // lead to the old one.
    Level* level = levels.level.Get();
    if (level == nullptr || level->Data() == nullptr) {
        Logger::LogError(kPrefix + "the warm-up track could not be built");
        co_return;
    }
    RegisterWarmupSegment(*level, *warmup);
    // An endless run is ready at this point; its segments come from OnBallAction.
    if (!daily) co_return;

    const std::string name = daily->GetDailyName();
    std::shared_ptr<DailyChallengeSaveData> document = DailyChallengeSaveData::Load(name);
    if (document) {
        Logger::Log("Daily track from the document " + name);
        co_await BuildDaily(*daily, *document);
    } else {
        Logger::Log("No daily track document " + name + " could be read; the track is generated");
        co_await BuildDaily(*daily);
    }
}

engine::Routine EndlessController::BuildDaily(DailyChallengeData data) {
    segmentNamesForIndex.clear();
    SegmentDatabase* database = Database();
    if (database == nullptr) {
        Logger::LogError(kPrefix + "no segment database for the daily track");
        EnsureEndTile(false);
        co_return;
    }
    // Seeding comes before the first draw, so the same seed and weights start the same sequence of
    // segments.
    database->InitWithSeed(data.seed, data.weight.get());
    bool endPlaced = false;
    while (rightMost.index < data.numberOfTiles) {
        const Segment entry = database->RandomSegment(rightMost.index);
        // The key is the end of the track before the join: the first segment after a five-column
        // warm-up is stored under 4, although its cells begin at 5.
        segmentNamesForIndex[rightMost.index] = entry.name;
        std::shared_ptr<LevelData> segment = database->ReadSegment(entry);
        if (!segment) {
            Logger::LogError(kPrefix + "the daily segment \"" + entry.name +
                             "\" could not be read; the track ends here");
            // Leaves only the loop, so the shortened track still gets its End tile and its
            // finishing steps.
            break;
        }
        const int32_t shiftY = PrepareSegment(*segment);
        // Kept because BuildSegment changes rightMost. With before at 4 and a right-most index of
        // 9, the last column lands at 14: a length of 14 makes this the last segment, with End at
        // 15, while a length of 15 calls for another one.
        const int32_t before = rightMost.index;
        // The segment's last column lands at before + 1 + its right-most index: when that reaches
        // the track length this is the last segment and it gets the End tile.
        const bool end = static_cast<int64_t>(before) + RightMostIndexOf(*segment) + 1 >= data.numberOfTiles;
        co_await BuildSegment(before, shiftY, segment, end);
        if (end) {
            endPlaced = true;
            break;
        }
        // A join that leaves rightMost where it was, for instance because the view has gone, would
        // otherwise keep this loop drawing segments without end.
        if (rightMost.index <= before) {
            Logger::LogError(kPrefix + "the daily segment \"" + entry.name +
                             "\" does not lengthen the track; it ends here");
            break;
        }
    }
    EnsureEndTile(endPlaced);
    FinishDaily(data);
}

engine::Routine EndlessController::BuildDaily(DailyChallengeData data, DailyChallengeSaveData document) {
    SegmentDatabase* database = Database();
    // No segment is drawn here, but the coin reduction in FinishDaily draws from the same
    // generator and needs it seeded.
    if (database != nullptr) database->InitWithSeed(data.seed, data.weight.get());
    // Starts beyond the last valid index. If the document holds only null entries, no segment
    // counts as last and EnsureEndTile supplies the end.
    size_t last = document.segments.size();
    for (size_t i = 0; i < document.segments.size(); ++i) {
        if (document.segments[i]) last = i;
    }
    // Every segment is joined; only the last one ends in the End tile, so the track has
    // exactly one end whatever the lengths of the segments.
    bool endPlaced = false;
    for (size_t i = 0; i < document.segments.size(); ++i) {
        // This is the document's own object: preparing and joining it trims it and moves its
        // cells, so the same data cannot be joined again.
        std::shared_ptr<LevelData> segment = document.segments[i];
        if (!segment) continue;
        const int32_t shiftY = PrepareSegment(*segment);
        const bool end = i == last;
        co_await BuildSegment(rightMost.index, shiftY, segment, end);
        endPlaced = endPlaced || end;
    }
    EnsureEndTile(endPlaced);
    if (database != nullptr) FinishDaily(data);
}

void EndlessController::EnsureEndTile(bool endPlaced) {
    if (endPlaced) return;
    Level* level = CurrentLevel();
    LevelData* track = level != nullptr ? level->Data() : nullptr;
    if (track == nullptr || !track->tiles) return;
    // A daily track must end: when no segment could take the End tile it follows the last column.
    Logger::LogWarning(kPrefix + "the daily track ends after " + rightMost.ToString());
    // With rightMost at index 4 the End tile goes to index 5, at the same height but always on
    // layer 0.
    track->CreateTile(TileData::Make(Position(rightMost.index + 1, rightMost.height, 0), TileType::End));
    track->tiles->RecalculateBoundsOnDelete();
    rightMost = track->tiles->GetRightMost();
    level->Prepare();
    level->Beautify();
}

void EndlessController::FinishDaily(const DailyChallengeData& data) {
    Level* level = CurrentLevel();
    LevelData* track = level != nullptr ? level->Data() : nullptr;
    if (track == nullptr) return;
    if (SegmentDatabase* database = Database()) {
        // Coins go before MakeStatic, so the tiles are set up again in their final state before
        // they are batched. The callback borrows the raw level pointer and must not be kept after
        // this call.
        database->ReduceCoins(*track, data.numberOfCoins, [level](const Position& cell) {
            if (Tile* tile = level->GetTile(cell)) tile->Initialize(level, false);
        });
    }
    level->MakeStatic();
}

DailyChallengeSaveData EndlessController::GetAllDailyLevelData(const DailyChallengeData& data) {
    DailyChallengeSaveData document;
    SegmentDatabase* database = Database();
    if (database == nullptr) {
        Logger::LogError(kPrefix + "no segment database for the daily document");
        return document;
    }
    database->InitWithSeed(data.seed, data.weight.get());
    // Wider than the 32-bit lengths added to it, so the sum cannot overflow on its way to the
    // limit.
    int64_t sum = 0;
    while (sum < data.numberOfTiles) {
        const Segment entry = database->RandomSegment(rightMost.index);
        std::shared_ptr<LevelData> segment = database->ReadSegment(entry);
        if (!segment) {
            Logger::LogError(kPrefix + "the daily segment \"" + entry.name +
                             "\" could not be read; the document ends here");
            break;
        }
        if (!segment->tiles) segment->tiles = std::make_shared<SparseMatrixTileData>();
        segment->tiles->RecalculateBoundsOnDelete();
        // Read before the move below, which leaves segment empty.
        const int32_t length = RightMostIndexOf(*segment);
        document.segments.push_back(std::move(segment));
        // A length of 0 would never raise the sum, and the loop would not end. The segment has
        // already been added and stays in the document.
        if (length <= 0) {
            Logger::LogError(kPrefix + "the daily segment \"" + entry.name +
                             "\" has no length; the document ends here");
            break;
        }
        sum += length;
    }
    return document;
}

std::string EndlessController::GetSegmentNameForIndex(int32_t index) const {
    // Finds the first key not less than index. With keys 4 and 14, indices up to 4 give the first
    // name, 5 to 14 the second, and 15 an empty string.
    auto it = segmentNamesForIndex.lower_bound(index);
    return it != segmentNamesForIndex.end() ? it->second : std::string();
}

}  // namespace tilehop
