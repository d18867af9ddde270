// Daily tracks: the same day and difficulty give the same track, other days another one; the
// track reaches its length with one End tile and keeps the configured coins; the draws come in
// the order that makes tracks equal everywhere; the day's document replaces the generation when
// there is one (also the checked-in one), with exactly one End tile on its last segment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratorTestFixture.h"
#include "engine/io/FileSystem.h"
#include "gameplay/generation/DailyChallengeSaveData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

using gentest::GeneratorFixture;

class DailyTrackTest : public GeneratorFixture {
  protected:
    // The highest index of a stored non-empty cell.
    static int32_t MaxIndex(const LevelData& track) {
        int32_t max = INT32_MIN;
        for (const TileDataPtr& t : *track.tiles) {
            if (t && t->type != TileType::Empty) max = std::max(max, t->position.index);
        }
        return max;
    }
    static Position EndCell(const LevelData& track) {
        for (const TileDataPtr& t : *track.tiles) {
            if (t && t->type == TileType::End) return t->position;
        }
        return Position(-1, -1, -1);
    }
    static std::shared_ptr<LevelData> Segment(const std::string& name) { return LevelData::CreateFromSave(name); }
    void WriteDocument(const std::string& name, const std::vector<std::string>& segments) {
        DailyChallengeSaveData document;
        for (const std::string& s : segments) {
            document.segments.push_back(Segment(s));
            ASSERT_NE(document.segments.back(), nullptr) << s;
        }
        ASSERT_TRUE(DailyChallengeSaveData::Save(name, document, FileManager::DirectoryType::ResourcesDirectory, true));
    }
};

TEST_F(DailyTrackTest, SameDayGivesTheSameTrackAndOtherDaysDiffer) {
    const DailyChallengeData day = Daily(6, 120, 12);
    const std::string first = BuildDailyText(day);
    const std::string again = BuildDailyText(day);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, again);

    EXPECT_NE(BuildDailyText(Daily(1, 120, 12)), first);
    EXPECT_NE(BuildDailyText(Daily(-1, 120, 12)), first);
    EXPECT_NE(BuildDailyText(Daily(6, 120, 12, DailyChallengeDifficulty::Hard)), first);
}

TEST_F(DailyTrackTest, TrackReachesItsLengthWithOneEndAndTheConfiguredCoins) {
    struct Case {
        int dayOffset;
        int32_t tiles;
        int32_t coins;
        DailyChallengeDifficulty difficulty;
    };
    const std::vector<Case> cases = {
        {12, 120, 12, DailyChallengeDifficulty::Easy},
        {5, 60, 3, DailyChallengeDifficulty::Medium},
        {9, 200, 0, DailyChallengeDifficulty::Hard},
        {2, 30, 10000, DailyChallengeDifficulty::Easy},  // more coins than the track holds: all stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tiles);
        BuildDailyText(Daily(c.dayOffset, c.tiles, c.coins, c.difficulty));
        const LevelData* track = Track();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::End), 1);
        EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::Start), 1);
        const Position end = EndCell(*track);
        EXPECT_EQ(end.index, MaxIndex(*track)) << "the End tile closes the track";
        EXPECT_GE(end.index, c.tiles);
        EXPECT_EQ(generator->RightMost(), end);
        if (c.coins < 10000) {
            EXPECT_EQ(DailyTrack::CountCoins(*track), c.coins);
        } else {
            EXPECT_GT(DailyTrack::CountCoins(*track), 0);
        }
        // The coins taken off are gone from the view too.
        int32_t shown = 0;
        for (const auto& [cell, handle] : View()->Tiles()) {
            const Tile* tile = handle.Get();
            shown += tile != nullptr && tile->data && tile->data->pickupData.type == PickupType::Coin ? 1 : 0;
        }
        EXPECT_EQ(shown, DailyTrack::CountCoins(*track));
    }
}

TEST_F(DailyTrackTest, DrawsComeInTheirFixedOrder) {
    database = MakeDatabase(true);
    draws.clear();
    const DailyChallengeData day = Daily(3, 80, 5);
    BuildDailyText(day);
    const LevelData* track = Track();
    ASSERT_NE(track, nullptr);
    const int32_t segments = View()->SegmentCount() - 1;  // without the warm-up
    ASSERT_GT(segments, 0);
    ASSERT_GE(draws.size(), 3u);
    EXPECT_EQ(draws[0], "Next()");
    EXPECT_EQ(draws[1].rfind("Next(0, ", 0), 0u);
    EXPECT_EQ(draws[2].rfind("Next(0, ", 0), 0u);
    size_t at = 3;
    for (int32_t s = 0; s < segments; ++s) {
        ASSERT_LT(at + 1, draws.size());
        EXPECT_EQ(draws[at], "NextDouble()") << "segment " << s;
        EXPECT_EQ(draws[at + 1].rfind("Next(0, ", 0), 0u) << "segment " << s;
        at += 2;
    }
    // Then the reduction: Next(L), Next(L - 1), ..., Next(2) over the L coins of the track.
    ASSERT_LT(at, draws.size());
    const int32_t total = std::stoi(draws[at].substr(5));
    EXPECT_GT(total, 5);
    for (int32_t n = total; n >= 2; --n, ++at) {
        ASSERT_LT(at, draws.size());
        EXPECT_EQ(draws[at], "Next(" + std::to_string(n) + ")");
    }
    EXPECT_EQ(at, draws.size()) << "nothing is drawn after the coin reduction";
}

TEST_F(DailyTrackTest, SegmentNamesByIndex) {
    EXPECT_EQ(generator->GetSegmentNameForIndex(0), "");
    BuildDailyText(Daily(11, 60, 3));
    const std::string first = generator->GetSegmentNameForIndex(0);
    EXPECT_EQ(first.rfind("endless_", 0), 0u) << first;
    // The first segment was chosen at the warm-up's right-most index 4.
    EXPECT_EQ(generator->GetSegmentNameForIndex(4), first);
    EXPECT_EQ(generator->GetSegmentNameForIndex(generator->RightMost().index + 1), "");
}

TEST_F(DailyTrackTest, EndTileGoesOnTheSegmentThatReachesTheLength) {
    // Whatever the length, the End tile follows the last column of the segment that brings the
    // track to its length, and the build stops there.
    for (int32_t tiles : {5, 6, 7, 10, 17, 23, 31}) {
        SCOPED_TRACE(tiles);
        BuildDailyText(Daily(4, tiles, 0));
        const LevelData* track = Track();
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::End), 1);
        const Position end = EndCell(*track);
        EXPECT_EQ(end.index, MaxIndex(*track));
        EXPECT_GE(end.index - 1, tiles) << "the last segment reaches the length";
    }
    // A length the warm-up already reaches: the End tile follows the warm-up.
    BuildDailyText(Daily(4, 0, 0));
    EXPECT_EQ(EndCell(*Track()), Position(5, 1, 0));
    EXPECT_EQ(DailyTrack::CountTiles(*Track(), TileType::End), 1);
}

TEST_F(DailyTrackTest, DocumentOfTheDayReplacesTheGeneration) {
    const DailyChallengeData day = Daily(7, 10, 4);
    const std::string generated = BuildDailyText(day);

    // Three segments, and a length that the first one reaches on its own.
    WriteDocument(day.GetDailyName(), {"endless_easy_1", "endless_hard_2", "endless_medium_3"});
    const std::string fromDocument = BuildDailyText(day);
    EXPECT_NE(fromDocument, generated);
    const LevelData* track = Track();
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(View()->SegmentCount(), 4);
    EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::End), 1);
    EXPECT_EQ(EndCell(*track).index, MaxIndex(*track));
    EXPECT_EQ(DailyTrack::CountCoins(*track), 4);

    // The track is the warm-up and the document's segments joined one after another.
    int32_t expectedEnd = 4;
    for (const char* s : {"endless_easy_1", "endless_hard_2", "endless_medium_3"}) {
        auto segment = Segment(s);
        segment->tiles->Trim();
        expectedEnd += segment->tiles->GetRightMost().index + 1;
    }
    EXPECT_EQ(EndCell(*track).index, expectedEnd + 1);
    // Built the same way twice.
    EXPECT_EQ(BuildDailyText(day), fromDocument);

    // Without the document the day is generated again.
    ASSERT_TRUE(FileManager::Remove(day.GetDailyName(), FileManager::DirectoryType::ResourcesDirectory,
                                    FileManager::FileType::DailyLevelSave));
    EXPECT_EQ(BuildDailyText(day), generated);
}

TEST_F(DailyTrackTest, DocumentWithoutSegmentsOrUnreadableStillGivesAnEndedTrack) {
    const DailyChallengeData day = Daily(8, 40, 0);
    const std::string generated = BuildDailyText(day);

    WriteDocument(day.GetDailyName(), {});
    BuildDailyText(day);
    EXPECT_EQ(View()->SegmentCount(), 1) << "the warm-up alone";
    EXPECT_EQ(EndCell(*Track()), Position(5, 1, 0));

    ASSERT_TRUE(FileManager::Save(day.GetDailyName(), "{ not json", FileManager::DirectoryType::ResourcesDirectory,
                                  FileManager::FileType::DailyLevelSave, true));
    EXPECT_EQ(BuildDailyText(day), generated);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "not JSON"));
}

TEST_F(DailyTrackTest, CheckedInDocumentIsUsedForItsDay) {
    FileManager::SetResourcesRoot("");  // the packaged resources only
    const DailyChallengeData day = Daily(0, 120, 12);
    ASSERT_EQ(day.GetDailyName(), "daily_easy_737424");
    std::shared_ptr<DailyChallengeSaveData> document = DailyTrack::LoadDocument(day);
    ASSERT_NE(document, nullptr);
    ASSERT_FALSE(document->segments.empty());
    // It is the day's document as the generator draws it.
    const DailyChallengeSaveData drawn = generator->GetAllDailyLevelData(day);
    ASSERT_EQ(drawn.segments.size(), document->segments.size());
    for (size_t i = 0; i < drawn.segments.size(); ++i) {
        EXPECT_EQ(SerializedLevelDataManager::Serialize(*drawn.segments[i]),
                  SerializedLevelDataManager::Serialize(*document->segments[i]))
            << i;
    }

    BuildDailyText(day);
    EXPECT_EQ(View()->SegmentCount(), static_cast<int32_t>(document->segments.size()) + 1);
    EXPECT_EQ(DailyTrack::CountTiles(*Track(), TileType::End), 1);
    EXPECT_EQ(DailyTrack::CountCoins(*Track()), 12);
}

TEST_F(DailyTrackTest, DocumentOfADayLeavesTheTrackAlone) {
    const DailyChallengeData day = Daily(2, 60, 3);
    generator->GenerateFirst(true);
    const DailyChallengeSaveData a = generator->GetAllDailyLevelData(day);
    const DailyChallengeSaveData b = generator->GetAllDailyLevelData(day);
    ASSERT_FALSE(a.segments.empty());
    int32_t sum = 0;
    ASSERT_EQ(a.segments.size(), b.segments.size());
    for (size_t i = 0; i < a.segments.size(); ++i) {
        EXPECT_EQ(SerializedLevelDataManager::Serialize(*a.segments[i]),
                  SerializedLevelDataManager::Serialize(*b.segments[i]));
        sum += a.segments[i]->tiles->GetRightMost().index;
    }
    EXPECT_GE(sum, 60);
    EXPECT_EQ(generator->RightMost(), Position(4, 1, 0));
    EXPECT_EQ(View(), nullptr);
}

}  // namespace

}  // namespace tilehop
