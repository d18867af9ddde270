/*
 * Picks the next premade segment of a track and hands out copies of its level. Initialize filters
 * the buckets and sorts the weight sets before InitWithSeed sets up the generator, curve and noise
 * that later choices share. RandomSegment asks GetNextDifficulty for a bucket, lets UsableBucket
 * swap an empty one for a filled one, then draws a segment. ReadSegment turns that segment into
 * level data through a cache keyed by name. ReduceCoins draws from the same generator, so calling
 * it between two choices changes the segments that follow.
 */
#include "gameplay/generation/SegmentDatabase.h"

#include <algorithm>
#include <cassert>
#include <string_view>

#include "core/util/Logger.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/generation/ListShuffler.h"
#include "gameplay/generation/RandomFloatRange.h"
#include "gameplay/level/LevelData.h"
#include "platform/noise/SimplexNoise.h"

namespace tilehop {

namespace {

const std::string kPrefix = "SegmentDatabase: ";

std::string Name(Difficulty d) { return std::string(DifficultyName(d)); }

}  // namespace

void SegmentDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("difficultyCurves", difficultyCurves);
    v.Field("noiseEntries", noiseEntries);
    v.Field("weightEntries", weightEntries);
    v.Field("dailyWeightEntries", dailyWeightEntries);
    v.Field("seed", seed);
    v.Field("test", test);
    v.Field("segments", segments);
    v.Field("veryEasySegments", veryEasySegments);
    v.Field("easySegments", easySegments);
    v.Field("meduimSegments", meduimSegments);
    v.Field("hardSegments", hardSegments);
    v.Field("veryHardSegments", veryHardSegments);
}

void SegmentDatabase::Awake() { Initialize(); }

void SegmentDatabase::OnDestroy() {
    // Initialize of a newer component may have taken over the handle, so it is cleared only while
    // it still points here.
    if (instance.Get() == this) instance.Reset();
}

SegmentDatabase* SegmentDatabase::Instance() {
    if (SegmentDatabase* cached = instance.Get()) return cached;
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (SegmentDatabase* found = world.FindObjectOfType<SegmentDatabase>()) {
        instance = found;
        return found;
    }
    engine::GameObject* source = engine::Templates::Load(kTemplateResource);
    if (source == nullptr) {
        Logger::LogError(kPrefix + "no segment database in the loaded scenes and the template \"" + kTemplateResource +
                         "\" cannot be loaded");
        return nullptr;
    }
    Logger::LogWarning(kPrefix + "no segment database in the loaded scenes, using the template \"" + kTemplateResource +
                       "\"");
    engine::GameObject* copy = world.Instantiate(*source);
    SegmentDatabase* made = copy ? copy->GetComponent<SegmentDatabase>() : nullptr;
    if (made == nullptr) {
        Logger::LogError(kPrefix + "the template \"" + kTemplateResource + "\" carries no SegmentDatabase");
        // Without the component the instantiated object is of no use, so it is destroyed rather
        // than left in the world.
        if (copy) world.Destroy(copy);
        return nullptr;
    }
    instance = made;
    return made;
}

std::vector<Segment>& SegmentDatabase::Bucket(Difficulty d) {
    // The const overload returns a member of this same object, which is non-const here, so the
    // const can be cast away and the switch is written once.
    return const_cast<std::vector<Segment>&>(std::as_const(*this).Bucket(d));
}

const std::vector<Segment>& SegmentDatabase::Bucket(Difficulty d) const {
    switch (d) {
        case Difficulty::VERY_EASY: return veryEasySegments;
        case Difficulty::EASY: return easySegments;
        case Difficulty::MEDIUM: return meduimSegments;
        case Difficulty::HARD: return hardSegments;
        case Difficulty::VERY_HARD: return veryHardSegments;
    }
    assert(false && "unknown segment difficulty");
    // Reached when asserts are compiled out and the value matches no case; a reference must still
    // be returned.
    return veryHardSegments;
}

void SegmentDatabase::Initialize() {
    instance = this;
    for (int32_t b = 0; b < kDifficultyCount; ++b) {
        std::vector<Segment>& bucket = Bucket(static_cast<Difficulty>(b));
        // Walking backwards keeps the indices still to be visited unchanged by an erase, and
        // testing before the decrement ends the loop at 0 without the unsigned index wrapping into
        // the body.
        for (size_t i = bucket.size(); i-- > 0;) {
            if (!bucket[i].enabled) bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // GetWeightForDifficulty compares neighbouring entries and relies on ascending order. The
    // content check comes after the filtering, so a bucket left with no enabled segment is
    // reported as empty.
    Sort();
    for (const std::string& problem : CheckContent()) Logger::LogError(kPrefix + problem);
    InitWithSeed(seed, nullptr);
}

std::vector<std::string> SegmentDatabase::CheckContent() const {
    std::vector<std::string> problems;
    if (difficultyCurves.empty()) problems.push_back("no difficulty curve; the difficulty stays 0");
    if (noiseEntries.empty()) problems.push_back("no noise entry; the difficulty has no noise");
    if (weightEntries.empty()) problems.push_back("no weight set; every segment comes from VERY_HARD");
    if (dailyWeightEntries.size() < static_cast<size_t>(kDailyWeightCount)) {
        problems.push_back("only " + std::to_string(dailyWeightEntries.size()) +
                           " daily weight sets; the Easy, Medium and Hard challenges need 3");
    }
    // Reports a bucket only if a draw can really reach it, so an empty bucket that no set can
    // choose is not a problem. The same bucket may be listed several times, once for each set that
    // can yield it.
    auto check = [&](const std::vector<Weight>& sets, const char* field) {
        for (size_t i = 0; i < sets.size(); ++i) {
            for (Difficulty d : sets[i].ReachableDifficulties()) {
                if (Bucket(d).empty()) {
                    problems.push_back(std::string("the ") + Name(d) + " bucket has no segment, but " + field + "[" +
                                       std::to_string(i) + "] (" + sets[i].ToString() + ") can choose it");
                }
            }
        }
    };
    check(weightEntries, "weightEntries");
    check(dailyWeightEntries, "dailyWeightEntries");
    return problems;
}

void SegmentDatabase::InitWithSeed(int32_t newSeed, const Weight* w) {
    random = randomFactory ? randomFactory(newSeed) : std::make_shared<platform::SeededRandom>(newSeed);
    // The noise seed is the first draw, taken before the curve and the noise entry; moving it
    // would change both picks for the same seed.
    platform::SimplexNoise::Shared().SetSeed(random->Next());
    // The chosen curve and noise entry are copied into members, so later edits to the lists have
    // no effect until the next seeding.
    actualCurve = SelectDifficultyCurve();
    actualNoise = SelectNoiseEntry();
    if (w) forcedWeight = *w;
}

const DifficultyCurve& SegmentDatabase::SelectDifficultyCurve() {
    static const DifficultyCurve flat;
    // Drawn before the empty check so that an empty list still uses up its draw and the later ones
    // keep their place in the sequence.
    const int32_t i = random->Next(0, static_cast<int32_t>(difficultyCurves.size()));
    if (difficultyCurves.empty()) {
        Logger::LogError(kPrefix + "no difficulty curve to choose; using a flat curve at 0");
        return flat;
    }
    return difficultyCurves[static_cast<size_t>(i)];
}

const NoiseEntry& SegmentDatabase::SelectNoiseEntry() {
    // Static because a reference is returned; it has to outlive the call.
    static const NoiseEntry silent;
    const int32_t i = random->Next(0, static_cast<int32_t>(noiseEntries.size()));
    if (noiseEntries.empty()) {
        Logger::LogError(kPrefix + "no noise entry to choose; using no noise");
        return silent;
    }
    return noiseEntries[static_cast<size_t>(i)];
}

Segment SegmentDatabase::RandomSegment(int32_t tileCount) {
    if (!test.empty()) {
        // The list is public and may have become shorter since the last call, so an index outside
        // it starts again at 0.
        if (testindex < 0 || static_cast<size_t>(testindex) >= test.size()) testindex = 0;
        Segment s(test[static_cast<size_t>(testindex)].name, true);
        // Steps on and wraps around: with three entries the index runs 0, 1, 2, 0.
        testindex = static_cast<int32_t>((static_cast<size_t>(testindex) + 1) % test.size());
        Logger::Log(s.name);
        return s;
    }
    // Test runs have returned by now, so they need no generator. Other callers that come before
    // any seeding get the default one from `seed`.
    if (!random) {
        Logger::LogWarning(kPrefix + "a segment was asked for before the database was seeded");
        InitWithSeed(seed, nullptr);
    }
    const Difficulty wanted = GetNextDifficulty(tileCount);
    const Difficulty d = UsableBucket(wanted);
    const std::vector<Segment>& bucket = Bucket(d);
    // Drawn even if the bucket is empty, for the same reason as in SelectDifficultyCurve.
    const int32_t i = random->Next(0, static_cast<int32_t>(bucket.size()));
    if (bucket.empty()) {
        Logger::LogError(kPrefix + "no segment in any bucket");
        return Segment(std::string(), true);
    }
    if (d != wanted) {
        Logger::LogError(kPrefix + "the " + Name(wanted) + " bucket has no segment; taking one of " + Name(d));
    }
    const Segment& s = bucket[static_cast<size_t>(i)];
    engine::Log::Info("segment : " + s.name);
    return s;
}

Difficulty SegmentDatabase::UsableBucket(Difficulty d) const {
    if (!Bucket(d).empty()) return d;
    const int32_t at = static_cast<int32_t>(d);
    // Looks outwards one step at a time, lower side first. From index 2 of five buckets the order
    // is 1, 3, 0, 4; candidates outside the range are skipped.
    for (int32_t step = 1; step < kDifficultyCount; ++step) {
        for (int32_t candidate : {at - step, at + step}) {
            if (candidate >= 0 && candidate < kDifficultyCount && !Bucket(static_cast<Difficulty>(candidate)).empty()) {
                return static_cast<Difficulty>(candidate);
            }
        }
    }
    // The returned bucket is empty in this case, which RandomSegment detects and answers with an
    // unnamed segment.
    return d;
}

Difficulty SegmentDatabase::GetNextDifficulty(int32_t tileCount) {
    const float c = actualCurve.GetDifficulty(tileCount);
    const float n = actualNoise.GetNoise(tileCount);
    // Curve plus noise can leave the scale, so 0.9 + 0.3 is looked up as 1. The bucket draw that
    // follows is separate from the noise.
    const Weight& w = GetWeightForDifficulty(engine::Mathf::Clamp01(c + n));
    const float r = RandomFloatRange::Next(*random, 0.0f, 1.0f);
    return w.GetDifficulty(r);
}

const Weight& SegmentDatabase::GetWeightForDifficulty(float d) const {
    // A set without weights makes Weight::GetDifficulty fall through to VERY_HARD.
    static const Weight none;
    if (forcedWeight) return *forcedWeight;
    if (weightEntries.empty()) return none;
    // With entries at 0, 0.5 and 1, d = 0.75 gives the entry at 0.5, while d = 0.5 already matches
    // the first pair and gives the entry at 0.
    for (size_t i = 0; i + 1 < weightEntries.size(); ++i) {
        if (weightEntries[i].difficulty <= d && d <= weightEntries[i + 1].difficulty) return weightEntries[i];
    }
    return weightEntries[0];
}

std::shared_ptr<LevelData> SegmentDatabase::ReadSegment(const Segment& s) {
    auto it = cache.find(s.name);
    if (it == cache.end()) {
        Logger::Log("Loading " + s.name);
        std::shared_ptr<LevelData> loaded = s.name.empty() ? nullptr : LevelData::CreateFromSave(s.name);
        if (!loaded) Logger::LogError(kPrefix + "the segment \"" + s.name + "\" cannot be read");
        // A failed read is stored as null too, so the level is neither loaded nor logged again on
        // later calls.
        it = cache.emplace(s.name, std::move(loaded)).first;
    }
    const std::shared_ptr<LevelData>& cached = it->second;
    if (!cached) return nullptr;
    // Callers get their own LevelData and tile matrix instead of the cached objects. Fields not
    // copied here keep their defaults.
    auto copy = std::make_shared<LevelData>();
    copy->tiles = cached->tiles ? std::make_shared<SparseMatrixTileData>(*cached->tiles)
                                : std::make_shared<SparseMatrixTileData>();
    copy->tiles->RecalculateBoundsOnDelete();
    copy->splinesForLayer = cached->splinesForLayer;
    copy->environmentName = cached->environmentName;
    return copy;
}

void SegmentDatabase::ReduceCoins(LevelData& currentData, int32_t coins,
                                  const std::function<void(const Position&)>& refreshCell) {
    const std::list<TileDataPtr> listed = currentData.ListPickups(PickupType::Coin);
    // The shuffle needs indexed access, which the list does not offer.
    std::vector<TileDataPtr> tiles(listed.begin(), listed.end());
    Logger::Log("Reducing " + std::to_string(tiles.size()) + " coins to " + std::to_string(coins));
    // Compared as 64-bit signed values so that a negative `coins` is not turned into a huge
    // unsigned one. Returning here uses no draws.
    if (static_cast<int64_t>(coins) >= static_cast<int64_t>(tiles.size())) return;
    if (!random) InitWithSeed(seed, nullptr);
    ListShuffler::Shuffle(tiles, *random);
    // A negative target counts as 0: with 10 coins, a target of 4 removes 6 and a target of -1
    // removes all 10.
    const size_t remove = tiles.size() - static_cast<size_t>(std::max<int32_t>(coins, 0));
    for (size_t i = 0; i < remove; ++i) {
        tiles[i]->pickupData.type = PickupType::Empty;
        // Called after the coin is gone, so a refresh that reads the cell finds the new state.
        if (refreshCell) refreshCell(tiles[i]->position);
    }
}

}  // namespace tilehop
