#pragma once
// The comments of the end-of-run screens: families of localisation keys ("key" + 1 .. count),
// one picked at random, upper-cased, with each placeholder tag replaced by a random number.
//
// Instance(): the cached database, else the first one in the loaded scenes (used as found),
// else the template "SatiricCommentDatabase" instantiated and initialised.
// Tags are regular expressions; they are compiled once, on the first comment. A tag that does
// not compile is logged once and skipped.
#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "platform/random/SeededRandom.h"

namespace tilehop {

class SatiricCommentDatabase : public engine::Component {
    ENGINE_COMPONENT(SatiricCommentDatabase)
  public:
    static constexpr const char* kResource = "SatiricCommentDatabase";

    // A family of keys: key + 1 to key + count.
    struct Entry {
        std::string key;
        int32_t count = 0;
        void Reflect(engine::FieldVisitor& v) {
            v.Field("key", key);
            v.Field("count", count);
        }
    };
    // A placeholder (a regular expression) replaced by a random integer in [min, max).
    struct Rng {
        std::string tag;
        int32_t min = 0;
        int32_t max = 0;
        void Reflect(engine::FieldVisitor& v) {
            v.Field("tag", tag);
            v.Field("min", min);
            v.Field("max", max);
        }
    };

    Entry normalStageFinished;
    Entry dailyStageFinished;
    Entry diedOnNormalStage;
    Entry diedOnDailyStage;
    Entry continueFromCheckpoint;
    std::vector<Rng> randomTags;
    std::vector<Entry> dailyStageFinishedPossibleEntryList;
    std::vector<Entry> diedOnDailyStagePossibleEntryList;

    static SatiricCommentDatabase* Instance();

    // Fills the daily lists: the daily family first, then the normal one.
    void Init();
    std::string GetNormalStageComment(bool isFinished);
    std::string GetDailyStageComment(bool isFinished);
    std::string GetContinueFromCheckpointComment();
    // Replaces every match of `tag` with one random integer in [min, max) (min when max <= min).
    std::string ReplaceTagInString(const std::string& text, const std::string& tag, int32_t min, int32_t max);
    // The random draws of the comments (tests fix the seed).
    void SeedRandom(int32_t seed) { random = std::make_unique<platform::SeededRandom>(seed); }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::string FromEntry(const Entry& entry);
    std::string ReplaceTags(std::string text);
    platform::SeededRandom& Random();

    std::unique_ptr<platform::SeededRandom> random;
    // The compiled tags, in the order of randomTags; none for a tag that did not compile.
    std::vector<std::optional<std::regex>> compiledTags;
    bool tagsCompiled = false;
    static inline engine::Handle<SatiricCommentDatabase> instance;
};

}  // namespace tilehop
