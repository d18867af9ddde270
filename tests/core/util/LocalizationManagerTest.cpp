/*
 * Checks that LocalizationManager serves texts from the shared platform localisation. Ensure
 * creates the manager in a world, ILocalization::Find then returns it, and
 * StringExtensions::Localize gives texts in the current language. Each test therefore calls Ensure
 * before it looks anything up.
 */
#include "core/util/LocalizationManager.h"

#include <gtest/gtest.h>

#include "core/util/ILocalization.h"
#include "core/util/StringExtensions.h"
#include "engine/scene/World.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

// The shared localisation is process-wide: every case starts and ends in the default language.
class LocalizationManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(platform::Localization::Shared().SetLanguage("zh-CHS")); }
    void TearDown() override { platform::Localization::Shared().SetLanguage("zh-CHS"); }
    engine::World world;
};

// The language is switched after the manager exists, and the same manager must report the new code
// and text without being told.
TEST_F(LocalizationManagerTest, TextsFollowTheSharedLanguage) {
    LocalizationManager* manager = LocalizationManager::Ensure(world);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(LocalizationManager::Ensure(world), manager);  // one instance
    EXPECT_EQ(ILocalization::Find(), manager);

    EXPECT_EQ(manager->CurrentLanguageCode(), "zh-CHS");
    EXPECT_EQ(StringExtensions::Localize("Loading.Loading"), "加载中...");
    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("en"));
    EXPECT_EQ(manager->CurrentLanguageCode(), "en");
    EXPECT_EQ(StringExtensions::Localize("Loading.Loading"), "Loading...");
    // An unknown key is its own text.
    EXPECT_EQ(StringExtensions::Localize("No.Such.Key"), "No.Such.Key");
}

TEST_F(LocalizationManagerTest, UpperCaseThroughTheService) {
    LocalizationManager::Ensure(world);
    const ILocalization* service = ILocalization::Find();
    ASSERT_NE(service, nullptr);
    // The bytes are UTF-8 for ä, é and a Chinese character. The two letters get their capitals;
    // the character has no case and must come through unchanged.
    const std::optional<std::string> upper = service->UpperCase("loading \xC3\xA4\xC3\xA9 \xE5\x8A\xA0");
    ASSERT_TRUE(upper.has_value());
    EXPECT_EQ(*upper, "LOADING \xC3\x84\xC3\x89 \xE5\x8A\xA0");
}

TEST_F(LocalizationManagerTest, SurvivesSceneLoads) {
    LocalizationManager* manager = LocalizationManager::Ensure(world);
    world.Scenes().Register(0, "Empty", [](engine::World& w) { w.CreateGameObject("Scene Object"); });
    // LoadScene only requests the load and ApplyPendingSceneLoad carries it out. The second round
    // replaces a scene that was itself loaded this way, and the manager must outlive that too.
    world.LoadScene("Empty");
    world.ApplyPendingSceneLoad();
    world.LoadScene("Empty");
    world.ApplyPendingSceneLoad();
    EXPECT_EQ(ILocalization::Find(), manager);
}

}  // namespace

}  // namespace tilehop
