// The older daily builder: warm-up and end pieces, appending sections column by column, the
// section list by weights, the coin reduction on level data, and a whole build from sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GeneratorTestFixture.h"
#include "gameplay/generation/DailyChallengeBuilder.h"
#include "gameplay/generation/SectionDatabase.h"

namespace tilehop {

namespace {

// Gives the queued NextDouble values in turn.
class FixedRandom : public platform::SeededRandom {
  public:
    // The seed given to the base class has no effect on NextDouble, which reads only the queue.
    explicit FixedRandom(std::vector<double> values) : SeededRandom(0), values_(std::move(values)) {}
    // at() throws once the queue is used up, so a draw more than the test planned fails it instead
    // of repeating a value.
    double NextDouble() override { return values_.at(at_++); }

  private:
    std::vector<double> values_;
    size_t at_ = 0;
};

// Adds a section database and the older builder to the generator's scene. The three lists have
// different contents, so comparing a returned list shows which difficulty was chosen.
class DailyTrackOlderBuilderTest : public gentest::GeneratorFixture {
  protected:
    void SetUp() override {
        // Runs first, so the base fixture is set up before objects are added to its world.
        GeneratorFixture::SetUp();
        sections = world.CreateGameObject("Sections")->AddComponent<SectionDatabase>();
        sections->easySections = {"endless_easy_1", "endless_very_easy_2"};
        sections->mediumSections = {"endless_medium_1"};
        sections->hardSections = {"endless_hard_3"};
        builder = world.CreateGameObject("Builder")->AddComponent<DailyChallengeBuilder>();
    }
    SectionDatabase* sections = nullptr;
    DailyChallengeBuilder* builder = nullptr;
};

TEST_F(DailyTrackOlderBuilderTest, WarmupAndEndPieces) {
    // The length includes the End tile: 5 gives Basic on 0 to 3 and End on 4.
    auto end = DailyChallengeBuilder::CreateEnd(5);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(end->GetTile(i, 1, 0)->type, TileType::Basic) << i;
    EXPECT_EQ(end->GetTile(4, 1, 0)->type, TileType::End);
    auto warmup = DailyChallengeBuilder::CreateWarmup(5);
    EXPECT_EQ(warmup->GetTile(0, 1, 0)->type, TileType::Start);
    EXPECT_EQ(warmup->GetTile(4, 1, 0)->type, TileType::Basic);
    // Unlike the warm-up of EndlessController, which names a spline for layer 0, this one carries
    // none.
    EXPECT_TRUE(warmup->splinesForLayer.Empty());
}

// Column c of the appendum lands on index 2 + c, as the last warm-up index is 2. Column 0 would
// fall on that tile and is dropped, column 1 goes to 3 and column 2 to 4.
TEST_F(DailyTrackOlderBuilderTest, AppendSkipsTheFirstColumnOfTheAppendum) {
    auto current = DailyChallengeBuilder::CreateWarmup(3);  // indices 0..2 at height 1
    auto appendum = std::make_shared<LevelData>();
    appendum->CreateTile(TileData::Make(Position(0, 1, 0), TileType::Spike));  // left out
    appendum->CreateTile(TileData::Make(Position(1, 2, 0), TileType::Basic));
    appendum->CreateTile(TileData::Make(Position(2, 1, 0), TileType::End));
    appendum->CreateTile(TileData::Make(Position(2, 1, 1), TileType::Basic));  // other layer: left out

    for (bool withEnd : {false, true}) {
        SCOPED_TRACE(withEnd);
        auto result = DailyChallengeBuilder::AppendLevelData(*current, *appendum, withEnd);
        EXPECT_EQ(result->GetTile(0, 1, 0)->type, TileType::Start);
        EXPECT_EQ(result->GetTile(2, 1, 0)->type, TileType::Basic);
        EXPECT_EQ(result->GetTile(3, 2, 0)->type, TileType::Basic);
        // Without the end flag the End tile is turned into a Basic one, so the column stays filled
        // and the track can go on.
        EXPECT_EQ(result->GetTile(4, 1, 0)->type, withEnd ? TileType::End : TileType::Basic);
        // A tile stores its own position, which has to follow it from index 2 to index 4.
        EXPECT_EQ(result->GetTile(4, 1, 0)->position, Position(4, 1, 0));
        // 3 columns and 3 columns, less the dropped one, make 5.
        EXPECT_EQ(result->tiles->GetLength(0), 5);
        // Heights are not shifted: the tile of column 1 stays at height 2, which leaves height 1
        // empty there.
        EXPECT_TRUE(result->IsEmptyAt(Position(3, 1, 0)));
        EXPECT_TRUE(result->IsEmptyAt(Position(4, 1, 1)));
    }
    // Tiles are held by shared pointers, so changing type or position on the appendum's own tile
    // instead of a copy would show up here.
    EXPECT_EQ(appendum->GetTile(2, 1, 0)->type, TileType::End) << "the inputs are not changed";
    EXPECT_EQ(appendum->GetTile(2, 1, 0)->position, Position(2, 1, 0));
}

TEST_F(DailyTrackOlderBuilderTest, SectionListByWeights) {
    struct Case {
        double r;
        const std::vector<std::string>* expected;
    };
    // Weights 1, 1 and 2 add up to 4, so easy covers values below 0.25, medium those from 0.25 and
    // hard those from 0.5. The last two cases sit exactly on a bound and belong to the range that
    // begins there.
    const std::vector<Case> cases = {{0.1, &sections->easySections},
                                     {0.3, &sections->mediumSections},
                                     {0.6, &sections->hardSections},
                                     {0.25, &sections->mediumSections},
                                     {0.5, &sections->hardSections}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        builder->SetRandom(std::make_shared<FixedRandom>(std::vector<double>{c.r}));
        EXPECT_EQ(builder->GetNextDifficultySections(1, 1, 2), *c.expected);
    }
    // With all weights at zero no range can hold the value: the easy list is the fallback and an
    // error is logged.
    builder->SetRandom(std::make_shared<FixedRandom>(std::vector<double>{0.5}));
    EXPECT_EQ(builder->GetNextDifficultySections(0, 0, 0), sections->easySections);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "ASSERT: random value is out of bounds"));
}

TEST_F(DailyTrackOlderBuilderTest, CoinReductionKeepsTheRequestedCoins) {
    auto make = [] {
        auto level = std::make_shared<LevelData>();
        for (int32_t i = 0; i < 10; ++i) {
            auto t = TileData::Make(Position(i, 1, 0), TileType::Basic);
            t->pickupData.type = PickupType::Coin;
            level->CreateTile(t);
        }
        return level;
    };
    // The first number is how many coins to keep, not how many to remove. Asking for 12 of 10
    // leaves all 10.
    for (auto [coins, left] : std::vector<std::pair<int32_t, int32_t>>{{4, 4}, {0, 0}, {10, 10}, {12, 10}}) {
        SCOPED_TRACE(coins);
        auto level = make();
        // A fixed seed makes the choice of coins repeatable, though only their number is checked.
        builder->SetRandom(std::make_shared<platform::SeededRandom>(5));
        builder->ReduceCoins(*level, coins);
        EXPECT_EQ(DailyTrack::CountCoins(*level), left);
    }
}

TEST_F(DailyTrackOlderBuilderTest, BuildFillsTheTrackFromSections) {
    // A length of 60 tiles and 5 coins to keep.
    const DailyChallengeData day = Daily(3, 60, 5);
    auto track = builder->Build(day);
    ASSERT_NE(track, nullptr);
    EXPECT_EQ(track->GetTile(0, 1, 0)->type, TileType::Start);
    EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::Start), 1);
    EXPECT_EQ(DailyTrack::CountTiles(*track, TileType::End), 1);
    EXPECT_EQ(DailyTrack::CountCoins(*track), 5);
    ASSERT_FALSE(builder->generatedSections.empty());
    // The sections begin after the warm-up, at index 5. Both ends of a range are inclusive, so
    // each section has to start one past the end of the one before, without gap or overlap.
    int32_t next = 5;
    for (const auto& s : builder->generatedSections) {
        EXPECT_EQ(s.fromIndex, next) << s.name;
        EXPECT_GE(s.toIndex, s.fromIndex);
        next = s.toIndex + 1;
    }
    // next is one past the last section, so next - 1 is the last index the sections cover, and it
    // has to reach the length asked for.
    EXPECT_GE(next - 1, 60);
    // Same day, same track.
    auto again = DailyChallengeBuilder::Instance()->Build(day);
    EXPECT_EQ(DailyTrack::Describe(*again), DailyTrack::Describe(*track));
}

}  // namespace

}  // namespace tilehop
