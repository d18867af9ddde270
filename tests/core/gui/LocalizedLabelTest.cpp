// Labels and fonts that follow the language: a shown label is relabelled and refonted at each
// change, a hidden one when it is shown again, a destroyed one is left alone.
#include "core/gui/LocalizedLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "core/boot/ILanguageFonts.h"
#include "core/gui/LocalizedFont.h"
#include "core/util/LocalizationManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

// Two fixed names make the chosen font tell which language was asked for. They are members because
// GetFont returns a reference, which has to outlive the call.
class StubFonts : public engine::Component, public ILanguageFonts {
    ENGINE_COMPONENT(StubFonts)
  public:
    std::string han = "Fonts/Han";
    std::string latin = "Fonts/Latin";
    const std::string& GetFont(const std::string& code) const override { return code == "zh-CHS" ? han : latin; }
};

class LocalizedLabelTest : public ::testing::Test {
  protected:
    // The shared localisation outlives each test, so the language is set before anything listens
    // to it. The manager and the fonts come before the labels, which take their text and font as
    // soon as they are enabled.
    void SetUp() override {
        platform::Localization::Shared().SetLanguage("zh-CHS");
        LocalizationManager::Ensure(world);
        world.CreateGameObject("Fonts")->AddComponent<StubFonts>();
    }
    void TearDown() override { platform::Localization::Shared().SetLanguage("zh-CHS"); }
    engine::Text* Label(const char* name, const char* key, bool active) {
        engine::GameObject* object = world.CreateGameObject(name);
        // Kept inactive while it is put together, so that the label is first enabled with its key
        // and upper case setting in place.
        object->SetActive(false);
        auto* text = object->AddComponent<engine::Text>();
        auto* label = object->AddComponent<LocalizedLabel>();
        label->key = key;
        label->upperCase = true;
        object->SetActive(active);
        return text;
    }
    engine::World world;
};

TEST_F(LocalizedLabelTest, ShownLabelsFollowEachLanguageChangeHiddenOnesWhenShown) {
    engine::Text* shown = Label("Shown", "MainMenu.Play", true);
    engine::Text* hidden = Label("Hidden", "MainMenu.Daily", false);
    engine::Text* gone = Label("Gone", "MainMenu.SignIn", true);
    const std::string chinese = shown->text;
    EXPECT_NE(chinese, "") << "labelled when enabled";
    EXPECT_EQ(shown->font, "Fonts/Han");
    // Destroyed before the language changes: a label still subscribed would be called after its
    // end by the next SetLanguage.
    world.DestroyImmediate(gone->gameObject());

    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("en"));
    EXPECT_EQ(shown->text, "PLAY");
    EXPECT_EQ(shown->font, "Fonts/Latin");
    EXPECT_EQ(hidden->text, "") << "a hidden label waits";
    // Showing it is enough to catch up with the change to English; no frame has to run.
    hidden->gameObject()->SetActive(true);
    EXPECT_EQ(hidden->text, "DAILY");
    EXPECT_EQ(hidden->font, "Fonts/Latin");

    hidden->gameObject()->SetActive(false);
    ASSERT_TRUE(platform::Localization::Shared().SetLanguage("zh-CHS"));
    EXPECT_EQ(shown->text, chinese);
    EXPECT_EQ(shown->font, "Fonts/Han");
    // Keeps the English text from when it was last shown, although the language is Chinese again.
    EXPECT_EQ(hidden->text, "DAILY") << "no longer listening while hidden";
}

TEST_F(LocalizedLabelTest, AFontFollowerKeepsItsTextInTheLanguagesFontUntilDestroyed) {
    engine::GameObject* object = world.CreateGameObject("Code text");
    auto* text = object->AddComponent<engine::Text>();
    text->SetText("+25");
    object->AddComponent<LocalizedFont>();
    // A step of no length is enough to run the component's start. The labels above need none,
    // since they act when enabled.
    world.Step(0.0);  // started
    EXPECT_EQ(text->font, "Fonts/Han");
    platform::Localization::Shared().SetLanguage("en");
    EXPECT_EQ(text->font, "Fonts/Latin");
    // Only the font follows the language; text set by code has no key and must survive the change.
    EXPECT_EQ(text->text, "+25");
    world.DestroyImmediate(object);
    platform::Localization::Shared().SetLanguage("zh-CHS");  // nothing left to reach
}

}  // namespace

}  // namespace tilehop
