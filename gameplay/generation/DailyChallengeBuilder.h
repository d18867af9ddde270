#pragma once
// The older daily builder: builds a daily track as one level out of named sections (the
// level resources of SectionDatabase), behind a warm-up of five tiles and before an end of five.
// The game joins its daily tracks with EndlessController instead; scene data may still carry
// this component.
//
// Build: a seeded generator from the day's seed; the warm-up; while the track is shorter than
// numberOfTiles, a section list by the daily weight set's EASY, MEDIUM and HARD weights
// (one draw), a section of it (one draw), appended; the end; then surplus coins removed
// (L - 1 draws for L coins when some must go).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/run/DailyChallengeData.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

class DailyChallengeBuilder : public engine::Component {
    ENGINE_COMPONENT(DailyChallengeBuilder)

  public:
    struct GeneratedSection {
        int32_t fromIndex = 0;
        int32_t toIndex = 0;
        std::string name;
        GeneratedSection() = default;
        GeneratedSection(int32_t fromIndex_, int32_t toIndex_, std::string name_)
            : fromIndex(fromIndex_), toIndex(toIndex_), name(std::move(name_)) {}
        bool operator==(const GeneratedSection&) const = default;
    };

    std::vector<GeneratedSection> generatedSections;

    // The component made last; else the first one in the loaded scenes (kept). Null when none.
    static DailyChallengeBuilder* Instance();

    std::shared_ptr<LevelData> Build(const DailyChallengeData& data);
    // lenght columns of Empty (height 0) and Basic (height 1) cells, Start at (0, 1, 0).
    static std::shared_ptr<LevelData> CreateWarmup(int32_t lenght);
    // The same columns, End at (lenght - 1, 1, 0).
    static std::shared_ptr<LevelData> CreateEnd(int32_t lenght);
    // A uniform draw from the names; "" (logged) for an empty list.
    std::string GetRandomSection(const std::vector<std::string>& array);
    // A new level on layer 0: current's columns, then appendum's from its second column on.
    // Without withEnd an End cell becomes Basic.
    static std::shared_ptr<LevelData> AppendLevelData(LevelData& current, LevelData& appendum, bool withEnd);
    // Takes coins off until `coins` remain (seeded shuffle of the coin cells, storage order).
    void ReduceCoins(LevelData& currentData, int32_t coins);
    // The easy, medium or hard sections by one draw against the three weights.
    std::vector<std::string> GetNextDifficultySections(float easyWeight, float mediumWeight, float hardWeight);

    // The generator of the last Build (tests seed their own with SetRandom).
    platform::SeededRandom* Random() const { return random.get(); }
    void SetRandom(std::shared_ptr<platform::SeededRandom> r) { random = std::move(r); }

  protected:
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance.Get() == this) instance = nullptr;
    }

  private:
    static std::shared_ptr<LevelData> Rows(int32_t lenght);

    std::shared_ptr<platform::SeededRandom> random;
    static inline engine::Handle<DailyChallengeBuilder> instance;
};

}  // namespace tilehop
