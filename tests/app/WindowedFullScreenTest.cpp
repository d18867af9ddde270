// The game's window goes borderless full screen unless it is kept windowed: under the test's
// display of 1280 × 720 a window opened at 480 × 270 takes the screen's size, and draws at it.
// Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL.h>

#include "WindowedGameFixture.h"
#include "app/WindowedOptions.h"

namespace tilehop {

namespace {

class WindowedFullScreenTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(kScreenW, kScreenH); }
    static constexpr int kScreenW = 1280, kScreenH = 720;

    void WindowSize(int& width, int& height) {
        SDL_Window* window = SDL_GetWindowFromID(game->Backend().WindowId());
        ASSERT_NE(window, nullptr);
        SDL_GetWindowSize(window, &width, &height);
    }
};

TEST_F(WindowedFullScreenTest, TheWindowTakesTheScreensSizeUnlessKeptWindowed) {
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full ? "full screen" : "windowed");
        game.reset();
        fullScreen = full;
        Open();
        ASSERT_TRUE(StepFor(0.5));
        int width = 0, height = 0;
        WindowSize(width, height);
        const int wantW = full ? kScreenW : windowedgame::kWidth;
        const int wantH = full ? kScreenH : windowedgame::kHeight;
        EXPECT_EQ(width, wantW);
        EXPECT_EQ(height, wantH);
        EXPECT_EQ(game->Backend().DrawableWidth(), wantW);
        EXPECT_EQ(game->Backend().DrawableHeight(), wantH);
    }
}

}  // namespace

}  // namespace tilehop

#endif  // TILEHOP_HAS_WINDOW
