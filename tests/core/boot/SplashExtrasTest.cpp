// The splash list taken from the resource folder, and the splash animation's end event.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "../../engine/io/TempDir.h"
#include "core/boot/SplashController.h"
#include "core/boot/SplashScreenManager.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"

namespace tilehop {
namespace {

// Gives each test an empty resource folder of its own. The data path and the overlay roots are
// global settings, so TearDown puts them back for the tests that follow.
class SplashExtrasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Application::SetDataPath(root.Path());
        // With no overlay roots, a texture can come only from the temporary folder and not from an
        // overlay set up elsewhere.
        engine::Resources::SetOverlayRoots({});
    }
    void TearDown() override {
        engine::Resources::SetOverlayRoots({});
        engine::Application::ResetPathsForTests();
    }
    // Creates the parent folders first so that the write can succeed. A failed ASSERT here leaves
    // only this helper; the test is marked as failed but its body goes on.
    void Put(const std::string& rel, std::string_view text) {
        const std::string path = root / rel;
        ASSERT_TRUE(engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path)));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, text));
    }

    testutil::TempDir root;
    engine::World world;
};

TEST_F(SplashExtrasTest, TheSplashesBecomeEveryTextureOfTheSplashFolderInListingOrder) {
    // Written in reverse order on purpose: the expected widths 30, 20 follow the file names
    // a_first, b_second and not the order of writing. The file in the other folder, 40 wide, must
    // not appear.
    Put("Splash/b_second.json", R"({"width": 20, "height": 10})");
    Put("Splash/a_first.json", R"({"width": 30, "height": 10})");
    Put("Elsewhere/c.json", R"({"width": 40, "height": 10})");
    engine::GameObject* object = world.CreateGameObject("Splash");
    object->SetActive(false);  // no scene change while the list is checked
    auto* manager = object->AddComponent<SplashScreenManager>();
    // A width of 1 marks the entry that was there before. It is missing from the expected list
    // because the folder's textures replace the list and are not added to it.
    manager->splashes.emplace_back(std::make_shared<engine::Texture>("old", 1, 1));

    manager->sortSplashes();
    std::vector<int> widths;
    // Width identifies each texture, and a null entry would show as -1 instead of crashing the
    // test.
    for (const auto& splash : manager->splashes) widths.push_back(splash ? splash->Width() : -1);
    EXPECT_EQ(widths, (std::vector<int>{30, 20}));
}

// The scene's switch takes the folder when the component is created, with the first channel's
// splashes in front; without it the scene's own list stands.
TEST_F(SplashExtrasTest, TheFolderSwitchFillsTheListOnCreationBehindTheChannelSplashes) {
    Put("Splash/a_first.json", R"({"width": 30, "height": 10})");
    for (const bool fill : {true, false}) {
        SCOPED_TRACE(fill);
        engine::GameObject* object = world.CreateGameObject("Splash");
        // The component does its set-up when its object first becomes active. All fields are
        // filled while it is inactive, and SetActive(true) below triggers the work that the test
        // checks.
        object->SetActive(false);
        auto* manager = object->AddComponent<SplashScreenManager>();
        manager->fillFromSplashFolder = fill;
        manager->splashes = {std::make_shared<engine::Texture>("scene", 5, 1)};
        manager->channelSplashs = {{"store", {std::make_shared<engine::Texture>("channel", 7, 1)}}};
        manager->DisplaySplash = false;
        object->SetActive(true);
        std::vector<int> widths;
        for (const auto& splash : manager->splashes) widths.push_back(splash ? splash->Width() : -1);
        // The channel's splash (7) leads in both cases. With the switch on, the folder's texture
        // (30) takes the place of the scene's own (5); with it off, the 5 stays.
        EXPECT_EQ(widths, fill ? (std::vector<int>{7, 30}) : (std::vector<int>{7, 5}));
        // Destroyed at once, so the next round does not run beside this round's manager.
        engine::DestroyImmediate(object);
    }
}

// The return value tells whether the event name was recognised. Only the recognised one raises
// endAnimationEvent: after two calls the list holds the image once.
TEST_F(SplashExtrasTest, TheAnimationsEndEventHandsOnTheMainImage) {
    engine::GameObject* object = world.CreateGameObject("Splash Animation");
    auto* controller = object->AddComponent<SplashController>();
    auto* image = world.CreateGameObject("Main")->AddComponent<engine::Image>();
    controller->main = image;
    std::vector<engine::Image*> ended;
    controller->endAnimationEvent.Add([&](engine::Image* i) { ended.push_back(i); });

    EXPECT_FALSE(controller->OnAnimationEvent("SomethingElse"));
    // The name is matched as spelled here, without the "h" in "Splas". It has to agree with the
    // name the controller compares against, so correcting the spelling on one side alone would
    // break the match.
    EXPECT_TRUE(controller->OnAnimationEvent("EndSplasAnimationEvent"));
    EXPECT_EQ(ended, std::vector<engine::Image*>{image});
}

}  // namespace
}  // namespace tilehop
