// The shipped segment database and its segments: the template loads cleanly with every bucket
// filled, its lists match the segment files, and every segment is a well-formed piece of track
// that the ball can play through wherever it is joined, on a spline that continues the track.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../level/TrackMoveRules.h"
#include "SegmentDatabaseTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/template/Templates.h"
#include "gameplay/level/GameSplineData.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

namespace {

using tracktest::MoveRules;

// Tests load content through Shipped() and ReadSegment, put segment tracks behind Warmup() with
// Join, and let MoveRules decide whether the End tile can be reached. Helpers that can yield
// nothing return null, so tests check the pointer before using it.
class SegmentsTest : public segtest::SegmentDatabaseFixture {
  protected:
    // Instantiates the real template instead of the fixture's small hand-filled database, so a
    // test sees the content that the game loads. Returns null when the template gives no object.
    SegmentDatabase* Shipped() {
        engine::GameObject* copy = engine::Templates::Instantiate(SegmentDatabase::kTemplateResource);
        return copy ? copy->GetComponent<SegmentDatabase>() : nullptr;
    }

    // Reads the spline's JSON straight from the data folder so that tests can look at its control
    // points. A missing file gives null. Conversion errors fail the calling test through
    // EXPECT_TRUE, but the data is still returned, so callers check it themselves.
    static std::shared_ptr<GameSplineData> SplineFile(const std::string& name) {
        auto text = engine::FileSystem::ReadAllText(engine::Application::DataPath() + "/" +
                                                    std::string(GameSplineTemplates::kFolder) + "/" + name + ".json");
        if (!text) return nullptr;
        std::vector<std::string> errors;
        // The false passed to parse turns exceptions off, so malformed text reaches FromJson as a
        // discarded value instead of throwing out of the test.
        auto data = GameSplineData::FromJson(GameSplineData::Json::parse(*text, nullptr, false), errors);
        EXPECT_TRUE(errors.empty()) << name;
        return data;
    }

    // The warm-up track of an endless or daily run: Start at (0, 1, 0), Basic up to (4, 1, 0).
    static std::shared_ptr<LevelData> Warmup() {
        auto level = std::make_shared<LevelData>();
        for (int32_t i = 0; i < 5; ++i) level->CreateTile(std::make_shared<TileData>(i, 1, 0, TileType::Basic));
        // The loop has already put a Basic tile on this cell, so Start has to be created after it
        // to be the tile that stands at (0, 1, 0).
        level->CreateTile(std::make_shared<TileData>(0, 1, 0, TileType::Start));
        level->tiles->RecalculateBoundsOnDelete();
        return level;
    }

    // Joins a segment behind the track as a run does: its first column continues one index after
    // the track's right-most cell, at that cell's height; with `end` an End tile follows it.
    static void Join(LevelData& track, const LevelData& segmentLevel, bool end) {
        // The segment level is const and may be joined again, so the bounds are recalculated on a
        // copy of its cells before the left-most and right-most cells are asked for.
        SparseMatrixTileData cells(*segmentLevel.tiles);
        cells.RecalculateBoundsOnDelete();
        const Position right = track.tiles->GetRightMost();
        const Position left = cells.GetLeftMost();
        const Position segmentRight = cells.GetRightMost();
        // Height that brings the segment's left cell level with the track's right cell. With the
        // track ending at height 1, a segment starting at height 3 is shifted by -2 and one
        // starting at height 1 stays where it is.
        const int32_t shiftY = right.height - left.height;
        for (const TileDataPtr& t : cells) {
            // The cells hold shared pointers, so a new tile is made before the position changes.
            // Moving the tile in place would shift the segment's own level as well.
            auto moved = std::make_shared<TileData>(*t);
            // After the warm-up, right.index is 4, so segment column 0 lands on 5 and column 9 on
            // 14. The sum takes the segment to begin at index 0; a later start would leave a gap
            // at the join.
            moved->position = Position(t->position.index + right.index + 1, t->position.height + shiftY, 0);
            track.CreateTile(moved);
        }
        if (end) {
            // The End tile goes one column past the last moved tile. For a segment ending at 9
            // behind a track ending at 4, the last tile is at 14 and End at 9 + 4 + 2 = 15. Here
            // right is still the cell from before the loop, because it was copied.
            track.CreateTile(std::make_shared<TileData>(segmentRight.index + right.index + 2,
                                                        segmentRight.height + shiftY, 0, TileType::End));
        }
        // The next Join reads the right-most cell of this track, so the bounds must take in the
        // tiles just added.
        track.tiles->RecalculateBoundsOnDelete();
    }

    // Checks the track twice, with its sliding tiles in their two positions. The track is left
    // prepared and with those tiles moved, so callers build a fresh one for each check.
    static void ExpectPlayable(LevelData& track) {
        track.Prepare();
        EXPECT_TRUE(MoveRules(track).EndReachable()) << "with the sliding tiles at home";
        // Loops over a copy of the list, so the loop does not depend on Beat leaving movingTiles
        // unchanged.
        for (const Position& p : std::vector<Position>(track.movingTiles)) track.Beat(0, p.index);
        EXPECT_TRUE(MoveRules(track).EndReachable()) << "with the sliding tiles moved over";
    }

    // Joins the buckets in ascending Difficulty value. The order matters, because one test
    // compares the result with the database's own segments list.
    std::vector<Segment> AllSegments(const SegmentDatabase& db) {
        std::vector<Segment> out;
        for (int32_t b = 0; b < kDifficultyCount; ++b) {
            const auto& bucket = db.Bucket(static_cast<Difficulty>(b));
            out.insert(out.end(), bucket.begin(), bucket.end());
        }
        return out;
    }
};

TEST_F(SegmentsTest, TheShippedDatabaseLoadsCleanlyWithEveryBucketFilled) {
    // The capture has to exist before the database is instantiated, or messages logged while it
    // loads would be missed.
    engine::LogCapture log;
    SegmentDatabase* db = Shipped();
    ASSERT_NE(db, nullptr);
    for (const auto& e : log.Entries()) {
        EXPECT_NE(e.severity, engine::LogSeverity::Error) << e.message;
        EXPECT_NE(e.severity, engine::LogSeverity::Warning) << e.message;
    }
    EXPECT_TRUE(db->CheckContent().empty());
    for (int32_t b = 0; b < kDifficultyCount; ++b) {
        EXPECT_GE(db->Bucket(static_cast<Difficulty>(b)).size(), 3u) << DifficultyName(static_cast<Difficulty>(b));
    }
    EXPECT_GE(db->difficultyCurves.size(), 1u);
    EXPECT_GE(db->noiseEntries.size(), 1u);
    EXPECT_GE(db->weightEntries.size(), 2u);
    ASSERT_GE(db->dailyWeightEntries.size(), 3u);
    for (size_t i = 1; i < db->weightEntries.size(); ++i) {
        EXPECT_LT(db->weightEntries[i - 1].difficulty, db->weightEntries[i].difficulty) << "sorted, no ties";
    }
    // The daily sets get harder: their mean bucket rises from Easy to Hard.
    auto mean = [](const Weight& w) {
        // Weighted mean of the bucket numbers. Dividing by the total means the weights need not
        // add up to 1: weights 1 and 3 on buckets 1 and 2 give (1 + 6) / 4 = 1.75. An empty list
        // gives 0 / 0, and comparisons with that NaN fail.
        float sum = 0, total = 0;
        for (const auto& e : w.weights) {
            sum += e.weight * static_cast<float>(e.difficulty);
            total += e.weight;
        }
        return sum / total;
    };
    EXPECT_LT(mean(db->dailyWeightEntries[0]), mean(db->dailyWeightEntries[1]));
    EXPECT_LT(mean(db->dailyWeightEntries[1]), mean(db->dailyWeightEntries[2]));
    EXPECT_TRUE(db->test.empty()) << "a shipped test list would replace every track";
    EXPECT_EQ(db->segments, AllSegments(*db)) << "the menu's list is the buckets in order";
}

TEST_F(SegmentsTest, TheShippedListsAreWhatMaintenanceBuildsFromTheSegmentFiles) {
    SegmentDatabase* db = Shipped();
    ASSERT_NE(db, nullptr);
    // Copies are taken before the rebuild, because TryToLoadDataAutomatically works on this same
    // database and the comparison needs the lists as they were shipped.
    const std::vector<Segment> shipped = db->segments;
    std::vector<std::vector<Segment>> buckets;
    for (int32_t b = 0; b < kDifficultyCount; ++b) buckets.push_back(db->Bucket(static_cast<Difficulty>(b)));
    db->TryToLoadDataAutomatically();
    EXPECT_EQ(db->segments, shipped);
    for (int32_t b = 0; b < kDifficultyCount; ++b) {
        EXPECT_EQ(db->Bucket(static_cast<Difficulty>(b)), buckets[static_cast<size_t>(b)]) << b;
    }
}

TEST_F(SegmentsTest, EverySegmentIsAGaplessPieceOfTrackOnASplineFromTheOrigin) {
    SegmentDatabase* db = Shipped();
    ASSERT_NE(db, nullptr);
    for (const Segment& s : AllSegments(*db)) {
        SCOPED_TRACE(s.name);
        engine::LogCapture log;
        auto level = db->ReadSegment(s);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u);
        // Columns that offer the ball something to stand on at some time. Ceiling spikes are left
        // out, so a column holding nothing else counts as a gap.
        std::set<int32_t> covered;
        int32_t coins = 0, last = 0;
        for (const TileDataPtr& t : *level->tiles) {
            EXPECT_EQ(t->position.layer, 0);
            EXPECT_NE(t->type, TileType::Start) << t->position.ToString();
            EXPECT_NE(t->type, TileType::End) << t->position.ToString();
            EXPECT_NE(t->type, TileType::Checkpoint) << "joined tracks have no checkpoints";
            if (t->type != TileType::CeilingSpike) covered.insert(t->position.index);
            if (t->type == TileType::HorizontalMoving) {
                // A sliding tile also covers the neighbouring column it moves to. One at index 7
                // that starts in the Left state covers 7 and 8; with another starting state it
                // covers 7 and 6.
                covered.insert(t->position.index + (t->movingTileData.originalState == MovingTileState::Left ? 1 : -1));
            }
            if (t->type == TileType::CeilingSpike) {
                EXPECT_TRUE(level->IsEmptyAt(Position(t->position.index, t->position.height - 1, 0)))
                    << "a ceiling spike hangs over an empty cell: " << t->position.ToString();
            }
            coins += t->pickupData.type == PickupType::Coin;
            last = std::max(last, t->position.index);
        }
        EXPECT_GE(coins, 2);
        for (int32_t i = 0; i <= last; ++i) EXPECT_TRUE(covered.count(i)) << "gap at index " << i;
        // Asks for at least 16 columns, which also keeps the four end columns checked below
        // distinct: 0, 1, 14 and 15 for the shortest allowed segment.
        EXPECT_GE(last, 15);
        // Entered and left on plain track at one height, so joins are flat and the track
        // neither climbs nor sinks over a long run.
        const Position left = level->tiles->GetLeftMost(), right = level->tiles->GetRightMost();
        EXPECT_EQ(left.index, 0);
        EXPECT_EQ(left.height, right.height);
        for (int32_t i : {0, 1, last - 1, last}) {
            int32_t inColumn = 0;
            for (const TileDataPtr& t : *level->tiles) inColumn += t->position.index == i;
            EXPECT_EQ(inColumn, 1) << "column " << i << " is a single tile";
            // Looking up the right-hand columns at left.height works because both ends were just
            // required to have the same height.
            EXPECT_EQ(level->GetTile(i, left.height, 0)->type, TileType::Basic) << "column " << i;
        }

        ASSERT_EQ(level->splinesForLayer.Size(), 1u);
        const SplineData* spline = level->splinesForLayer.Find(0);
        ASSERT_TRUE(spline && spline->prefabName);
        EXPECT_TRUE(GameSplineTemplates::Exists(*spline->prefabName));
        auto data = SplineFile(*spline->prefabName);
        ASSERT_TRUE(data && data->controlPoints.size() >= 2);
        const auto& cp = data->controlPoints;
        EXPECT_EQ(cp.front().position, engine::Vector3(0, 0, 0)) << "the join moves the spline to the track's end";
        // Heads along +x at both ends, so each segment continues the one before without a kink.
        for (size_t i : {size_t{1}, cp.size() - 1}) {
            // Compares the first two control points and the last two. With exactly two points,
            // both passes look at the same pair.
            EXPECT_EQ(cp[i].position.y, cp[i - 1].position.y);
            EXPECT_EQ(cp[i].position.z, cp[i - 1].position.z);
            EXPECT_GT(cp[i].position.x, cp[i - 1].position.x);
        }
        // The spline has to reach strictly beyond the last tile's index, so a segment ending at
        // index 15 needs a length above 15.
        EXPECT_GT(cp.back().position.x - cp.front().position.x, static_cast<float>(last)) << "long enough";
    }
}

TEST_F(SegmentsTest, EverySegmentCanBePlayedAfterTheWarmupAndAsTheLastOne) {
    SegmentDatabase* db = Shipped();
    ASSERT_NE(db, nullptr);
    for (const Segment& s : AllSegments(*db)) {
        SCOPED_TRACE(s.name);
        auto segment = db->ReadSegment(s);
        ASSERT_NE(segment, nullptr);
        // Join and ExpectPlayable both change the track, so each segment gets a new warm-up.
        auto track = Warmup();
        Join(*track, *segment, true);
        ExpectPlayable(*track);
    }
}

TEST_F(SegmentsTest, SegmentsCanBeJoinedInAnyOrder) {
    SegmentDatabase* db = Shipped();
    ASSERT_NE(db, nullptr);
    const std::vector<Segment> all = AllSegments(*db);
    // Forwards, backwards, and one long run in which every segment follows every other one.
    std::vector<Segment> pairs;
    for (const Segment& a : all) {
        for (const Segment& b : all) {
            // Adds both halves of each ordered pair, including a segment followed by itself. Three
            // segments give 9 pairs and so 18 entries, with further joins between one pair and the
            // next.
            pairs.push_back(a);
            pairs.push_back(b);
        }
    }
    const std::vector<std::vector<Segment>> orders = {all, std::vector<Segment>(all.rbegin(), all.rend()), pairs};
    for (const auto& order : orders) {
        SCOPED_TRACE(order.front().name + " first");
        auto track = Warmup();
        // Both start at the warm-up's height, 1, and are widened by the joined tiles to catch a
        // track that drifts up or down over a long order.
        int32_t lowest = 1, highest = 1;
        for (size_t i = 0; i < order.size(); ++i) {
            auto segment = db->ReadSegment(order[i]);
            ASSERT_NE(segment, nullptr);
            // The End tile is asked for with the last segment alone, since an earlier one would
            // put a finish in the middle of the track.
            Join(*track, *segment, i + 1 == order.size());
        }
        for (const TileDataPtr& t : *track->tiles) {
            lowest = std::min(lowest, t->position.height);
            highest = std::max(highest, t->position.height);
        }
        EXPECT_GE(lowest, 0);
        EXPECT_LE(highest, LevelData::kMaxHeight - 2);
        ExpectPlayable(*track);
    }
}

TEST_F(SegmentsTest, TheJoinedPlayCheckFindsSegmentsThatCannotBePlayed) {
    // Keeps the two play tests above honest: spikes side by side, and a wall two high.
    auto segment = [](std::vector<std::pair<int32_t, TileType>> bottom, std::vector<Position> extra) {
        auto level = std::make_shared<LevelData>();
        for (auto [i, type] : bottom) level->CreateTile(std::make_shared<TileData>(i, 1, 0, type));
        for (const Position& p : extra) level->CreateTile(std::make_shared<TileData>(p, TileType::Basic));
        return level;
    };
    std::vector<std::pair<int32_t, TileType>> flat;
    for (int32_t i = 0; i < 10; ++i) flat.emplace_back(i, TileType::Basic);
    auto good = Warmup();
    Join(*good, *segment(flat, {}), true);
    good->Prepare();
    EXPECT_TRUE(MoveRules(*good).EndReachable());
    // The flat segment covers indices 0 to 9 and is moved to 5 to 14, which puts End at 15. This
    // pins down the arithmetic in Join.
    EXPECT_EQ(good->EndPosition(), (Position{15, 1, 0}));

    auto spikes = flat;
    // Segment columns 4 and 5 become track columns 9 and 10. The expected result is that two
    // neighbouring spikes cannot be passed.
    spikes[4].second = spikes[5].second = TileType::Spike;
    auto bad = Warmup();
    Join(*bad, *segment(spikes, {}), true);
    bad->Prepare();
    EXPECT_FALSE(MoveRules(*bad).EndReachable());

    auto wall = Warmup();
    // The extra tiles at heights 2 and 3 stand on the flat track at height 1 in segment column 5,
    // track column 10. The ends of the segment stay as they were, so the join itself is the same
    // as in the good case.
    Join(*wall, *segment(flat, {{5, 2, 0}, {5, 3, 0}}), true);
    wall->Prepare();
    EXPECT_FALSE(MoveRules(*wall).EndReachable());
}

TEST_F(SegmentsTest, TheWarmupSplineLeadsStraightIntoTheFirstSegment) {
    EXPECT_TRUE(GameSplineTemplates::Exists("Curve_endless_start"));
    auto data = SplineFile("Curve_endless_start");
    ASSERT_TRUE(data && data->controlPoints.size() >= 2);
    const auto& cp = data->controlPoints;
    EXPECT_EQ(cp.front().position, engine::Vector3(0, 0, 0));
    EXPECT_EQ(cp.back().position.z, cp[cp.size() - 2].position.z);
    EXPECT_GT(cp.back().position.x, cp[cp.size() - 2].position.x) << "ends heading +x like every segment";
    EXPECT_GE(cp.back().position.x, 4.0f) << "carries the five warm-up tiles";
    engine::LogCapture log;
    // Loads the spline again through the game's own template loader, since SplineFile goes around
    // it. Errors are counted here but warnings are not.
    EXPECT_NE(GameSplineTemplates::Load("Curve_endless_start"), nullptr);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

}  // namespace

}  // namespace tilehop
