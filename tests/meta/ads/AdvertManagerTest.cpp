// The ad facade and set-up object over a scripted provider: the reward callback's timing and
// single shot, the failures that give nothing, the banner's request and the launch count.
#include "meta/ads/AdvertManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScriptedAdProvider.h"
#include "core/save/SaveManager.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/ChuShiHua.h"

namespace tilehop {

namespace {

using Outcome = ScriptedAdProvider::Outcome;

// Runs the ad facade against a provider whose answers the test chooses. A request makes the
// provider load, the next tick answers it, the show is answered a tick later, and a reward then
// waits one second of real time before the callback runs. `calls` records what reached the
// provider, `results` and `resultTimes` what came back to the caller. SetUp has to install the
// scripted provider before a test asks for an ad, and time passes only when the test steps the
// world.
class AdvertManagerTest : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        ads = AdvertManager::Instance();
        ASSERT_NE(ads, nullptr);
        ChuShiHua* setup = ChuShiHua::Instance();
        ASSERT_NE(setup, nullptr);
        auto provider = std::make_unique<ScriptedAdProvider>(calls);
        // Kept before the move, because the set-up object then owns the provider and the tests
        // still need to change its outcome.
        scripted = provider.get();
        setup->SetProvider(std::move(provider));
    }
    // Asks for a video whose callback records its results and the real time they came.
    void RequestVideo() {
        // Set anew for each video, since a request takes the callback and leaves the field empty.
        ads->onRewardVideoResult = [this](bool result) {
            results.push_back(result);
            resultTimes.push_back(engine::Time::RealtimeAsDouble());
        };
        ads->ShowRewardVideo();
    }

    AdvertManager* ads = nullptr;
    ScriptedAdProvider* scripted = nullptr;
    ScriptedAdProvider::Log calls;
    std::vector<bool> results;
    std::vector<double> resultTimes;
};

TEST_F(AdvertManagerTest, ARewardCallsBackOnceWithTrueOneSecondOfRealTimeLaterAlsoWhilePaused) {
    // A scale of 0 is the paused game. Both rounds must give the same delay, which shows that it
    // does not follow scaled time.
    for (float scale : {1.0f, 0.0f}) {
        SCOPED_TRACE(scale);
        results.clear();
        resultTimes.clear();
        calls.rewardTimes.clear();
        engine::Time::SetTimeScale(scale);
        RequestVideo();
        EXPECT_FALSE(ads->onRewardVideoResult) << "the request took the callback";
        run.RunSeconds(3.0);
        ASSERT_EQ(calls.rewardTimes.size(), 1u);
        ASSERT_EQ(results, std::vector<bool>{true});
        // Exact equality is fair here: frames last 0.25 s, which binary holds exactly, so the
        // delay is four whole frames.
        EXPECT_DOUBLE_EQ(resultTimes[0] - calls.rewardTimes[0], 1.0);
        EXPECT_FALSE(ads->RewardPending());
    }
    EXPECT_TRUE(calls.initialized) << "the set-up object started the provider";
    EXPECT_FALSE(calls.debugLogging) << "no provider debug logging outside debug mode";
}

TEST_F(AdvertManagerTest, FailuresAndEarlyClosesGiveNothingAndFreeTheNextRequest) {
    for (Outcome outcome : {Outcome::CloseEarly, Outcome::LoadFails, Outcome::PlayFails}) {
        // The provider reads the outcome when it ticks, not when it is asked, so it must stay
        // unchanged until the run below is over.
        scripted->outcome = outcome;
        RequestVideo();
        // Long enough for a reward to arrive, as the good video at the end shows with the same 2
        // s, so an empty list here means none was given.
        run.RunSeconds(2.0);
        EXPECT_TRUE(results.empty()) << static_cast<int>(outcome);
        EXPECT_FALSE(ads->RewardPending()) << static_cast<int>(outcome);
    }
    // A later good video calls its own callback, not an abandoned one.
    scripted->outcome = Outcome::Reward;
    int abandoned = 0;
    ads->onRewardVideoResult = [&](bool) { ++abandoned; };
    ads->onRewardVideoResult = nullptr;
    RequestVideo();
    run.RunSeconds(2.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(abandoned, 0);
}

TEST_F(AdvertManagerTest, TwoRequestsInARowGiveOneRewardAndADestroyedCallerGetsNone) {
    RequestVideo();
    // Made before any frame has passed, while the first is still loading. It is dropped with a log
    // line, not queued.
    RequestVideo();
    run.RunSeconds(3.0);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(calls.loads, 1) << "the second request was ignored";
    EXPECT_TRUE(log.Contains("already under way"));

    // The owner goes away while its reward is on its way.
    engine::GameObject* caller = world.CreateGameObject("Caller");
    bool called = false;
    ads->onRewardVideoResult = [&](bool) { called = true; };
    ads->rewardOwner = caller;
    ads->ShowRewardVideo();
    // Two frames: one answers the load, the other reports the reward. The callback is still a
    // second away, so the owner is destroyed in between.
    run.RunSeconds(0.5);
    ASSERT_EQ(calls.rewardTimes.size(), 2u);
    world.DestroyImmediate(caller);
    run.RunSeconds(2.0);
    EXPECT_FALSE(called);
    EXPECT_FALSE(ads->RewardPending());
}

TEST_F(AdvertManagerTest, BannerAsksForAThirdByAFewPercentAndShowsAStripAlongTheBottom) {
    // On 1080 by 1920 the requested size is about 33% of the width and 9% of the height. The place
    // is separate from it: full width and 100 high, with its top at 1920 - 100 = 1820.
    const ChuShiHua::BannerRequest request = ChuShiHua::BannerRequestFor(1080, 1920);
    EXPECT_EQ(request.width, 356);
    EXPECT_EQ(request.height, 172);
    EXPECT_EQ(request.place, (platform::AdRect{0, 1820, 1080, 100}));

    engine::Screen::SetSize(1080, 1920);
    ads->BannerAd();
    run.Step();
    ads->BannerAd();
    run.Step();
    // Unlike a video, a banner request is not refused while an earlier banner is up.
    ASSERT_EQ(calls.extras.size(), 2u) << "every request loads again";
    EXPECT_EQ(calls.extras[0].at("width"), "356");
    EXPECT_EQ(calls.extras[0].at("height"), "172");
    EXPECT_EQ(calls.bannerPlaces, (std::vector<platform::AdRect>{{0, 1820, 1080, 100}, {0, 1820, 1080, 100}}));
    ChuShiHua::Instance()->OnBannerCloseTapped();
    EXPECT_EQ(calls.bannerRemovals, 1);
}

TEST_F(AdvertManagerTest, InitializeCountsOneLaunchPerRunOfTheProgram) {
    // Hides the fixture's member of the same name, which is still null because this test does not
    // call StartMenuServices.
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    const int32_t before = save->GetWatchAds().totalLaunchCount;
    ads->Initialize();
    ads->Initialize();
    EXPECT_EQ(save->GetWatchAds().totalLaunchCount, before + 1);
    EXPECT_TRUE(ads->inited);
}

}  // namespace

}  // namespace tilehop
