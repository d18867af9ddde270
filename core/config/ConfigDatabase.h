#pragma once
// The game's balance and geometry values: the tap window, the tile geometry, daily-challenge
// sizes, rewards and unlock thresholds, ad rewards and the trial-character chance. The
// values are data of the scene or template object that carries the component; the member
// initialisers are the defaults until such data sets them.
//
// Instance: the cached instance while it lives; else the first ConfigDatabase active in a
// loaded scene (then cached); else, so that a scene built without one still has its values,
// one instantiated from the template kTemplateResource (logged). Null only when that fails.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class ConfigDatabase : public engine::Component {
    ENGINE_COMPONENT(ConfigDatabase)

  public:
    static constexpr const char* kTemplateResource = "Databases/Config Database";

    enum class AdRewardType : int32_t {
        COINS = 0,
        DIAMOND = 1,
    };

    struct LevelConfig {
        float tileWidth = 1.0f;
        float tileHeight = 1.0f;
        float smallHeight = 0.45f;
        float correctedHeight = 0.2f;
        void Reflect(engine::FieldVisitor& v);
    };

    struct SlotmachineConfig {
        int32_t characterCost = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    struct CheckpointConfig {
        int32_t defaultCost = 0;
        std::vector<int32_t> checkpointCosts;
        void Reflect(engine::FieldVisitor& v);
    };

    // Coins laid on a daily track, per difficulty.
    struct DailyCoinsConfig {
        int32_t easyCoins = 0;
        int32_t mediumCoins = 0;
        int32_t hardCoins = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    // Length of a daily track in tiles, per difficulty.
    struct DailyDifficultyTileConfig {
        int32_t easyTiles = 0;
        int32_t mediumTiles = 0;
        int32_t hardTiles = 0;
        void Reflect(engine::FieldVisitor& v);
    };

    // Completed days of one difficulty that unlock the next one.
    struct DailyNumberOfCompletionNeededToUnlockNextDifficulty {
        int32_t noOfEasy = 0;    // Easy days that unlock Medium
        int32_t noOfMedium = 0;  // Medium days that unlock Hard
        void Reflect(engine::FieldVisitor& v);
    };

    struct AdConfig {
        int32_t coinsReward = 0;      // coins for one rewarded video
        int32_t trialRoleChance = 0;  // percent chance that Play offers a trial character
        void Reflect(engine::FieldVisitor& v);
    };

    // Ad reward records (no field holds them yet); a rare reward has the same fields.
    struct AdReward {
        int32_t chance = 0;
        AdRewardType type = AdRewardType::COINS;
        int32_t reward = 0;
        void Reflect(engine::FieldVisitor& v);
    };
    using RareAdReward = AdReward;

    // Half-width of the tap window on either side of a beat, as a fraction of the beat
    // length; a tap counts when its distance to the beat is strictly less.
    float jumpTreshold = 0.33f;
    LevelConfig levelConfig;
    SlotmachineConfig slotmachineConfig;
    CheckpointConfig checkpointConfig;
    DailyCoinsConfig dailyCoinsConfig;
    DailyDifficultyTileConfig dailyDifficultyTileConfig;
    DailyNumberOfCompletionNeededToUnlockNextDifficulty dailyNumberOfCompletionNeededToUnlockNextDifficulty;
    AdConfig adConfig;

    static ConfigDatabase* Instance();
    // The instance in use (null when none or destroyed); does not look for one.
    static ConfigDatabase* CurrentInstance() { return instance.Get(); }

    // checkpointCosts[value] when value indexes the array, else defaultCost.
    int32_t GetCheckpointCostForValue(int32_t value) const;

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    // The newest created configuration replaces the one in use.
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<ConfigDatabase> instance;
};

ENGINE_ENUM_NAMES(ConfigDatabase::AdRewardType, {"COINS", 0}, {"DIAMOND", 1})

}  // namespace tilehop
