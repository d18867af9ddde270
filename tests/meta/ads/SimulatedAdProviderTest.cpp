// The simulated ads as a person sees them, headless: the video overlay's countdown, its
// reward at the end and none on Close, the banner strip in its rectangle and the
// interstitial closing by itself.
#include "meta/ads/SimulatedAdProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/AdvertManager.h"
#include "meta/ads/ChuShiHua.h"

namespace tilehop {

namespace {

// Plays the simulated ads in quarter-second frames and looks at the objects they put on screen.
// The fixture picks the simulated provider through the ad settings, requests go through the ad
// facade, and the provider's overlays, buttons and countdown text are then read or pressed
// directly. Overlays are hidden, not destroyed, when an ad ends, so the tests check whether they
// are active. The last test stands apart and checks only how the ad settings choose a provider.
class SimulatedAdProviderTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        // Chosen before the ad objects are first asked for here. The base TearDown resets the
        // settings, so the choice does not reach other tests.
        AdSettings::SetCommandLineChoice(AdProviderChoice::Simulated);
        ads = AdvertManager::Instance();
        // The cast gives null for any other kind of provider, so the assertion below also proves
        // that the choice was followed.
        provider = dynamic_cast<SimulatedAdProvider*>(&ChuShiHua::Instance()->Provider());
        ASSERT_NE(provider, nullptr) << "the command line's choice";
    }
    void RequestVideo() {
        ads->onRewardVideoResult = [this](bool result) { results.push_back(result); };
        ads->ShowRewardVideo();
    }
    AdvertManager* ads = nullptr;
    SimulatedAdProvider* provider = nullptr;
    std::vector<bool> results;
};

TEST_F(SimulatedAdProviderTest, TheVideoCountsDownAndRewardsAtItsEnd) {
    RequestVideo();
    run.Step();
    EXPECT_EQ(provider->VideoOverlay(), nullptr) << "still loading";
    run.RunFrames(2);  // 0.5 s: loaded (0.3 s) and shown
    ASSERT_NE(provider->VideoOverlay(), nullptr);
    EXPECT_TRUE(provider->VideoOverlay()->ActiveSelf());
    EXPECT_EQ(provider->VideoOverlay()->Name(), "Rewarded video (simulated)");
    std::vector<std::string> seen;
    // The bound of 22 frames, 5.5 s, lets the 5 s countdown finish but ends the loop if the
    // overlay never closes.
    for (int i = 0; i < 22 && provider->VideoOverlay()->ActiveSelf(); ++i) {
        // Each number stays for several frames, so only changes are kept; otherwise the list would
        // repeat every number.
        if (seen.empty() || seen.back() != provider->VideoCountdownText())
            seen.push_back(provider->VideoCountdownText());
        run.Step();
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(provider->VideoOverlay()->ActiveSelf());
    EXPECT_TRUE(results.empty()) << "the reward follows a second later";
    // Five frames, one more than the second by which the facade delays the reward.
    run.RunSeconds(1.25);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(SimulatedAdProviderTest, CloseBeforeTheEndGivesNothing) {
    RequestVideo();
    // The video is up and its countdown is running, but far from its end.
    run.RunSeconds(1.5);
    ASSERT_NE(provider->VideoCloseButton(), nullptr);
    provider->VideoCloseButton()->Press();
    // Longer than the rest of the countdown and the reward delay together, so a reward that Close
    // failed to stop would show up here.
    run.RunSeconds(8.0);
    EXPECT_FALSE(provider->VideoOverlay()->ActiveSelf());
    EXPECT_TRUE(results.empty());
    EXPECT_FALSE(ads->RewardPending());
}

TEST_F(SimulatedAdProviderTest, BannerStripAndInterstitial) {
    engine::Screen::SetSize(1080, 1920);
    ads->BannerAd();
    run.RunSeconds(0.5);
    ASSERT_NE(provider->BannerStrip(), nullptr);
    EXPECT_TRUE(provider->BannerStrip()->ActiveSelf());
    EXPECT_EQ(provider->BannerStrip()->Name(), "Advertisement (simulated)");
    engine::RectTransform* strip =
        engine::RectTransform::Find(provider->BannerStrip()->transform()->Find("Strip")->gameObject());
    ASSERT_NE(strip, nullptr);
    // The same 1080 by 100 strip that the banner request works out for this screen size, so
    // SetSize has to come before BannerAd.
    EXPECT_EQ(strip->Size(), (engine::Vector2{1080, 100}));
    EXPECT_EQ(strip->AnchoredPosition(), (engine::Vector2{0, 0})) << "along the bottom edge";
    provider->BannerCloseButton()->Press();
    run.Step();
    EXPECT_FALSE(provider->BannerStrip()->ActiveSelf()) << "the cross removes it";

    ads->PlaqueAd();
    run.RunSeconds(0.5);
    ASSERT_NE(provider->InterstitialOverlay(), nullptr);
    EXPECT_TRUE(provider->InterstitialOverlay()->ActiveSelf());
    // This is 3 s after the request, but loading took the first part of it, so the ad has not yet
    // had its 3 s on screen. The next half second completes them.
    run.RunSeconds(2.5);
    EXPECT_TRUE(provider->InterstitialOverlay()->ActiveSelf());
    run.RunSeconds(0.5);
    EXPECT_FALSE(provider->InterstitialOverlay()->ActiveSelf()) << "closed after 3 s";
}

// Climbs the order of precedence one step at a time and then back down. Without the fixture it
// must set up and reset the folder, preferences and settings itself.
TEST(AdSettings, CommandLineBeatsThePreferenceWhichBeatsTheDefault) {
    testutil::TempDir folder;
    engine::Application::SetPersistentDataPath(folder.Path());
    engine::Preferences::Reset();
    AdSettings::ResetForTests();
    EXPECT_EQ(AdSettings::Current(), AdProviderChoice::Instant);
    AdSettings::SetDefault(AdProviderChoice::Simulated);
    EXPECT_EQ(AdSettings::Current(), AdProviderChoice::Simulated);
    engine::Preferences::SetString(AdSettings::kPreferenceKey, "off");
    EXPECT_EQ(AdSettings::Current(), AdProviderChoice::Off);
    AdSettings::SetCommandLineChoice(AdProviderChoice::Instant);
    EXPECT_EQ(AdSettings::Current(), AdProviderChoice::Instant);
    // Withdraws the command line's choice, so the preference counts again.
    AdSettings::SetCommandLineChoice(std::nullopt);
    engine::Preferences::SetString(AdSettings::kPreferenceKey, "nonsense");
    // An unknown name is treated as no preference. The result is the default set above, Simulated,
    // and not the initial Instant.
    EXPECT_EQ(AdSettings::Current(), AdProviderChoice::Simulated);
    // Undoes the static state before `folder` goes out of scope, so that later tests inherit
    // neither its path nor these choices.
    AdSettings::ResetForTests();
    engine::Preferences::Reset();
    engine::Application::ResetPathsForTests();
}

}  // namespace

}  // namespace tilehop
