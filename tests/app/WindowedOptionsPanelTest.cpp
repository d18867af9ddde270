// The options and the music selection in a window: switching the language to English in the
// options relabels the main menu in Latin letters, and the music selection shows its disks.
#include "tests/app/MenuNavigation.h"

#if TILEHOP_HAS_WINDOW

#include <string>

#include "core/gui/GuiPanelManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"
#include "meta/music/MusicSelectPanel.h"
#include "meta/options/OptionsControllerPanel.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace windowedgame {

namespace {

// Half of a 1920 × 1080 layout, so the offsets in layout units used below shrink by 0.5 before
// they become pixels.
constexpr int kW = 960, kH = 540;

// True when each byte is plain ASCII, since every byte of a multi-byte UTF-8 character is 0x80 or
// above. The loop variable is unsigned because a signed char would never compare as 0x80 or more.
// An empty text counts as not Latin, so a blank label fails the check too.
bool Latin(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return !text.empty();
}

class WindowedOptionsPanelTest : public MenuWindowFixture {
  protected:
    // The language is shared by the whole process, so each test starts from Chinese whatever ran
    // before it.
    void SetUp() override {
        MenuWindowFixture::SetUp();
        if (IsSkipped()) return;
        platform::Localization::Shared().SetLanguage("zh-CHS");
    }
    // GoogleTest also runs this after a fatal assertion in the body, so the language switched to
    // English and the stored key do not leak into later tests.
    void TearDown() override {
        platform::Localization::Shared().SetLanguage("zh-CHS");
        engine::Preferences::DeleteKey(AuthenticationPanel::kVerifyKey);
        MenuWindowFixture::TearDown();
    }
    // The panel is up and its opening has ended.
    static bool Settled(const std::string& id) {
        if (!Showing(id)) return false;
        auto* data = Manager()->GetLoadedPanelWithId(id);
        return data != nullptr && data->panel && !data->panel->runningAnimation;
    }
    // Dereferences the lookup without a check: call it only once Settled(id) has held.
    static engine::Transform* PanelOf(const std::string& id) {
        return Manager()->GetLoadedPanelWithId(id)->panel->transform();
    }
    // Hides the fixture's version to take a transform, as Find returns one, and to turn a missing
    // child into a test failure. The assertion returns from this helper only, not from its caller.
    void ClickElement(engine::Transform* element) {
        ASSERT_NE(element, nullptr);
        MenuWindowFixture::ClickElement(element->gameObject());
    }
    testpng::Image Shot(const std::string& name) {
        const std::string path = Capture(name + ".png", "TILEHOP_OPTIONS_SHOTS");
        EXPECT_FALSE(path.empty());
        return LoadPng(path);
    }
    // Through the splash and the agreement to the main panel, the sign-in panel closed.
    void ReachMainPanel() {
        // A failed wait returns from this function only, so the caller wraps it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(StepUntil([&] { return World().Find("Agreement") != nullptr; }, 8.0));
        ASSERT_TRUE(StepFor(0.3));
        ClickElement(World().Find("Agreement")->transform()->Find("ContinueButton"));
        // Nothing is clicked to bring this panel up; it opens by itself over the menu.
        ASSERT_TRUE(StepUntil([] { return Settled("Sing In"); }, 10.0));
        ASSERT_TRUE(StepFor(0.5));
        ClickElement(PanelOf("Sing In")->Find("BackButton"));
        ASSERT_TRUE(StepUntil([] { return Settled(MainMenuControllerPanel::kPanelId); }, 4.0));
        ASSERT_TRUE(StepFor(0.5));
    }
    // Pixels that differ clearly between two pictures inside a rect (pixels, y from the bottom).
    static int Changed(const testpng::Image& a, const testpng::Image& b, int x0, int x1, int y0, int y1) {
        // The three channel differences are summed and must exceed 90: (250, 250, 250) against
        // (200, 220, 240) gives 50 + 30 + 10 = 90 and is not counted. The upper bounds are
        // exclusive, and both pictures must cover the rect.
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = a.At(x, y);
                const uint8_t* q = b.At(x, y);
                n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 90 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(WindowedOptionsPanelTest, EnglishChosenInTheOptionsRelabelsTheMenuAndTheMusicSelectionShowsItsDisks) {
    engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
    Open({}, kW, kH);
    ASSERT_NO_FATAL_FAILURE(ReachMainPanel());
    engine::Transform* main = PanelOf(MainMenuControllerPanel::kPanelId);
    // Reads the text anew at each call. The panel's transform is kept across the visit to the
    // options, so the later calls look at the same panel relabelled. The path must exist.
    auto label = [&](const char* path) { return main->Find(path)->gameObject()->GetComponent<engine::Text>()->text; };
    EXPECT_FALSE(Latin(label("PlayButton/Label")));
    const testpng::Image chinese = Shot("options-menu-chinese");

    // Options: one step of the language button is English.
    ClickElement(main->Find("OptionsButton"));
    ASSERT_TRUE(StepUntil([] { return Settled(OptionsControllerPanel::kPanelId); }, 4.0));
    engine::Transform* options = PanelOf(OptionsControllerPanel::kPanelId);
    ClickElement(options->Find("Language/Button"));
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_EQ(platform::Localization::Shared().CurrentLanguage(), "en");
    EXPECT_EQ(options->Find("Language/Button/Value")->gameObject()->GetComponent<engine::Text>()->text, "English");
    Shot("options-english");
    ClickElement(options->Find("BackButton"));
    ASSERT_TRUE(StepUntil([] { return Settled(MainMenuControllerPanel::kPanelId); }, 4.0));
    ASSERT_TRUE(StepFor(0.5));

    for (const char* path :
         {"Title", "PlayButton/Label", "DailyButton/Label", "Mode", "OptionsButton/Label", "MusicButton/Label"}) {
        EXPECT_TRUE(Latin(label(path))) << path << ": " << label(path);
    }
    // The loop above accepts any ASCII text, so one label is compared with its exact word.
    EXPECT_EQ(label("PlayButton/Label"), "PLAY");
    const testpng::Image english = Shot("options-menu-english");
    // The Play button's label is drawn anew: its letters moved.
    const float scale = kH / 1080.0f;
    // With a scale of 0.5 the centre is (480, 270 - 115 = 155), so the compared rect spans x 360
    // to 600 and y 125 to 185.
    const int cx = kW / 2, cy = kH / 2 + static_cast<int>(-230 * scale);
    EXPECT_GT(Changed(chinese, english, cx - 120, cx + 120, cy - 30, cy + 30), 40);

    // The music selection: disks on the pager, the selected one in use.
    ClickElement(main->Find("MusicButton"));
    ASSERT_TRUE(StepUntil([] { return Settled(MusicSelectPanel::kPanelId); }, 4.0));
    ASSERT_TRUE(StepFor(0.5));
    auto* music = World().FindObjectOfType<MusicSelectPanel>();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->disks.empty());
    EXPECT_TRUE(music->usingMusicObj->ActiveSelf());
    EXPECT_TRUE(Latin(music->nameText->text)) << music->nameText->text;
    const testpng::Image disks = Shot("music-select");
    // 170 units above the middle is 270 + 85 = 355 pixels from the bottom.
    const int pagerY = kH / 2 + static_cast<int>(170 * scale);
    // Grey, black and white have nearly equal channels and fail this, so only a clear hue counts.
    const auto coloured = [](const uint8_t* p) { return std::abs(p[0] - p[2]) > 60 || std::abs(p[1] - p[2]) > 60; };
    EXPECT_GT(Count(disks, cx - 60, cx + 60, pagerY - 60, pagerY + 60, coloured), 1000) << "the centred disk";
}

}  // namespace

}  // namespace windowedgame

}  // namespace tilehop

#endif
