// The simulated ads in the game's window on a private Xvfb display: a rewarded video shows its
// overlay over the game, counts down and rewards at its end; the in-game pause shows the
// banner strip along the bottom edge; F12 saves a screenshot in the user's data folder.
// Skipped when Xvfb is not installed. TILEHOP_AD_SHOTS=<folder> keeps copies of the pictures.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "WindowedGameFixture.h"
#include "app/WindowedGame.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "gameplay/hud/IngameGuiPanel.h"
#include "gameplay/run/GameController.h"
#include "meta/ads/AdvertManager.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/ads/SimulatedAdProvider.h"
#include "meta/services/ScreenshotCreator.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kWidth = 540, kHeight = 960;

bool Dark(const uint8_t* p) { return p[0] < 40 && p[1] < 40 && p[2] < 50; }
bool White(const uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }
bool Amber(const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[1] < 235 && p[2] < 90; }

class WindowedAdsTest : public windowedgame::WindowedGameFixture {
  protected:
    // The window is taller than the default display.
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }
    void SetUp() override {
        WindowedGameFixture::SetUp();
        if (IsSkipped()) return;
        run.adProvider = "simulated";
        step = 1.0 / 30.0;
        Open({}, kWidth, kHeight);
    }
    // The window's last frame as a PNG in the save folder (and a copy for a person to see).
    testpng::Image Shot(const std::string& name) {
        const std::string path = saves.Path() + "/" + name;
        EXPECT_TRUE(engine::Screenshot::Capture(path));
        if (const char* keep = std::getenv("TILEHOP_AD_SHOTS")) {
            std::filesystem::copy_file(path, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
        return LoadPng(path);
    }
    SimulatedAdProvider* Provider() { return dynamic_cast<SimulatedAdProvider*>(&ChuShiHua::Instance()->Provider()); }
};

TEST_F(WindowedAdsTest, TheSimulatedRewardedVideoShowsItsOverlayCountsDownAndRewardsAtTheEnd) {
    ASSERT_TRUE(StepFor(1.0));
    AdvertManager* ads = AdvertManager::Instance();
    ASSERT_NE(ads, nullptr);
    std::vector<bool> results;
    ads->onRewardVideoResult = [&](bool result) { results.push_back(result); };
    ads->ShowRewardVideo();
    ASSERT_TRUE(StepFor(0.6));
    SimulatedAdProvider* provider = Provider();
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->VideoOverlay(), nullptr);
    ASSERT_TRUE(provider->VideoOverlay()->ActiveSelf());
    EXPECT_EQ(provider->VideoCountdownText(), "5");

    const testpng::Image first = Shot("rewarded-video.png");
    ASSERT_TRUE(first.ok()) << first.error;
    // The overlay darkens the whole window; the title is white above the middle, the
    // countdown amber-yellow below it.
    EXPECT_GT(Count(first, 0, kWidth, 0, 200, Dark), kWidth * 200 * 9 / 10);
    const int cx = kWidth / 2, cy = kHeight / 2;
    EXPECT_GT(Count(first, cx - 250, cx + 250, cy + 50, cy + 90, White), 150) << "the title";
    EXPECT_GT(Count(first, cx - 60, cx + 60, cy - 70, cy + 10,
                    [](const uint8_t* p) { return p[0] > 200 && p[1] > 160 && p[2] < 120; }),
              150)
        << "the seconds left";

    // A press on the video belongs to it: the game under it does not start.
    ASSERT_EQ(State(), GameState::Initialized);
    ClickAt(kWidth / 2, kHeight - 100);
    ClickAt(kWidth / 2, kHeight - 100);
    EXPECT_EQ(State(), GameState::Initialized);

    ASSERT_TRUE(StepFor(2.0 - 4.0 / 30.0));
    EXPECT_EQ(provider->VideoCountdownText(), "3");
    Shot("rewarded-video-later.png");
    EXPECT_TRUE(results.empty());
    ASSERT_TRUE(StepFor(3.2));
    EXPECT_FALSE(provider->VideoOverlay()->ActiveSelf()) << "the video ended";
    ASSERT_TRUE(StepFor(1.1));
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST_F(WindowedAdsTest, ThePauseShowsTheBannerStripAndF12SavesAScreenshot) {
    ASSERT_TRUE(StepFor(1.0));
    auto* hud = game->GetWorld().FindObjectOfType<IngameGuiPanel>();
    ASSERT_NE(hud, nullptr);
    hud->Suspended();
    ASSERT_TRUE(StepFor(0.6));
    SimulatedAdProvider* provider = Provider();
    ASSERT_NE(provider, nullptr);
    ASSERT_NE(provider->BannerStrip(), nullptr);
    ASSERT_TRUE(provider->BannerStrip()->ActiveSelf());

    const testpng::Image img = Shot("banner.png");
    ASSERT_TRUE(img.ok()) << img.error;
    // A strip of 100 pixels along the bottom edge, its text dark on amber; nothing above.
    EXPECT_GT(Count(img, 0, kWidth, 0, 100, Amber), kWidth * 100 * 6 / 10);
    EXPECT_GT(Count(img, 60, kWidth - 100, 30, 70, Dark), 100) << "Advertisement (simulated)";
    EXPECT_EQ(Count(img, 0, kWidth, 104, 200, Amber), 0);

    // F12, at a small target size for the test.
    auto* shots = game->GetWorld().FindObjectOfType<ScreenshotCreator>();
    ASSERT_NE(shots, nullptr);
    shots->resWidth = 270;
    shots->resHeight = 480;
    Push(Key(true, SDL_SCANCODE_F12));
    ASSERT_TRUE(game->Step());
    Push(Key(false, SDL_SCANCODE_F12));
    ASSERT_TRUE(game->Step());
    ASSERT_FALSE(shots->LastFile().empty());
    const std::vector<std::string> files = engine::FileSystem::ListFiles(saves.Path() + "/Screenshots", ".png");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].rfind("Screenshot 2", 0), 0u) << files[0];
    EXPECT_NE(files[0].find(" 270x480.png"), std::string::npos) << files[0];
    if (const char* keep = std::getenv("TILEHOP_AD_SHOTS")) {
        std::filesystem::copy_file(shots->LastFile(), std::string(keep) + "/f12.png",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    const testpng::Image small = LoadPng(shots->LastFile());
    ASSERT_TRUE(small.ok()) << small.error;
    EXPECT_EQ(small.width, 270);
    EXPECT_EQ(small.height, 480);
    EXPECT_GT(Count(small, 0, 270, 0, 50, Amber), 270 * 50 * 6 / 10) << "the banner, scaled";

    // The cross removes the strip.
    provider->BannerCloseButton()->Press();
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_FALSE(provider->BannerStrip()->ActiveSelf());
}

}  // namespace

}  // namespace tilehop

#endif
