/*
 * Each public getter chooses an Entry, FromEntry draws one of its numbered keys and gets the
 * localised text, and ReplaceTags puts in the numbers. All draws come from the one generator
 * behind Random(), so with a fixed seed the result depends on the order of the calls. The daily
 * getter also needs the two lists that Init fills; the other getters read their entries directly.
 */
#include "meta/results/SatiricCommentDatabase.h"

#include <chrono>

#include "core/gui/GuiText.h"
#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop {

void SatiricCommentDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("normalStageFinished", normalStageFinished);
    v.Field("dailyStageFinished", dailyStageFinished);
    v.Field("diedOnNormalStage", diedOnNormalStage);
    v.Field("diedOnDailyStage", diedOnDailyStage);
    v.Field("continueFromCheckpoint", continueFromCheckpoint);
    v.Field("randomTags", randomTags);
    v.Field("dailyStageFinishedPossibleEntryList", dailyStageFinishedPossibleEntryList);
    v.Field("diedOnDailyStagePossibleEntryList", diedOnDailyStagePossibleEntryList);
}

void SatiricCommentDatabase::Awake() {
    if (!instance) instance = engine::Handle<SatiricCommentDatabase>(this);
}

// Only the registered database clears the slot, so destroying a second one does not unhook the one
// in use.
void SatiricCommentDatabase::OnDestroy() {
    if (instance.Get() == this) instance = {};
}

SatiricCommentDatabase* SatiricCommentDatabase::Instance() {
    if (SatiricCommentDatabase* cached = instance.Get()) return cached;
    if (auto* found = engine::World::Current().FindObjectOfType<SatiricCommentDatabase>()) {
        instance = engine::Handle<SatiricCommentDatabase>(found);
        return found;
    }
    engine::GameObject* made = engine::Templates::Instantiate(kResource);
    SatiricCommentDatabase* database = made != nullptr ? made->GetComponent<SatiricCommentDatabase>() : nullptr;
    // Nothing is cached here and the made object is destroyed, so the next call tries the template
    // again.
    if (database == nullptr) {
        Logger::LogError(std::string("SatiricCommentDatabase: the resource \"") + kResource + "\" has no database");
        if (made != nullptr) engine::Destroy(made);
        return nullptr;
    }
    instance = engine::Handle<SatiricCommentDatabase>(database);
    database->Init();
    return database;
}

void SatiricCommentDatabase::Init() {
    dailyStageFinishedPossibleEntryList = {dailyStageFinished, normalStageFinished};
    diedOnDailyStagePossibleEntryList = {diedOnDailyStage, diedOnNormalStage};
}

// Seeds itself from the clock on first use, unless SeedRandom has already set a generator.
platform::SeededRandom& SatiricCommentDatabase::Random() {
    if (!random) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        random = std::make_unique<platform::SeededRandom>(static_cast<int32_t>(now));
    }
    return *random;
}

std::string SatiricCommentDatabase::GetNormalStageComment(bool isFinished) {
    return FromEntry(isFinished ? normalStageFinished : diedOnNormalStage);
}

std::string SatiricCommentDatabase::GetDailyStageComment(bool isFinished) {
    const std::vector<Entry>& list =
        isFinished ? dailyStageFinishedPossibleEntryList : diedOnDailyStagePossibleEntryList;
    // Gives 0 or 1, as the upper bound is exclusive. The draw comes before the size check, so it
    // is used up even when the list is empty.
    const int32_t pick = Random().Next(0, 2);
    if (pick >= static_cast<int32_t>(list.size())) {
        // A database placed in a scene is used as found; its daily lists may be empty.
        Logger::LogWarning("SatiricCommentDatabase: the daily comment list is not filled");
        return {};
    }
    return FromEntry(list[static_cast<size_t>(pick)]);
}

std::string SatiricCommentDatabase::GetContinueFromCheckpointComment() { return FromEntry(continueFromCheckpoint); }

std::string SatiricCommentDatabase::FromEntry(const Entry& entry) {
    // With a count of 3 this is Next(1, 4), so 1, 2 or 3, to match keys numbered from 1.
    const int32_t i = Random().Next(1, entry.count + 1);
    return ReplaceTags(GuiText::UpperLocalized(entry.key + std::to_string(i)));
}

std::string SatiricCommentDatabase::ReplaceTags(std::string text) {
    if (!tagsCompiled) {
        tagsCompiled = true;
        compiledTags.clear();
        for (const Rng& rng : randomTags) {
            try {
                compiledTags.emplace_back(std::regex(rng.tag));
            } catch (const std::regex_error&) {
                Logger::LogError("SatiricCommentDatabase: the tag \"" + rng.tag + "\" is not a valid pattern; skipped");
                // The empty slot keeps compiledTags in step with randomTags, which the loop below
                // pairs by index.
                compiledTags.emplace_back(std::nullopt);
            }
        }
    }
    for (size_t i = 0; i < randomTags.size() && i < compiledTags.size(); ++i) {
        if (!compiledTags[i]) continue;
        const Rng& rng = randomTags[i];
        // One draw per tag, so all its matches get the same number; it is drawn even when nothing
        // matches. A later tag also sees the digits put in by an earlier one.
        text = std::regex_replace(text, *compiledTags[i], std::to_string(Random().Next(rng.min, rng.max)));
    }
    return text;
}

std::string SatiricCommentDatabase::ReplaceTagInString(const std::string& text, const std::string& tag, int32_t min,
                                                       int32_t max) {
    try {
        // Compiled on each call, and before the draw, so a bad pattern does not advance the random
        // sequence.
        const std::regex pattern(tag);
        return std::regex_replace(text, pattern, std::to_string(Random().Next(min, max)));
    } catch (const std::regex_error&) {
        Logger::LogError("SatiricCommentDatabase: the tag \"" + tag + "\" is not a valid pattern; skipped");
        return text;
    }
}

}  // namespace tilehop
