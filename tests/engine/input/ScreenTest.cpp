/*
 * Checks how a requested resolution becomes the size to draw at, given the display and the window.
 * The request counts as a share of the display, and that share is then applied to the window.
 */
#include "engine/input/Screen.h"

#include <gtest/gtest.h>

namespace engine {

namespace {

class ScreenTest : public ::testing::Test {
  protected:
    // The screen settings are static, so they are reset here to keep one test from changing the
    // next.
    void TearDown() override { Screen::Reset(); }
};

TEST_F(ScreenTest, ARequestedResolutionScalesTheWindowByItsShareOfTheDisplay) {
    struct Case {
        int displayW, displayH, requestW, requestH, windowW, windowH, w, h;
    };
    // In the fourth row 1280 of 1920 is two thirds, so a 480 x 270 window gives 320 x 180. In the
    // row with a 1 x 1 request, 10 * 1 / 1920 would come to 0 and is raised to 1.
    const Case cases[] = {
        {1920, 1080, 0, 0, 1280, 720, 1280, 720},        // nothing requested
        {1920, 1080, 1920, 1080, 1280, 720, 1280, 720},  // the display's own size
        {1920, 1080, 1280, 720, 1920, 1080, 1280, 720},  // full screen: the requested size
        {1920, 1080, 1280, 720, 480, 270, 320, 180},     // a window: the same share
        {1920, 1080, 1440, 810, 1280, 720, 960, 540},
        {2400, 1080, 1281, 576, 2400, 1080, 1281, 576},
        {1920, 1080, 3840, 2160, 1280, 720, 1280, 720},  // never above the window
        {0, 0, 1280, 720, 640, 360, 640, 360},           // unknown display: no division
        {1920, 1080, 1, 1, 10, 10, 1, 1},                // at least one pixel
        {1920, 1080, 1280, 720, 0, -5, 1, 1},
    };
    for (const Case& c : cases) {
        Screen::SetDisplaySize(c.displayW, c.displayH);
        Screen::SetResolution(c.requestW, c.requestH, true);
        int w = 0, h = 0;
        Screen::ScaledSize(c.windowW, c.windowH, w, h);
        EXPECT_EQ(w, c.w) << c.requestW << "x" << c.requestH << " in " << c.windowW << "x" << c.windowH;
        EXPECT_EQ(h, c.h) << c.requestW << "x" << c.requestH << " in " << c.windowW << "x" << c.windowH;
    }
    EXPECT_TRUE(Screen::RequestedFullscreen());
    Screen::Reset();
    EXPECT_EQ(Screen::RequestedWidth(), 0);
}

}  // namespace

}  // namespace engine
