// The records carried in the payload.
#include <gtest/gtest.h>

#include <string>

#include "core/boot/PayloadKeys.h"
#include "core/model/DailyChallengeDifficulty.h"
#include "core/model/LevelEditorTestData.h"
#include "gameplay/level/StageData.h"
#include "gameplay/run/DailyChallengeData.h"
#include "gameplay/run/EndlessData.h"
#include "gameplay/run/TutorialData.h"
#include "platform/time/DateTime.h"

namespace tilehop {

// The seed counts whole days with 1 January of year 1 as day 0. 2019 full years give 2019 * 365 +
// 489 leap days = 737424 for 1 January 2020.
TEST(SceneLoaderPayload, DailySeedIsTheDayNumberAndNamesTheTrack) {
    const struct {
        platform::DateTime now;
        DailyChallengeDifficulty difficulty;
        int32_t seed;
        const char* name;
    } cases[] = {
        {platform::DateTime(2020, 1, 1, 0, 0, 0, platform::DateTimeKind::Local), DailyChallengeDifficulty::Easy, 737424,
         "daily_easy_737424"},
        {platform::DateTime(2020, 1, 1, 23, 59, 59, platform::DateTimeKind::Local), DailyChallengeDifficulty::Medium,
         737424, "daily_medium_737424"},
        {platform::DateTime(2020, 1, 2, 0, 0, 0, platform::DateTimeKind::Local), DailyChallengeDifficulty::Hard, 737425,
         "daily_hard_737425"},
    };
    for (const auto& c : cases) {
        DailyChallengeData data(c.now, nullptr, 12, 300, c.difficulty);
        EXPECT_EQ(data.seed, c.seed);
        // The name joins the difficulty in lower case and the seed, so two difficulties on one day
        // get different names.
        EXPECT_EQ(data.GetDailyName(), c.name);
        EXPECT_EQ(data.GetDifficulty(), c.difficulty);
        EXPECT_EQ(data.numberOfCoins, 12);
        EXPECT_EQ(data.numberOfTiles, 300);
    }
}

TEST(SceneLoaderPayload, RecordDefaults) {
    EXPECT_EQ(TutorialData().sectionNumber, 0);
    EXPECT_EQ(TutorialData("Tutorial 1").levelResource, "Tutorial 1");
    EXPECT_EQ(EndlessData().testSegment, "");
    // The pack number comes before the level number. Different values are used so that swapped
    // arguments would be noticed.
    const StageData stage("Level 3", 2, 4);
    EXPECT_EQ(stage.levelPackNumber, 2);
    EXPECT_EQ(stage.levelNumber, 4);

    // Giving only name and theme must leave all three flags off.
    const LevelEditorTestData test("My Level", ThemeId::Jungle);
    EXPECT_EQ(test.levelName, "My Level");
    EXPECT_EQ(test.themeId, ThemeId::Jungle);
    EXPECT_FALSE(test.overrideStartPosition);
    EXPECT_FALSE(test.endless);
    EXPECT_FALSE(test.isGameData);
    EXPECT_EQ(DailyChallengeData().GetDifficulty(), DailyChallengeDifficulty::Unselected);
}

}  // namespace tilehop
