// The window's own options: a developer scene is one of the known names, anything else is
// refused before a path could be formed from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/WindowedOptions.h"

namespace tilehop {

namespace {

TEST(WindowedOptionsTest, DevSceneTakesOnlyTheKnownDeveloperScenes) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string scene;
    };
    const Case cases[] = {
        {{"tilehop", "--dev-scene", "Costume UI", "--player", "oracle"}, true, "Costume UI"},
        {{"tilehop", "--dev-scene", "Accessories Test"}, true, "Accessories Test"},
        {{"tilehop", "--dev-scene", "../Scenes/MainMenu"}, false, ""},
        {{"tilehop", "--dev-scene", "Ingame"}, false, ""},
        {{"tilehop", "--dev-scene"}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        WindowedOptions options;
        std::string error;
        EXPECT_EQ(WindowedOptions::Extract(args, options, error), c.ok) << error;
        EXPECT_EQ(options.devScene, c.scene);
        if (c.ok) {
            EXPECT_EQ(args.size(), c.args.size() - 2) << "the option and its value are taken out";
        } else {
            EXPECT_NE(error.find("--dev-scene"), std::string::npos) << error;
        }
    }
}

// Full screen unless --windowed is given or a screenshot is taken (it keeps the window's size);
// --windowed is taken out of the list, so the run options never see it.
TEST(WindowedOptionsTest, FullScreenUnlessWindowedOrTakingAScreenshot) {
    struct Case {
        std::vector<std::string> args;
        bool fullScreen;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {{"tilehop", "--stage", "0:1"}, true, {"tilehop", "--stage", "0:1"}},
        {{"tilehop", "--windowed", "--stage", "0:1"}, false, {"tilehop", "--stage", "0:1"}},
        {{"tilehop", "--screenshot", "shot.png"}, false, {"tilehop"}},
        {{"tilehop", "--screenshot", "shot.png", "--windowed"}, false, {"tilehop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        WindowedOptions options;
        std::string error;
        ASSERT_TRUE(WindowedOptions::Extract(args, options, error)) << error;
        EXPECT_EQ(options.FullScreen(), c.fullScreen);
        EXPECT_EQ(args, c.kept);
    }
}

}  // namespace

}  // namespace tilehop
