/*
 * Checks how configuration values are looked up, copied from a template and reached through the
 * shared instance. Cost lookups work on a plain object, while the other tests need a world,
 * because the instance is found among its components. Instance() returns the newest component,
 * searches again once that one is destroyed, and falls back to a template when the scenes hold
 * none. CurrentInstance() reports what is held now without searching, so the order in which a test
 * calls the two matters.
 */
#include "core/config/ConfigDatabase.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

namespace {

TEST(ConfigDatabaseTest, CheckpointCostIsTheEntryForTheValueElseTheDefault) {
    ConfigDatabase config;
    config.checkpointConfig.defaultCost = 9;
    config.checkpointConfig.checkpointCosts = {5, 10, 20};
    // The value is an index into the cost list. 0 gives 5 and 2 gives 20, while -1, 3 (one past
    // the end) and 1000 lie outside the three entries and give the default 9.
    const std::pair<int, int> cases[] = {{-1, 9}, {0, 5}, {2, 20}, {3, 9}, {1000, 9}};
    for (const auto& [value, cost] : cases) EXPECT_EQ(config.GetCheckpointCostForValue(value), cost) << value;
    config.checkpointConfig.checkpointCosts.clear();
    // With an empty list even index 0 is out of range.
    EXPECT_EQ(config.GetCheckpointCostForValue(0), 9);
}

// Each integer field gets a number of its own, so a field that is skipped, or swapped with its
// neighbour, shows up as a wrong value. A new configuration field should be added to both halves
// of this test.
TEST(ConfigDatabaseTest, InstantiatingATemplateCopiesEveryValue) {
    engine::World world;
    engine::GameObject* source = world.CreateTemplateObject("Config Database");
    auto* c = source->AddComponent<ConfigDatabase>();
    c->jumpTreshold = 0.25f;
    // Filled by position: width, height, small height, corrected height. Reordering the members of
    // the struct would move these values and fail the named checks below.
    c->levelConfig = {2.0f, 3.0f, 0.5f, 0.1f};
    c->slotmachineConfig.characterCost = 11;
    c->checkpointConfig.defaultCost = 12;
    c->checkpointConfig.checkpointCosts = {1, 2, 3};
    c->dailyCoinsConfig = {13, 14, 15};
    c->dailyDifficultyTileConfig = {16, 17, 18};
    c->dailyNumberOfCompletionNeededToUnlockNextDifficulty = {19, 20};
    c->adConfig = {21, 22};

    engine::GameObject* copy = world.Instantiate(*source);
    const ConfigDatabase* d = copy->GetComponent<ConfigDatabase>();
    ASSERT_NE(d, nullptr);
    EXPECT_FLOAT_EQ(d->jumpTreshold, 0.25f);
    EXPECT_FLOAT_EQ(d->levelConfig.tileWidth, 2.0f);
    EXPECT_FLOAT_EQ(d->levelConfig.tileHeight, 3.0f);
    EXPECT_FLOAT_EQ(d->levelConfig.smallHeight, 0.5f);
    EXPECT_FLOAT_EQ(d->levelConfig.correctedHeight, 0.1f);
    EXPECT_EQ(d->slotmachineConfig.characterCost, 11);
    EXPECT_EQ(d->checkpointConfig.defaultCost, 12);
    EXPECT_EQ(d->checkpointConfig.checkpointCosts, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(d->dailyCoinsConfig.easyCoins, 13);
    EXPECT_EQ(d->dailyCoinsConfig.mediumCoins, 14);
    EXPECT_EQ(d->dailyCoinsConfig.hardCoins, 15);
    EXPECT_EQ(d->dailyDifficultyTileConfig.easyTiles, 16);
    EXPECT_EQ(d->dailyDifficultyTileConfig.mediumTiles, 17);
    EXPECT_EQ(d->dailyDifficultyTileConfig.hardTiles, 18);
    EXPECT_EQ(d->dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfEasy, 19);
    EXPECT_EQ(d->dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfMedium, 20);
    EXPECT_EQ(d->adConfig.coinsReward, 21);
    EXPECT_EQ(d->adConfig.trialRoleChance, 22);
    // The copy in the scene is the one in use; the template never is.
    EXPECT_EQ(ConfigDatabase::Instance(), d);
}

TEST(ConfigDatabaseTest, InstanceIsTheNewestCreatedAndIsLookedUpAgainWhenDestroyed) {
    engine::World world;
    // Create names no world, so the world above has to exist first for the object to have a place
    // to go.
    auto* first = engine::GameObject::Create("First")->AddComponent<ConfigDatabase>();
    EXPECT_EQ(ConfigDatabase::Instance(), first);
    auto* second = engine::GameObject::Create("Second")->AddComponent<ConfigDatabase>();
    EXPECT_EQ(ConfigDatabase::Instance(), second);
    world.DestroyImmediate(second->gameObject());
    // Must be checked before Instance() is called again, because that call searches the scenes and
    // finds the first component.
    EXPECT_EQ(ConfigDatabase::CurrentInstance(), nullptr);
    EXPECT_EQ(ConfigDatabase::Instance(), first);
}

// An empty world still yields a usable configuration, and getting it from the template logs no
// error about ConfigDatabase.
TEST(ConfigDatabaseTest, WithoutOneInTheScenesTheTemplateGivesTheDefaults) {
    engine::LogCapture log;
    engine::World world;
    ConfigDatabase* config = ConfigDatabase::Instance();
    ASSERT_NE(config, nullptr);
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "ConfigDatabase"));
    // A plain object that supplies the values to compare with. The last check below also shows
    // that creating it did not displace the instance, and that a repeated call returns the same
    // component.
    const ConfigDatabase defaults;
    EXPECT_FLOAT_EQ(config->jumpTreshold, defaults.jumpTreshold);
    EXPECT_FLOAT_EQ(config->levelConfig.smallHeight, defaults.levelConfig.smallHeight);
    EXPECT_FLOAT_EQ(config->levelConfig.correctedHeight, defaults.levelConfig.correctedHeight);
    EXPECT_EQ(ConfigDatabase::Instance(), config);
}

}  // namespace

}  // namespace tilehop
