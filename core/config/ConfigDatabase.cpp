/*
 * Names the configuration's fields for the data visitor and keeps one live configuration reachable
 * through a static handle. Awake fills the handle and OnDestroy empties it; Instance returns it
 * while it is valid, and otherwise searches the scenes before it builds a copy from the template.
 * Failures are not remembered, so the next call to Instance tries the whole chain again.
 */
#include "core/config/ConfigDatabase.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop {

void ConfigDatabase::LevelConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("tileWidth", tileWidth);
    v.Field("tileHeight", tileHeight);
    v.Field("smallHeight", smallHeight);
    v.Field("correctedHeight", correctedHeight);
}

void ConfigDatabase::SlotmachineConfig::Reflect(engine::FieldVisitor& v) { v.Field("characterCost", characterCost); }

void ConfigDatabase::CheckpointConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("defaultCost", defaultCost);
    v.Field("checkpointCosts", checkpointCosts);
}

void ConfigDatabase::DailyCoinsConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("easyCoins", easyCoins);
    v.Field("mediumCoins", mediumCoins);
    v.Field("hardCoins", hardCoins);
}

void ConfigDatabase::DailyDifficultyTileConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("easyTiles", easyTiles);
    v.Field("mediumTiles", mediumTiles);
    v.Field("hardTiles", hardTiles);
}

void ConfigDatabase::DailyNumberOfCompletionNeededToUnlockNextDifficulty::Reflect(engine::FieldVisitor& v) {
    v.Field("noOfEasy", noOfEasy);
    v.Field("noOfMedium", noOfMedium);
}

void ConfigDatabase::AdConfig::Reflect(engine::FieldVisitor& v) {
    v.Field("coinsReward", coinsReward);
    v.Field("trialRoleChance", trialRoleChance);
}

void ConfigDatabase::AdReward::Reflect(engine::FieldVisitor& v) {
    v.Field("chance", chance);
    v.Field("type", type);
    v.Field("reward", reward);
}

// The quoted names, odd spellings included, are the keys that tie data to fields, so renaming one
// cuts it off from data written under the old name. The nested structs name their own fields in
// their own Reflect.
void ConfigDatabase::Reflect(engine::FieldVisitor& v) {
    v.Field("jumpTreshold", jumpTreshold);
    v.Field("levelConfig", levelConfig);
    v.Field("slotmachineConfig", slotmachineConfig);
    v.Field("checkpointConfig", checkpointConfig);
    v.Field("dailyCoinsConfig", dailyCoinsConfig);
    v.Field("dailyDifficultyTileConfig", dailyDifficultyTileConfig);
    v.Field("dailyNumberOfCompletionNeededToUnlockNextDifficulty", dailyNumberOfCompletionNeededToUnlockNextDifficulty);
    v.Field("adConfig", adConfig);
}

void ConfigDatabase::Awake() { instance = this; }

void ConfigDatabase::OnDestroy() {
    // Only the configuration in use clears the handle: if A awakes, then B, destroying A leaves B
    // in place.
    if (instance.Get() == this) instance.Reset();
}

ConfigDatabase* ConfigDatabase::Instance() {
    if (ConfigDatabase* cached = instance.Get()) return cached;
    // Comes before World::Current, so that a call without a world returns null.
    if (!engine::World::HasCurrent()) return nullptr;
    engine::World& world = engine::World::Current();
    if (ConfigDatabase* found = world.FindObjectOfType<ConfigDatabase>()) {
        instance = found;
        return found;
    }
    engine::GameObject* source = engine::Templates::Load(kTemplateResource);
    if (source == nullptr) {
        Logger::LogError(std::string("ConfigDatabase: no configuration in the loaded scenes and the template \"") +
                         kTemplateResource + "\" cannot be loaded");
        return nullptr;
    }
    Logger::LogWarning(std::string("ConfigDatabase: no configuration in the loaded scenes, using the template \"") +
                       kTemplateResource + "\"");
    engine::GameObject* copy = world.Instantiate(*source);
    ConfigDatabase* made = copy ? copy->GetComponent<ConfigDatabase>() : nullptr;
    // Also covers a failed instantiation, where copy itself is null.
    if (made == nullptr) {
        Logger::LogError(std::string("ConfigDatabase: the template \"") + kTemplateResource +
                         "\" carries no ConfigDatabase");
        // The copy is of no use without the component; left alone, one more would stay in the
        // world after each failed call.
        if (copy) world.Destroy(copy);
        return nullptr;
    }
    // Set here as well, so the cache does not depend on the copy's Awake having run by now.
    instance = made;
    return made;
}

int32_t ConfigDatabase::GetCheckpointCostForValue(int32_t value) const {
    const auto& costs = checkpointConfig.checkpointCosts;
    // With costs {10, 20, 30} and a default of 50, value 1 gives 20, while 3 and -1 give 50. An
    // empty array gives the default for every value.
    if (value >= 0 && static_cast<size_t>(value) < costs.size()) return costs[static_cast<size_t>(value)];
    return checkpointConfig.defaultCost;
}

}  // namespace tilehop
