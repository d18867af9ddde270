// Quality presets in the window, on a 1920 x 1080 display: Low asks for 1280 x 720, two thirds
// of the display, so the game draws its frame at two thirds of the window and scales it up.
// The picture still fills the whole window and looks like the full-size one.
#include <gtest/gtest.h>

#include "WindowedGameFixture.h"

#if TILEHOP_HAS_WINDOW
#include <array>
#include <cstdlib>
#include <string>

#include "engine/core/GraphicsDevice.h"
#include "engine/input/Screen.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlBackend.h"
#include "platform/device/DeviceInfo.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using namespace windowedgame;

class WindowedQualityTest : public WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1920, 1080); }

    // The mean colour of each quarter of the picture.
    static std::array<std::array<double, 3>, 4> QuarterMeans(const testpng::Image& img) {
        std::array<std::array<double, 3>, 4> mean{};
        std::array<int, 4> n{};
        for (int y = 0; y < img.height; ++y) {
            for (int x = 0; x < img.width; ++x) {
                const int q = (x * 2 / img.width) + 2 * (y * 2 / img.height);
                const uint8_t* px = img.At(x, y);
                for (int c = 0; c < 3; ++c) mean[q][c] += px[c];
                ++n[q];
            }
        }
        for (int q = 0; q < 4; ++q)
            for (int c = 0; c < 3; ++c) mean[q][c] /= n[q];
        return mean;
    }
};

TEST_F(WindowedQualityTest, LowDrawsAtTwoThirdsAndStillFillsTheWindow) {
    WindowedOptions options;
    options.demo = true;
    Open(options);
    ASSERT_TRUE(StepUntil([] { return Playing(); }, 5.0)) << err.str();
    ASSERT_TRUE(StepFor(0.5));
    EXPECT_EQ(engine::Screen::DisplayWidth(), 1920);
    EXPECT_NE(platform::DeviceInfo::GraphicsDeviceName(), engine::GraphicsDevice::kNullName)
        << "the device info names the window's renderer";
    EXPECT_EQ(game->Backend().Width(), kWidth) << "High draws at the window's size";
    // TILEHOP_QUALITY_SHOT=<prefix> keeps the two pictures as <prefix>-high.png and -low.png.
    const char* keep = std::getenv("TILEHOP_QUALITY_SHOT");
    const std::string prefix = keep != nullptr ? std::string(keep) : saves.Path() + "/shot";
    const std::string highPath = prefix + "-high.png";
    ASSERT_TRUE(engine::Screenshot::Capture(highPath));

    QualityManager* quality = QualityManager::Instance();
    ASSERT_NE(quality, nullptr);
    quality->SetQuality(QualityPreset::Low);
    EXPECT_EQ(engine::Screen::RequestedWidth(), 1280);
    ASSERT_TRUE(StepOnce());
    EXPECT_EQ(game->Backend().Width(), kWidth * 2 / 3);
    EXPECT_EQ(game->Backend().Height(), kHeight * 2 / 3);
    EXPECT_EQ(engine::Screen::Width(), kWidth * 2 / 3) << "the game lays out at the size it draws";
    const std::string lowPath = prefix + "-low.png";
    ASSERT_TRUE(engine::Screenshot::Capture(lowPath));

    const testpng::Image high = LoadPng(highPath), low = LoadPng(lowPath);
    ASSERT_TRUE(high.ok()) << high.error;
    ASSERT_TRUE(low.ok()) << low.error;
    EXPECT_EQ(low.width, kWidth) << "the picture is the window's";
    EXPECT_EQ(low.height, kHeight);
    const auto a = QuarterMeans(high), b = QuarterMeans(low);
    for (int q = 0; q < 4; ++q)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[q][c], b[q][c], 20.0) << "quarter " << q << " channel " << c;

    // Back to High: full size again.
    quality->SetQuality(QualityPreset::High);
    ASSERT_TRUE(StepOnce());
    EXPECT_EQ(game->Backend().Width(), kWidth);
}

}  // namespace

}  // namespace tilehop

#endif
