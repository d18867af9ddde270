// The options panel from its template in the menu: what it shows on a new save, the cycles of
// language and quality and what they change, the on/off switches, the save when the closing
// starts, the debug buttons, and the credits' scroll.
#include "meta/options/OptionsControllerPanel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/save/GameSaveDatabase.h"
#include "core/util/DebugMode.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"
#include "engine/ui/ScrollRect.h"
#include "meta/MenuPanelFixture.h"
#include "meta/options/LanguageChecker.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using Panel = OptionsControllerPanel;

// Works on the panel made from its template and reads what a player would see through Shown() and
// State(), next to what the save, the localization and the quality manager hold.
class OptionsControllerPanelTest : public MenuPanelFixture {
  protected:
    // The overlay roots and the debug mode outlive a single test, so both are put back here even
    // when a test stops early at a failed assertion.
    void TearDown() override {
        engine::Resources::SetOverlayRoots({});
        Varel::DebugMode::ResetForTests();
        MenuPanelFixture::TearDown();
    }
    Panel* Open() {
        Panel* panel = OpenOverMain<Panel>(Panel::kPanelId);
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    static std::string Shown(const engine::Handle<CycleThroughButton>& button) {
        return button.Get()->dynamicText.Get()->text;
    }
    static std::string State(const engine::Handle<OptionsItem>& item) { return item.Get()->onOffText.Get()->text; }
    // A file that does not exist yet reads as an empty string, so the comparison before and after
    // a closing also works on a new save.
    static std::string OptionsFile() {
        std::string path, backup;
        EXPECT_TRUE(GameSaveDatabase::GetFilePath(SaveDataType::OptionsSaveData, path, backup));
        return engine::FileSystem::ReadAllText(path).value_or("");
    }
};

TEST_F(OptionsControllerPanelTest, ANewSaveShowsChineseTheCurrentQualityAndTheStoredSwitches) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->languageButton), "简体中文");
    EXPECT_EQ(platform::Localization::Shared().CurrentLanguage(), "zh-CHS");
    QualityManager* quality = QualityManager::Instance();
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(Shown(panel->qualityButton), Panel::QualityName(quality->GetQuality().preset));
    // The order matters as well as the content, since it is the order in which the quality button
    // steps.
    EXPECT_EQ(panel->qualityList,
              (std::vector<QualityPreset>{QualityPreset::Low, QualityPreset::Medium, QualityPreset::High}));
    EXPECT_EQ(panel->musicOptionsItem->IsOn(), save->MasterVolume() > 0.0f);
    EXPECT_EQ(panel->tapOptionsItem->IsOn(), save->TapIndicator());
    EXPECT_EQ(State(panel->musicOptionsItem), panel->musicOptionsItem->IsOn() ? "开" : "关");
    for (const auto& debug : panel->debugObjects) EXPECT_FALSE(debug->ActiveSelf()) << "not in debug mode";
}

TEST_F(OptionsControllerPanelTest, ASavedLanguageNoLongerOfferedShowsAndAppliesChinese) {
    save->ChangeLanguage("tlh");
    // English is set first so that Chinese can only become current if the panel applies its
    // fallback, not because it already was.
    platform::Localization::Shared().SetLanguage("en");
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Shown(panel->languageButton), "简体中文");
    EXPECT_EQ(platform::Localization::Shared().CurrentLanguage(), "zh-CHS");
    EXPECT_EQ(panel->languageCycle->selected.languageCode, "zh-CHS");
    // The fallback is not silent: an error naming the unknown code is logged.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "tlh"));
}

TEST_F(OptionsControllerPanelTest, TheLanguageCycleWrapsAndEachStepRelabelsTheQualityAndTheSwitches) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    struct Step {
        const char* code;
        const char* shown;
        std::string on;  // the music switch's word (it is on)
    };
    // The words in the table are those of a switch that is on. The panel is already open, so the
    // switch is set along with the stored volume.
    save->SetMasterVolume(1.0f);
    panel->musicOptionsItem->Initialize(true);
    // The panel starts on zh-CHS, so the first click gives English and the sixth wraps round to
    // Chinese.
    const Step steps[] = {{"en", "English", "On"},  {"de", "Deutsch", "An"},       {"hu", "Magyar", "Be"},
                          {"ru", "Русский", "Вкл"}, {"pt", "Português", "Ligado"}, {"zh-CHS", "简体中文", "开"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.code);
        panel->languageButton->button->onClick.Invoke();
        EXPECT_EQ(Shown(panel->languageButton), step.shown);
        EXPECT_EQ(platform::Localization::Shared().CurrentLanguage(), step.code);
        EXPECT_EQ(save->GetLanguageCode("none"), step.code);
        EXPECT_EQ(State(panel->musicOptionsItem), step.on);
        // The preset itself is not changed by a language step; only its name is, so the expected
        // label is worked out again after each click.
        const QualityPreset preset = QualityManager::Instance()->GetQuality().preset;
        EXPECT_EQ(Shown(panel->qualityButton), Panel::QualityName(preset));
    }
    // The loop compares the label with QualityName's own result, which would also hold if the
    // names were never translated. These two checks pin the actual words.
    platform::Localization::Shared().SetLanguage("en");
    EXPECT_EQ(Panel::QualityName(QualityPreset::Medium), "MEDIUM");
    platform::Localization::Shared().SetLanguage("zh-CHS");
    EXPECT_EQ(Panel::QualityName(QualityPreset::Medium), "中");
}

TEST_F(OptionsControllerPanelTest, TheQualityCycleAppliesEachPresetAndWrapsToLow) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    QualityManager* quality = QualityManager::Instance();
    // The quality is changed behind the open panel, so QualityInit has to read it again. From
    // Medium the clicks then give High, Low by wrapping, and Medium.
    quality->SetQuality(QualityPreset::Medium);
    panel->QualityInit();
    const QualityPreset expected[] = {QualityPreset::High, QualityPreset::Low, QualityPreset::Medium};
    for (QualityPreset preset : expected) {
        panel->qualityButton->button->onClick.Invoke();
        EXPECT_EQ(quality->GetQuality().preset, preset);
        EXPECT_EQ(Shown(panel->qualityButton), Panel::QualityName(preset));
    }
}

TEST_F(OptionsControllerPanelTest, TheSwitchesFlipTheirSettingAndShowTheirStateButtons) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char* name;
        OptionsItem* item;
        std::function<bool()> stored;
    };
    // Each case pairs a switch with a reader of its saved setting. Music has no flag of its own
    // and counts as on when the master volume is above zero.
    const Case cases[] = {
        {"music", panel->musicOptionsItem.Get(), [this] { return save->MasterVolume() > 0.0f; }},
        {"tap indicator", panel->tapOptionsItem.Get(), [this] { return save->TapIndicator(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Two clicks cover both directions whichever state the switch starts in, and bring it back
        // to that state.
        for (int click = 0; click < 2; ++click) {
            // Read before the click, because it chooses the button to press: the on button shows
            // while the setting is on, and pressing it turns the setting off.
            const bool before = c.item->IsOn();
            (before ? c.item->onButton : c.item->offButton)->onClick.Invoke();
            EXPECT_EQ(c.item->IsOn(), !before);
            EXPECT_EQ(c.stored(), !before);
            EXPECT_EQ(c.item->onButton->gameObject()->ActiveSelf(), !before);
            EXPECT_EQ(c.item->offButton->gameObject()->ActiveSelf(), before);
            EXPECT_EQ(c.item->onOffText->text, before ? "关" : "开");
            EXPECT_EQ(c.item->onOffText->color.g, before ? 0.0f : 1.0f) << "green when on, red when off";
        }
    }
    // The case above only asks for a volume above zero; switching on again has to restore the full
    // volume.
    EXPECT_EQ(save->MasterVolume(), 1.0f);
}

TEST_F(OptionsControllerPanelTest, TheOptionsAreWrittenWhenTheClosingStarts) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    // Taken after the opening, so any difference later comes from the switch and the closing.
    const std::string before = OptionsFile();
    panel->tapOptionsItem->OnClick();
    EXPECT_EQ(OptionsFile(), before) << "changes stay in the live settings while open";
    menu->BackToPreviousPanel();
    // One step starts the closing without finishing it, so the file must already differ while the
    // animation is still running.
    run.Step();
    EXPECT_TRUE(panel->runningAnimation) << "the closing is under way";
    EXPECT_NE(OptionsFile(), before);
    run.RunSeconds(2.0);
    EXPECT_EQ(menu->CurrentPanel(), "Main Menu Controller Panel");
}

TEST_F(OptionsControllerPanelTest, DebugButtonsShowAndWorkOnlyInDebugMode) {
    testutil::TempDir overlay;
    // The temporary folder is laid over the packaged resources, so debugMode.txt can be supplied
    // from there.
    engine::Resources::SetOverlayRoots({overlay.Path()});
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay.Path() + "/debugMode.txt", debug ? "1" : "0"));
        // Has to follow the write, so that the second pass does not go on with the answer of the
        // first.
        Varel::DebugMode::ResetForTests();
        // Cleared on each pass, so a finished tutorial can only come from the debug action below.
        save->GetLevelProgress(0, 0)->finished = false;
        Panel* panel = Open();
        ASSERT_NE(panel, nullptr);
        for (const auto& object : panel->debugObjects) EXPECT_EQ(object->ActiveSelf(), debug);
        // The action is recognised in both modes and returns true; outside debug mode it just has
        // no effect on the progress.
        EXPECT_TRUE(panel->OnAction("DebugTutorialDone"));
        EXPECT_EQ(save->GetLevelProgress(0, 0)->finished, debug);
        // Removes the menu with its panel, so the next pass opens a new one that reads the changed
        // mode; the step lets the destruction take place.
        engine::Destroy(menu->gameObject());
        run.Step();
    }
}

TEST_F(OptionsControllerPanelTest, CreditsReleasedMidwayContinueFromThereAndStartAgainAtTheBottom) {
    Panel* panel = Open();
    ASSERT_NE(panel, nullptr);
    CreditsController* credits = panel->credits.Get();
    ASSERT_NE(credits, nullptr);
    engine::ScrollRect* scroll = credits->scroll.Get();
    // Starts a pass at the top, where the normalized position is 1; the bottom is 0.
    credits->ScrollInitializer();
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f);
    run.RunSeconds(3.0);  // a quarter of a pass
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.75f, 0.03f);

    // From here the automatic scroll must hold still, so the position set by hand on the next line
    // stays through a whole second.
    credits->OnDragBegin();
    scroll->SetVerticalNormalizedPosition(0.5f);
    run.RunSeconds(1.0);
    EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.5f) << "held while dragged";
    credits->OnDragEnd();
    // Three seconds are a quarter of a pass, so the scroll runs from 0.5 to 0.25. Starting over at
    // the top would give 0.75 instead.
    run.RunSeconds(3.0);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 0.03f) << "on from where it was released";
    // Another quarter takes 0.25 down to 0, where the scroll jumps back to 1. The loose bound
    // leaves room for the first frames of the new pass.
    run.RunSeconds(3.0);
    EXPECT_GT(scroll->VerticalNormalizedPosition(), 0.9f) << "the bottom reached, back to the top";
}

// Needs no menu or world, as Classify works on the tag alone.
TEST(LanguageChecker, ClassifiesTheChineseVariantOfALanguageTag) {
    const std::pair<const char*, ChineseLanguageType> cases[] = {
        {"zh-Hant-HK", ChineseLanguageType::Traditional}, {"zh-Hans-HK", ChineseLanguageType::Simplified},
        {"zh-TW", ChineseLanguageType::Traditional},      {"zh-MO", ChineseLanguageType::Traditional},
        {"zh-CN", ChineseLanguageType::Simplified},       {"zh", ChineseLanguageType::Unknown},
        {"en-US", ChineseLanguageType::Unknown},
    };
    // A script in the tag outweighs the region, so zh-Hans-HK is Simplified although zh-MO and
    // zh-TW are Traditional by region. A bare zh says neither.
    for (const auto& [tag, type] : cases) EXPECT_EQ(LanguageChecker::Classify(tag), type) << tag;
    EXPECT_EQ(LanguageChecker::GetChineseLanguageType(), ChineseLanguageType::Unknown);
}

}  // namespace

}  // namespace tilehop
