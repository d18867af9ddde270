// The segment choice: weight sets and buckets, the weight-set lookup, the exact order of the
// seeded draws, the test list, reading segments, coin reduction and content faults.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "SegmentDatabaseTestFixture.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/math/Mathf.h"
#include "gameplay/generation/ListShuffler.h"
#include "gameplay/generation/RandomFloatRange.h"
#include "gameplay/level/LevelData.h"
#include "platform/noise/SimplexNoise.h"

namespace tilehop {

namespace {

using segtest::MakeWeight;
using segtest::Named;
using segtest::SegmentDatabaseFixture;
using D = Difficulty;

// GetDifficulty walks the entries in order, adding up their weights, and takes the first bucket
// whose running sum, raised by about 0.05, still covers the draw. The cases sit on both sides of
// each border, so a change to the shift or to the summing shows up here.
TEST(SegmentWeightTest, BucketFromADrawFollowsTheShiftedRunningSum) {
    const Weight half = MakeWeight(0.0f, {{D::EASY, 0.5f}, {D::MEDIUM, 0.5f}});
    const Weight short40 = MakeWeight(0.0f, {{D::EASY, 0.4f}, {D::MEDIUM, 0.4f}});
    const Weight withZero = MakeWeight(0.0f, {{D::VERY_EASY, 0.0f}, {D::HARD, 1.0f}});
    struct Case {
        const Weight* w;
        float r;
        D expected;
    };
    // With two halves the first border lies near 0.55, so 0.549 is still EASY and 0.56 is MEDIUM.
    // Two weights of 0.4 cover draws up to about 0.85; 0.9 is past every entry and falls through
    // to VERY_HARD, which the set doesn't even list. A zero weight still owns the draws below the
    // shift: 0 gives VERY_EASY, 0.06 gives HARD.
    const Case cases[] = {
        {&half, 0.0f, D::EASY},         {&half, 0.5f, D::EASY},          {&half, 0.549f, D::EASY},
        {&half, 0.56f, D::MEDIUM},      {&half, 1.0f, D::MEDIUM},        {&short40, 0.84f, D::MEDIUM},
        {&short40, 0.9f, D::VERY_HARD}, {&withZero, 0.0f, D::VERY_EASY}, {&withZero, 0.06f, D::HARD},
    };
    for (const Case& c : cases) EXPECT_EQ(c.w->GetDifficulty(c.r), c.expected) << c.w->ToString() << " r=" << c.r;
    EXPECT_EQ(Weight().GetDifficulty(0.3f), D::VERY_HARD) << "an empty set falls through";
}

// ReachableDifficulties has to agree with GetDifficulty at the edges as well, because a bucket
// reported wrongly would either hide an empty bucket from the content check or raise a false
// alarm.
TEST(SegmentWeightTest, ReachableBucketsAreExactlyThoseSomeDrawGives) {
    struct Case {
        Weight w;
        std::set<D> reachable;
    };
    // A negative weight shows the shift at work: VERY_EASY at -0.1 ends below zero even when
    // raised, so no draw reaches it. It also pulls the HARD border down to about 0.95, which
    // leaves the highest draws to VERY_HARD.
    const Case cases[] = {
        {MakeWeight(0, {{D::EASY, 0.5f}, {D::MEDIUM, 0.5f}}), {D::EASY, D::MEDIUM}},
        {MakeWeight(0, {{D::EASY, 0.4f}, {D::MEDIUM, 0.4f}}), {D::EASY, D::MEDIUM, D::VERY_HARD}},
        {MakeWeight(0, {{D::VERY_EASY, 0.95f}, {D::EASY, 0.5f}}), {D::VERY_EASY, D::EASY}},  // r = 1
        {MakeWeight(0, {{D::VERY_EASY, 0.0f}, {D::HARD, 1.0f}}), {D::VERY_EASY, D::HARD}},   // r = 0 still
        {MakeWeight(0, {{D::VERY_EASY, -0.1f}, {D::HARD, 1.0f}}), {D::HARD, D::VERY_HARD}},
        {MakeWeight(0, {{D::VERY_EASY, 0.5f}, {D::EASY, 0.6f}}), {D::VERY_EASY, D::EASY}},
        {MakeWeight(0, {{D::MEDIUM, 2.0f}}), {D::MEDIUM}},
        {Weight(), {D::VERY_HARD}},
    };
    for (const Case& c : cases) {
        const std::vector<D> got = c.w.ReachableDifficulties();
        EXPECT_EQ(std::set<D>(got.begin(), got.end()), c.reachable) << c.w.ToString();
        // Cross-check against a sweep of draws.
        std::set<D> swept;
        // The sweep takes 10001 draws in steps of 0.0001 and includes both ends. The upper end
        // matters: with VERY_EASY at 0.95, EASY is given only by a draw of 1.
        for (int i = 0; i <= 10000; ++i) swept.insert(c.w.GetDifficulty(static_cast<float>(i) / 10000.0f));
        EXPECT_EQ(swept, c.reachable) << c.w.ToString();
    }
}

// Entries are written in their stored order with no separator between them, and whole weights
// print without decimals, so 1.0f becomes "1".
TEST(SegmentWeightTest, TextNamesEachBucketWithItsWeight) {
    EXPECT_EQ(MakeWeight(0, {{D::EASY, 0.5f}, {D::MEDIUM, 0.5f}}).ToString(), "EASY: 0.5MEDIUM: 0.5");
    EXPECT_EQ(MakeWeight(0, {{D::VERY_HARD, 1.0f}, {D::VERY_EASY, 0.35f}}).ToString(), "VERY_HARD: 1VERY_EASY: 0.35");
    EXPECT_EQ(Weight().ToString(), "");
}

// Only the number after the last underscore counts, compared as a number, so 2 comes before 10
// where a text comparison would put 10 first. Names with different prefixes and the same number
// compare as equal, as do two unnumbered names, so a result of 0 doesn't mean the same segment.
TEST(SegmentRecordsTest, SegmentsOrderByTheirTrailingNumber) {
    EXPECT_LT(Segment("endless_easy_2").CompareTo(Segment("endless_easy_10")), 0);
    EXPECT_GT(Segment("a_10").CompareTo(Segment("b_9")), 0);
    EXPECT_EQ(Segment("a_3").CompareTo(Segment("b_3")), 0);
    EXPECT_LT(Segment("a_3").CompareTo(Segment("no_number")), 0) << "unnumbered names sort last";
    EXPECT_EQ(Segment("x").CompareTo(Segment("y_")), 0);
    EXPECT_EQ(Segment::OrderNumber("endless_hard_12"), 12);
    // Digits followed by anything else are not an order number, so such a name sorts with the
    // unnumbered ones.
    EXPECT_EQ(Segment::OrderNumber("endless_hard_1x"), std::nullopt);
}

TEST(SegmentRecordsTest, FloatRangeAndShuffleTakeTheirDraws) {
    platform::SeededRandom a(5), b(5);
    // The value is scaled in double and cast to float only at the end. Doing the arithmetic in
    // float could round differently and move a draw across a bucket border.
    EXPECT_EQ(RandomFloatRange::Next(a, 2.0f, 4.0f), static_cast<float>(2.0 * b.NextDouble() + 2.0));
    EXPECT_EQ(a.Next(), b.Next()) << "exactly one draw";

    std::vector<std::string> draws;
    segtest::RecordingRandom rec(9, draws);
    std::vector<int> list = {0, 1, 2, 3, 4};
    ListShuffler::Shuffle(list, rec);
    // The bound of each draw is the number of elements still to place, from 5 down to 2. The last
    // element has no choice left and costs no draw, so a list of n elements takes n - 1 draws.
    EXPECT_EQ(draws, (std::vector<std::string>{"Next(5)", "Next(4)", "Next(3)", "Next(2)"}));
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4}));
    // Same seed, same order.
    std::vector<int> again = {0, 1, 2, 3, 4};
    // A plain generator with the same seed must give the order the recording one gave, which also
    // shows that recording a draw doesn't alter its value.
    platform::SeededRandom same(9);
    ListShuffler::Shuffle(again, same);
    EXPECT_EQ(again, list);
    std::vector<int> one = {7};
    ListShuffler::Shuffle(one, same);
    EXPECT_EQ(one, (std::vector<int>{7}));
}

// The callback adjusts the database before it starts up, so the checks below see what start-up
// made of that content: disabled segments are gone, the enabled ones keep their order, and the
// weight sets ascend by difficulty.
TEST_F(SegmentDatabaseFixture, CreationDropsDisabledSegmentsSortsWeightsAndSeeds) {
    SegmentDatabase* db = Make([](SegmentDatabase& d) {
        FillSmall(d);
        d.easySegments = {Segment("e_1"), Segment("e_2", false), Segment("e_3"), Segment("e_4", false)};
    });
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(SegmentDatabase::CurrentInstance(), db);
    EXPECT_EQ(db->easySegments, (std::vector<Segment>{Segment("e_1"), Segment("e_3")}));
    // Bucket gives a reference to the member list itself, not a copy. Other tests rely on this
    // when they empty buckets through it.
    EXPECT_EQ(&db->Bucket(D::EASY), &db->easySegments);
    EXPECT_EQ(&db->Bucket(D::MEDIUM), &db->meduimSegments);
    ASSERT_EQ(db->weightEntries.size(), 2u);
    EXPECT_EQ(db->weightEntries[0].difficulty, 0.0f);
    EXPECT_EQ(db->weightEntries[1].difficulty, 0.5f);
    ASSERT_NE(db->Random(), nullptr);
    EXPECT_EQ(db->Random()->Seed(), SegmentDatabase::kDefaultSeed);
    EXPECT_EQ(db->ForcedWeight(), nullptr);
    // The copy kept the curves' keys.
    EXPECT_FLOAT_EQ(db->difficultyCurves[0].GetDifficulty(50), 0.5f);
    EXPECT_FLOAT_EQ(db->difficultyCurves[2].GetDifficulty(7), 0.9f);
}

// A difficulty belongs to the range whose upper end it reaches, so a value exactly on an entry
// takes the set below it: 0.5 gives the set at 0.0 and 1.0 gives the one at 0.5.
TEST_F(SegmentDatabaseFixture, WeightSetLookupTakesTheLowerEntryOfARange) {
    SegmentDatabase* db = Make([](SegmentDatabase& d) {
        FillSmall(d);
        d.weightEntries = {MakeWeight(0.0f, {{D::VERY_EASY, 1}}), MakeWeight(0.5f, {{D::EASY, 1}}),
                           MakeWeight(1.0f, {{D::MEDIUM, 1}})};
    });
    // Values outside the entries fall back to the first set on both sides. 1.2 therefore gives the
    // easiest set at 0.0, not the last one.
    const std::pair<float, float> cases[] = {{0.0f, 0.0f}, {0.3f, 0.0f}, {0.5f, 0.0f}, {0.7f, 0.5f},
                                             {1.0f, 0.5f}, {1.2f, 0.0f}, {-0.1f, 0.0f}};
    for (auto [d, from] : cases) EXPECT_EQ(db->GetWeightForDifficulty(d).difficulty, from) << d;

    db->weightEntries = {MakeWeight(0.2f, {{D::VERY_EASY, 1}}), MakeWeight(0.6f, {{D::EASY, 1}})};
    EXPECT_EQ(db->GetWeightForDifficulty(0.1f).difficulty, 0.2f) << "below the first entry";
    db->weightEntries = {MakeWeight(0.4f, {{D::HARD, 1}})};
    EXPECT_EQ(db->GetWeightForDifficulty(0.9f).difficulty, 0.4f) << "a single entry";

    const Weight forced = MakeWeight(0.77f, {{D::VERY_HARD, 1}});
    // A forced set replaces the lookup whatever the difficulty: 0.0 now gives the set at 0.77,
    // although the list holds only the one at 0.4.
    db->InitWithSeed(1, &forced);
    EXPECT_EQ(db->GetWeightForDifficulty(0.0f), forced);
    db->InitWithSeed(2, nullptr);
    EXPECT_EQ(db->GetWeightForDifficulty(0.0f), forced) << "reseeding without a set keeps the forced one";
}

// The order of these three draws is part of what a seed means. Swapping two of them, or adding
// one, would change every track grown from the same seed.
TEST_F(SegmentDatabaseFixture, SeedingDrawsTheNoiseSeedThenTheCurveThenTheNoiseEntry) {
    SegmentDatabase* db = Make(FillSmall);
    for (int32_t seed : {737424, -5, 13303790}) {
        Record(*db, seed);
        // The bounds are the sizes of the lists, three curves and two noise entries. The exact
        // match on each pass also depends on Record starting a new list of draws for every seed.
        EXPECT_EQ(draws, (std::vector<std::string>{"Next()", "Next(0, 3)", "Next(0, 2)"}));

        platform::SeededRandom ref(seed);
        // The first draw seeds the shared noise object, which is global state: seeding a database
        // changes the noise for everyone who uses the shared instance.
        EXPECT_EQ(platform::SimplexNoise::Shared().Seed(), ref.Next());
        const int32_t curve = ref.Next(0, 3);
        const int32_t noise = ref.Next(0, 2);
        EXPECT_EQ(db->ActualCurve().curve, db->difficultyCurves[static_cast<size_t>(curve)].curve);
        EXPECT_EQ(db->ActualNoise().amplitude, db->noiseEntries[static_cast<size_t>(noise)].amplitude);
        // Equal next values show that both generators stand at the same place in their sequence.
        // The draw this costs does no harm, as the next pass seeds again.
        EXPECT_EQ(db->Random()->Next(), ref.Next()) << "no further draw";
    }
}

TEST_F(SegmentDatabaseFixture, EachSegmentIsOneBucketDrawThenOneIndexDrawFromCurveAndNoise) {
    SegmentDatabase* db = Make(FillSmall);
    const int32_t seed = 737424;
    Record(*db, seed);
    // The same computation by hand from a generator of the same seed.
    platform::SeededRandom ref(seed);
    // From here ref must take its draws in exactly the order the database does: noise seed, curve,
    // noise entry, then bucket and index for each segment. One draw out of step would make all
    // later picks differ.
    platform::SimplexNoise noise(ref.Next());
    const DifficultyCurve& curve = db->difficultyCurves[static_cast<size_t>(ref.Next(0, 3))];
    const NoiseEntry& entry = db->noiseEntries[static_cast<size_t>(ref.Next(0, 2))];
    std::set<std::string> seen;
    for (int32_t tileCount = 4; tileCount < 400; tileCount += 13) {
        draws.clear();
        const Segment got = db->RandomSegment(tileCount);
        EXPECT_EQ(draws, (std::vector<std::string>{"NextDouble()", "Next(0, 2)"}));
        // The curve is read at the tile count and the noise at the tile count times the frequency.
        // Their sum is clamped to 0..1 before the lookup, since a sum above the last entry would
        // otherwise wrap to the first set.
        const float c = curve.curve.Evaluate(static_cast<float>(tileCount));
        const float n = noise.Generate(entry.frequency * static_cast<float>(tileCount)) * entry.amplitude;
        const Weight& w = db->GetWeightForDifficulty(engine::Mathf::Clamp01(c + n));
        const D bucket = w.GetDifficulty(RandomFloatRange::Next(ref, 0.0f, 1.0f));
        const Segment& expected = db->Bucket(bucket)[static_cast<size_t>(ref.Next(0, 2))];
        EXPECT_EQ(got.name, expected.name) << "at " << tileCount;
        seen.insert(got.name);
    }
    // Each bucket holds two segments, so more than two different names prove that the picks came
    // from more than one bucket.
    EXPECT_GT(seen.size(), 2u);
}

TEST_F(SegmentDatabaseFixture, AForcedWeightDecidesTheBucketAndEqualSeedsRepeatTheTrack) {
    SegmentDatabase* db = Make(FillSmall);
    // A copy is taken so that the forced set doesn't depend on the database's own list while it is
    // being seeded again.
    const Weight medium = db->dailyWeightEntries[1];
    auto track = [&](int32_t seed) {
        Record(*db, seed, &medium);
        std::vector<std::string> names;
        for (int i = 0; i < 12; ++i) names.push_back(db->RandomSegment(i * 20).name);
        return names;
    };
    const std::vector<std::string> day = track(737424);
    for (const std::string& name : day) EXPECT_TRUE(name == "m_1" || name == "m_2") << name;
    // Three seeding draws plus a bucket and an index draw for each of the 12 segments make 27.
    // This must be checked before the next call of track, which records afresh.
    EXPECT_EQ(draws.size(), 3u + 2u * 12u) << "the curve and noise cost no draws of their own";
    EXPECT_EQ(track(737424), day);
    EXPECT_NE(track(737425), day) << "another day, another track (12 picks of 2)";
}

// A filled test list bypasses the weights, the buckets and the generator, so playing it leaves the
// seeded sequence where it was.
TEST_F(SegmentDatabaseFixture, TheTestListIsPlayedInTurnWithoutDraws) {
    SegmentDatabase* db = Make(FillSmall);
    Record(*db, 3);
    draws.clear();
    db->test = {SegmentDatabase::SegmentPath("A"), SegmentDatabase::SegmentPath("B")};
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const Segment s = db->RandomSegment(i);
        EXPECT_TRUE(s.enabled);
        names.push_back(s.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "A", "B", "A"}));
    // The index points at the segment to play next and wraps at the end of the list: after five
    // picks from two it is 5 mod 2 = 1, so "B" would follow.
    EXPECT_EQ(db->TestIndex(), 1);
    EXPECT_TRUE(draws.empty());

    db->TestEverything();
    ASSERT_EQ(db->test.size(), db->segments.size());
}

TEST_F(SegmentDatabaseFixture, ADrawnSegmentIsLoggedToTheEngineLog) {
    SegmentDatabase* db = Make(FillSmall);
    // The capture starts after the database is made, so the line found can only come from the pick
    // below.
    engine::LogCapture log;
    const Segment s = db->RandomSegment(0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Info, "segment : " + s.name));
}

TEST_F(SegmentDatabaseFixture, ContentProblemsAreNamedWhenTheDatabaseLoads) {
    // The capture has to exist before Make, because the problems are logged while the database
    // loads. CheckContent later returns the same texts for comparison.
    engine::LogCapture log;
    SegmentDatabase* db = Make([](SegmentDatabase& d) {
        FillSmall(d);
        d.hardSegments.clear();                                           // weightEntries[1] can choose HARD
        d.dailyWeightEntries.pop_back();                                  // only two daily sets
        // The weights end at 0.5, so draws above about 0.55 give VERY_HARD. That bucket still has
        // segments, so this set adds no problem and the list stays at two.
        d.dailyWeightEntries[1] = MakeWeight(0.5f, {{D::MEDIUM, 0.5f}});  // may fall through to VERY_HARD
    });
    const std::vector<std::string> problems = db->CheckContent();
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find("only 2 daily weight sets"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("the HARD bucket has no segment, but weightEntries[1]"), std::string::npos)
        << problems[1];
    for (const std::string& p : problems) EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, p)) << p;

    // The full database is sound; emptying a bucket no set can reach is no problem.
    SegmentDatabase* sound = Make([](SegmentDatabase& d) {
        FillSmall(d);
        // The daily sets are replaced because the second one from FillSmall picks MEDIUM, which
        // would make the emptied bucket a real problem.
        d.dailyWeightEntries = {MakeWeight(0, {{D::VERY_EASY, 1}}), MakeWeight(0, {{D::VERY_EASY, 1}}),
                                MakeWeight(0, {{D::VERY_HARD, 1}})};
        d.meduimSegments.clear();
    });
    EXPECT_TRUE(sound->CheckContent().empty());
}

// A missing bucket must not shift the sequence. The bucket draw and the index draw are both still
// made, with the index bounded by the size of the lending bucket, so later picks stay aligned with
// the seed.
TEST_F(SegmentDatabaseFixture, AnEmptyBucketLendsFromTheNearestOneAndKeepsTheDrawCount) {
    SegmentDatabase* db = Make([](SegmentDatabase& d) {
        FillSmall(d);
        d.meduimSegments.clear();
        d.easySegments.clear();
    });
    const Weight medium = MakeWeight(0, {{D::MEDIUM, 1.0f}});
    Record(*db, 11, &medium);
    engine::LogCapture log;
    for (int i = 0; i < 4; ++i) {
        draws.clear();
        const Segment s = db->RandomSegment(i);
        EXPECT_TRUE(s.name == "h_1" || s.name == "h_2") << "EASY is empty too, so HARD lends: " << s.name;
        EXPECT_EQ(draws, (std::vector<std::string>{"NextDouble()", "Next(0, 2)"}));
    }
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "the MEDIUM bucket has no segment; taking one of HARD"));

    for (D d : {D::VERY_EASY, D::HARD, D::VERY_HARD}) db->Bucket(d).clear();
    log.Clear();
    draws.clear();
    EXPECT_EQ(db->RandomSegment(0).name, "") << "nothing to give";
    // Even with no segment anywhere both draws are taken, and the caller gets a segment with an
    // empty name, which ReadSegment answers with null.
    EXPECT_EQ(draws.size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no segment in any bucket"));
    EXPECT_EQ(db->ReadSegment(Segment("")), nullptr);
}

TEST_F(SegmentDatabaseFixture, MissingCurvesNoiseAndWeightsAreLoggedAndTheChoiceGoesOn) {
    engine::LogCapture log;
    SegmentDatabase* db = Make([](SegmentDatabase& d) {
        FillSmall(d);
        d.difficultyCurves.clear();
        d.noiseEntries.clear();
        d.weightEntries.clear();
    });
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no difficulty curve"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no noise entry"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no weight set"));
    Record(*db, 4);
    // Seeding draws from the empty lists too, with the bounds 0 and 0, so it still takes three
    // draws.
    EXPECT_EQ(draws, (std::vector<std::string>{"Next()", "Next(0, 0)", "Next(0, 0)"}));
    const Segment s = db->RandomSegment(10);
    // Without weight sets the choice works on an empty set, and an empty set gives VERY_HARD for
    // every draw.
    EXPECT_TRUE(s.name == "vh_1" || s.name == "vh_2") << s.name;
}

TEST_F(SegmentDatabaseFixture, CoinReductionShufflesTheCoinCellsWithTheSeededGenerator) {
    SegmentDatabase* db = Make(FillSmall);
    auto track = [] {
        auto level = std::make_shared<LevelData>();
        for (int32_t i = 0; i < 14; ++i) {
            auto t = std::make_shared<TileData>(i, 1, 0, TileType::Basic);
            // Ten of the 14 tiles, 2 to 11, carry a coin. All the counts below follow from that.
            if (i >= 2 && i < 12) t->pickupData = PickupData(PickupType::Coin);
            level->CreateTile(t);
        }
        return level;
    };
    auto coins = [](const LevelData& l) { return l.ListPickups(PickupType::Coin).size(); };

    auto level = track();
    Record(*db, 21);
    draws.clear();
    std::vector<Position> refreshed;
    // All ten coin cells are shuffled, which takes nine draws with bounds 10 to 2, and six of them
    // are cleared to leave 4. The callback is told each cleared cell, so a caller can refresh just
    // those.
    db->ReduceCoins(*level, 4, [&](const Position& p) { refreshed.push_back(p); });
    EXPECT_EQ(coins(*level), 4u);
    EXPECT_EQ(refreshed.size(), 6u);
    for (const Position& p : refreshed) EXPECT_EQ(level->GetTile(p)->pickupData.type, PickupType::Empty);
    EXPECT_EQ(draws, (std::vector<std::string>{"Next(10)", "Next(9)", "Next(8)", "Next(7)", "Next(6)", "Next(5)",
                                               "Next(4)", "Next(3)", "Next(2)"}));

    // The same seed takes the same coins.
    auto other = track();
    Record(*db, 21);
    std::vector<Position> again;
    db->ReduceCoins(*other, 4, [&](const Position& p) { again.push_back(p); });
    // The lists are compared in order, so the same coins must also be removed in the same
    // sequence.
    EXPECT_EQ(again, refreshed);

    // Keeping exactly as many coins as there are, or more, ends before the shuffle. The generator
    // is left untouched, so whatever is drawn next doesn't depend on this call.
    for (int32_t keep : {10, 25}) {
        auto full = track();
        Record(*db, 21);
        draws.clear();
        db->ReduceCoins(*full, keep);
        EXPECT_EQ(coins(*full), 10u);
        EXPECT_TRUE(draws.empty()) << "nothing to remove, nothing drawn";
    }
    auto none = track();
    db->ReduceCoins(*none, -3);
    EXPECT_EQ(coins(*none), 0u) << "a negative count removes every coin";
}

TEST_F(SegmentDatabaseFixture, SegmentsAreReadOnceAndHandedOutAsIndependentCopies) {
    SegmentDatabase* db = Make(FillSmall);
    const Segment s("endless_easy_1");
    auto first = db->ReadSegment(s);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first->tiles, nullptr);
    const size_t cells = first->tiles->Count();
    EXPECT_GT(cells, 0u);
    EXPECT_EQ(first->splinesForLayer.Size(), 1u);
    // Change the copy in every way a join does.
    const Position moved = first->tiles->GetRightMost();
    first->RemoveTileAtPosition(moved);
    // Changing the tiles themselves, not only the list of them, tells a deep copy from a shallow
    // one: if the copies shared tile objects, the cached level would lose its coins here.
    for (const TileDataPtr& t : *first->tiles) t->pickupData.type = PickupType::Empty;

    // Read once: with the resources gone the cached level still serves.
    engine::Application::SetDataPath(::testing::TempDir() + "no_resources_here");
    auto second = db->ReadSegment(s);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->tiles->Count(), cells);
    EXPECT_FALSE(second->ListPickups(PickupType::Coin).empty()) << "the cached level is unchanged";
    EXPECT_EQ(second->tiles->GetRightMost(), moved) << "bounds are ready for use";
    engine::Application::ResetPathsForTests();
    Varel::DebugMode::ResetForTests();

    engine::LogCapture log;
    EXPECT_EQ(db->ReadSegment(Segment("no_such_segment")), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "the segment \"no_such_segment\" cannot be read"));
}

// CurrentInstance only reports and may give null, while Instance creates a database when the scene
// has none. Destroying the database clears the current one, so the next one made takes its place.
TEST_F(SegmentDatabaseFixture, InstanceFindsTheSceneDatabaseOrMakesOneFromTheTemplate) {
    EXPECT_EQ(SegmentDatabase::CurrentInstance(), nullptr);
    engine::LogCapture log;
    SegmentDatabase* fromTemplate = SegmentDatabase::Instance();
    ASSERT_NE(fromTemplate, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "using the template"));
    EXPECT_FALSE(fromTemplate->segments.empty());
    EXPECT_EQ(SegmentDatabase::Instance(), fromTemplate);
    world.DestroyImmediate(fromTemplate->gameObject());
    EXPECT_EQ(SegmentDatabase::CurrentInstance(), nullptr);
    SegmentDatabase* inScene = Make(FillSmall);
    EXPECT_EQ(SegmentDatabase::Instance(), inScene);
}

TEST_F(SegmentDatabaseFixture, MaintenanceFillsBucketsFromFileNamesAndScalesWeights) {
    // A resource tree holding only these level files.
    const std::string root = ::testing::TempDir() + "segment_maintenance";
    engine::FileSystem::CreateDirectories(root + "/" + std::string(FileManager::levelFilesFolderPath));
    // The names are chosen to trip a loose match: "endless_very_easy_3" also contains "easy", and
    // "endless_very_hard_1" contains "hard", yet each must land in one bucket only. The files hold
    // an empty object, since the sorting goes by name alone.
    for (const char* name :
         {"endless_very_easy_3", "endless_very_easy_10", "endless_very_easy_2", "endless_easy_1", "endless_medium_1",
          "endless_very_hard_1", "endless_hard_4", "endless_test_1", "Level_0_1"}) {
        engine::FileSystem::WriteAllText(root + "/" + std::string(FileManager::levelFilesFolderPath) + "/" + name +
                                             std::string(FileManager::levelFileExtension),
                                         "{}");
    }
    engine::Application::SetDataPath(root);
    SegmentDatabase* db = Make(FillSmall);
    db->TryToLoadDataAutomatically();
    engine::Application::ResetPathsForTests();  // back to the shipped resources (and their log level)
    Varel::DebugMode::ResetForTests();
    auto names = [](const std::vector<Segment>& list) {
        std::vector<std::string> out;
        for (const Segment& s : list) out.push_back(s.name);
        return out;
    };
    EXPECT_EQ(names(db->veryEasySegments),
              (std::vector<std::string>{"endless_very_easy_2", "endless_very_easy_3", "endless_very_easy_10"}));
    EXPECT_EQ(names(db->easySegments), (std::vector<std::string>{"endless_easy_1"}));
    EXPECT_EQ(names(db->meduimSegments), (std::vector<std::string>{"endless_medium_1"}));
    EXPECT_EQ(names(db->hardSegments), (std::vector<std::string>{"endless_hard_4"}));
    EXPECT_EQ(names(db->veryHardSegments), (std::vector<std::string>{"endless_very_hard_1"}));
    EXPECT_EQ(db->segments.size(), 7u) << "endless_test_1 and Level_0_1 are dropped";
    // The full list runs from the easiest bucket to the hardest, and by number within a bucket.
    EXPECT_EQ(db->segments.front().name, "endless_very_easy_2");
    EXPECT_EQ(db->segments.back().name, "endless_very_hard_1");

    db->weightEntries = {MakeWeight(0.9f, {{D::EASY, 0.25f}, {D::HARD, 0.25f}}), MakeWeight(0.1f, {{D::EASY, 0}}),
                         MakeWeight(0.5f, {{D::MEDIUM, 2.0f}})};
    engine::LogCapture log;
    db->ValidateWeights();
    const Weight& scaled = db->weightEntries[0];
    const float sum = scaled.weights[0].weight + scaled.weights[1].weight;
    // The weights add up to 0.5, so more than 0.4 of the draw range would fall through to
    // VERY_HARD. Scaling lifts the sum to at least 1.05 and less than 2% over it (below 1.071),
    // and both weights grow by the same factor, so their ratio stays.
    EXPECT_GE(sum, 1.05f);
    EXPECT_LT(sum, 1.05f * 1.02f);
    EXPECT_EQ(scaled.weights[0].weight, scaled.weights[1].weight);
    // No factor can raise a sum of zero, so the set is only reported by its index.
    EXPECT_EQ(db->weightEntries[1].weights[0].weight, 0.0f) << "a zero set is left alone";
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "weightEntries[1]"));
    // Sums that are already large enough are not scaled down.
    EXPECT_EQ(db->weightEntries[2].weights[0].weight, 2.0f);
    // Sorting comes last because the checks above go by index. It moves the sets, so the reference
    // scaled no longer names the set that was scaled.
    db->Sort();
    EXPECT_EQ(db->weightEntries[0].difficulty, 0.1f);
    EXPECT_EQ(db->weightEntries[2].difficulty, 0.9f);
}

}  // namespace

}  // namespace tilehop
