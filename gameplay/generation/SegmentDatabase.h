#pragma once
// The premade track segments of daily and endless tracks in five difficulty buckets, and the
// choice of the next one.
//
// Choice: a difficulty curve over the track index plus noise gives a point of the 0 .. 1 scale,
// which selects a weight set (weightEntries, sorted by difficulty); a weighted draw on that set
// selects a bucket; a uniform draw selects a segment of the bucket. A forced weight set (daily
// runs) replaces the lookup, though the curve and the noise are still evaluated. A non-empty
// test list overrides everything and is played in turn without any draw.
//
// Every draw comes from one seeded generator, in this order:
//   InitWithSeed: Next() (the shared noise's seed), Next(0, curves), Next(0, noise entries)
//   RandomSegment: NextDouble() (the bucket), Next(0, bucket length) (the segment)
//   ReduceCoins of L coins, when some must go: Next(L), Next(L - 1), ..., Next(2)
// so equal seeds give equal tracks everywhere.
//
// Data: the component's fields are set in its template (kTemplateResource). Initialize (on
// creation) drops disabled segments, sorts the weight sets, checks the content (CheckContent:
// every problem is a logged error) and seeds with `seed`.
//
// Content faults never stop the choice: an empty curve or noise list acts as a flat curve or
// silent noise, no weight set at all yields VERY_HARD, and an empty bucket hands out a segment
// of the nearest bucket that has one (easier first), each with a logged error; the number of
// draws stays the same. With no segment at all RandomSegment gives a segment with an empty name,
// which ReadSegment refuses.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/model/Position.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/generation/Difficulty.h"
#include "gameplay/generation/DifficultyCurve.h"
#include "gameplay/generation/NoiseEntry.h"
#include "gameplay/generation/Segment.h"
#include "gameplay/generation/Weight.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

class LevelData;

class SegmentDatabase : public engine::Component {
    ENGINE_COMPONENT(SegmentDatabase)

  public:
    static constexpr const char* kTemplateResource = "Databases/Segment Database";
    static constexpr int32_t kDefaultSeed = 13303790;
    // The daily weight sets of the Easy, Medium and Hard challenge.
    static constexpr int32_t kDailyWeightCount = 3;

    struct SegmentPath {
        std::string name;
        SegmentPath() = default;
        explicit SegmentPath(std::string name_) : name(std::move(name_)) {}
        void Reflect(engine::FieldVisitor& v) { v.Field("name", name); }
        bool operator==(const SegmentPath&) const = default;
    };

    using RandomFactory = std::function<std::shared_ptr<platform::SeededRandom>(int32_t seed)>;

    std::vector<DifficultyCurve> difficultyCurves;
    std::vector<NoiseEntry> noiseEntries;
    std::vector<Weight> weightEntries;       // sorted by difficulty on Initialize
    std::vector<Weight> dailyWeightEntries;  // [0] Easy, [1] Medium, [2] Hard daily challenge
    int32_t seed = kDefaultSeed;
    std::vector<SegmentPath> test;  // when not empty, played in turn
    std::vector<Segment> segments;  // every segment, bucket after bucket (listed by the menu)
    std::vector<Segment> veryEasySegments;
    std::vector<Segment> easySegments;
    std::vector<Segment> meduimSegments;
    std::vector<Segment> hardSegments;
    std::vector<Segment> veryHardSegments;

    // The instance in use; else the first one in a loaded scene (kept); else one made from the
    // template (logged). Null only when that fails.
    static SegmentDatabase* Instance();
    static SegmentDatabase* CurrentInstance() { return instance.Get(); }

    // What creation runs: drop disabled segments, sort the weight sets, log every content
    // problem, seed with `seed`.
    void Initialize();
    // A new generator from seed, then the noise seed, the curve and the noise entry (three
    // draws); w, when given, is forced from now on (none keeps the forced set as it is).
    void InitWithSeed(int32_t seed, const Weight* w);

    // The next segment for a track whose right-most index is tileCount.
    Segment RandomSegment(int32_t tileCount);
    // The bucket of the next segment (one draw).
    Difficulty GetNextDifficulty(int32_t tileCount);
    // The forced set, else the entry whose difficulty range holds d (the lower one at a shared
    // bound), else the first entry.
    const Weight& GetWeightForDifficulty(float d) const;
    const DifficultyCurve& SelectDifficultyCurve();
    const NoiseEntry& SelectNoiseEntry();

    // A fresh copy of the segment's level (read once, then copied): its cells, layer splines and
    // environment name. None (logged) when the level cannot be read.
    std::shared_ptr<LevelData> ReadSegment(const Segment& s);

    // Takes coins off a built track until `coins` remain: the coin cells (storage order) are
    // shuffled with the seeded generator and the first ones lose their coin; refreshCell is
    // called with each such cell so the view can rebuild its tile.
    void ReduceCoins(LevelData& currentData, int32_t coins,
                     const std::function<void(const Position&)>& refreshCell = {});

    // The bucket list of a difficulty (the same lists as the named fields).
    std::vector<Segment>& Bucket(Difficulty d);
    const std::vector<Segment>& Bucket(Difficulty d) const;

    // Every content problem that would make the choice misbehave: missing curves, noise or
    // weight sets, fewer than three daily sets, and each bucket that a weight set can yield
    // but that holds no segment. Empty when the content is sound.
    std::vector<std::string> CheckContent() const;

    // Maintenance of the template data (tools and the editor, not the game):
    // buckets and `segments` from the level files named "endless...", by the bucket word.
    void TryToLoadDataAutomatically();
    // weightEntries by difficulty.
    void Sort();
    // Scales each weight set up by 2 % steps until its weights add up to at least 1.05 (a set
    // whose weights do not add up to a positive number is left as it is, with a warning).
    void ValidateWeights();
    // test = every segment in order.
    void TestEverything();

    // Replaces how the generator is made from a seed (tests record the draws with it).
    void SetRandomFactory(RandomFactory factory) { randomFactory = std::move(factory); }
    platform::SeededRandom* Random() const { return random.get(); }
    const Weight* ForcedWeight() const { return forcedWeight ? &*forcedWeight : nullptr; }
    const DifficultyCurve& ActualCurve() const { return actualCurve; }
    const NoiseEntry& ActualNoise() const { return actualNoise; }
    int32_t TestIndex() const { return testindex; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    // The bucket to take a segment from: d, or the nearest non-empty one (logged); d when all are empty.
    Difficulty UsableBucket(Difficulty d) const;

    static inline engine::Handle<SegmentDatabase> instance;

    int32_t testindex = 0;
    std::shared_ptr<platform::SeededRandom> random;
    std::map<std::string, std::shared_ptr<LevelData>> cache;  // lookups only
    DifficultyCurve actualCurve;
    NoiseEntry actualNoise;
    std::optional<Weight> forcedWeight;
    RandomFactory randomFactory;
};

}  // namespace tilehop
