// The control panel in the editor scene: the palette and its key choice, the theme and
// preview-aspect dropdowns, the environment switches, the information text and the warning
// line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorPanelFixture.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

namespace {

// A button without an "Index" child or without a text on it yields an empty string, so the
// caller's comparison fails with a readable message instead of dereferencing null.
std::string LabelOf(const engine::Button& button) {
    engine::Transform* label = button.transform()->Find("Index");
    if (label == nullptr) return "";
    const auto* text = label->gameObject()->GetComponent<engine::Text>();
    return text != nullptr ? text->text : "";
}

// Compares just the kind, the pickup kind and the editor text; two entries that agree in these
// three count as the same even if other fields differ.
bool SameEntry(const Prefab2DDatabase::TileDataEntry& a, const Prefab2DDatabase::TileDataEntry& b) {
    return a.type == b.type && a.pickupData.type == b.pickupData.type && a.editorOnlyText == b.editorOnlyText;
}

TEST_F(EditorPanelTest, PaletteIsNumberedFromOneAndItsFirstEntryIsChosenAtOpening) {
    const auto& entries = Prefab2DDatabase::Instance()->entriesForEditor;
    ASSERT_GE(entries.size(), 3u);
    ASSERT_EQ(panel->platformButtons.size(), entries.size());
    // The label counts from one while the index counts from zero: the button at index 0 reads "1".
    for (size_t i = 0; i < entries.size(); ++i) {
        const engine::Button* button = panel->platformButtons[i].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(LabelOf(*button), std::to_string(i + 1)) << "entry " << i;
        EXPECT_NE(button->gameObject()->GetComponentInChildren<Tile>(true), nullptr)
            << "entry " << i << " shows no tile";
    }
    EXPECT_EQ(panel->SelectedPaletteIndex(), 0);
    EXPECT_TRUE(SameEntry(mainGui->selected, entries[0]));
    EXPECT_EQ(panel->parentForPlatforms->SelectionIndex(), 0);
    // The selection marker is a child of the chosen button, so its parent tells which button is
    // highlighted.
    EXPECT_EQ(panel->selection->transform()->Parent(), panel->platformButtons[0]->transform());
}

TEST_F(EditorPanelTest, SelectXTileChoosesThePaletteEntryOfItsNumber) {
    const auto& entries = Prefab2DDatabase::Instance()->entriesForEditor;
    // The shipped binding: the key 3 carries "2".
    Stroke(engine::Key::Alpha3);
    // The binding's text is a zero-based index, so "2" picks the third entry, the one labelled
    // "3".
    ASSERT_EQ(panel->SelectedPaletteIndex(), 2);
    EXPECT_TRUE(SameEntry(mainGui->selected, entries[2]));
    EXPECT_EQ(panel->parentForPlatforms->SelectionIndex(), 2);
    EXPECT_EQ(panel->selection->transform()->Parent(), panel->platformButtons[2]->transform());

    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    ASSERT_NE(input, nullptr);
    // The cases build on each other. The first five must leave the 2 chosen by the key 3: no
    // number, no text, a negative index, an index that is refused and one too large for 32 bits.
    // Then " 4 " is accepted despite its spaces, "9" needs at least ten palette entries, and "0"
    // moves the choice from 9 back to the first entry.
    const struct {
        const char* otherData;
        int32_t chosen;
    } cases[] = {{"x", 2}, {"", 2}, {"-1", 2}, {"10", 2}, {"99999999999", 2}, {" 4 ", 4}, {"9", 9}, {"0", 0}};
    for (const auto& c : cases) {
        // The same key is bound anew for each case, so the text carried by the binding is what
        // differs between the strokes.
        input->PopulateDictionaries({{LevelEditorActionType::SelectXTile, {{engine::Key::Alpha5}}, c.otherData}}, {});
        Stroke(engine::Key::Alpha5);
        EXPECT_EQ(panel->SelectedPaletteIndex(), c.chosen) << "other data \"" << c.otherData << "\"";
    }
}

TEST_F(EditorPanelTest, DropdownsSetThemeAndPreviewAspectAndALoadedLevelShowsItsTheme) {
    const std::vector<std::string> themes = {"Laboratory", "Jungle", "Computer", "Office", "Kidsroom"};
    std::vector<std::string> shown;
    for (const auto& option : panel->themeDrop->options) shown.push_back(option.text);
    // The order matters as well as the names, because the dropdown is set by index further down: 3
    // stands for Office and 1 for Jungle.
    EXPECT_EQ(shown, themes);
    ASSERT_EQ(panel->cameraResolutionList->options.size(), 2u);
    EXPECT_EQ(panel->cameraResolutionList->options[0].text, "16:9");
    EXPECT_EQ(panel->cameraResolutionList->options[1].text, "4:3");

    // The 4:3 option comes first, so that returning to 16:9 in the second round is a real change
    // of value.
    const struct {
        int index;
        float width, height;
    } aspects[] = {{1, 4, 3}, {0, 16, 9}};
    for (const auto& a : aspects) {
        panel->cameraResolutionList->SetValue(a.index);
        EXPECT_EQ(mainGui->view3Dwidth, a.width) << a.index;
        EXPECT_EQ(mainGui->view3Dheight, a.height) << a.index;
    }

    panel->themeDrop->SetValue(3);
    Settle();
    EXPECT_EQ(editor->ThemeID(), ThemeId::Office);
    PlaceRow({TileType::Start, TileType::Basic, TileType::End});
    ASSERT_TRUE(editor->SaveAsLevel("OfficeLevel"));
    // The theme is moved away from Office after saving, so loading the level has to bring it back
    // for the checks below to hold.
    panel->themeDrop->SetValue(1);
    Settle();
    ASSERT_EQ(editor->ThemeID(), ThemeId::Jungle);

    // Showing the loaded level's theme is no choice: the level is not re-themed for it.
    int themeChanges = 0;
    // The counter is attached after both dropdown choices, so it sees just the changes made during
    // loading.
    editor->onChangedThemeEvent.Add([&](ThemeId) { ++themeChanges; });
    Run(editor, editor->LoadLevel("OfficeLevel"));
    Settle();
    EXPECT_EQ(panel->themeDrop->Value(), 3);
    EXPECT_EQ(editor->ThemeID(), ThemeId::Office);
    EXPECT_EQ(themeChanges, 0);
}

TEST_F(EditorPanelTest, SwitchesShowAndWriteTheEnvironmentConfiguration) {
    // The switches show the configuration as it was when the panel opened.
    EXPECT_EQ(panel->inverseSplineOffsetToggle->IsOn(), config->inverseSplineOffset);
    EXPECT_EQ(panel->xOffsetToggle->IsOn(), config->globalPrefabXOffset);
    config->inverseSplineOffset = true;
    config->globalPrefabXOffset = false;
    // The configuration was changed behind the panel's back; opening is the moment at which the
    // switches read it again, so the handler is called directly.
    panel->OnOpened(nullptr);
    EXPECT_TRUE(panel->inverseSplineOffsetToggle->IsOn());
    EXPECT_FALSE(panel->xOffsetToggle->IsOn());

    // Each switch is flipped away from the state checked just above, so setting it is a real
    // change that must reach the configuration.
    panel->xOffsetToggle->SetIsOn(true);
    EXPECT_TRUE(config->globalPrefabXOffset);
    panel->inverseSplineOffsetToggle->SetIsOn(false);
    EXPECT_FALSE(config->inverseSplineOffset);
    // Checked again because writing one switch must not overwrite the value the other one wrote.
    EXPECT_TRUE(config->globalPrefabXOffset);
}

TEST_F(EditorPanelTest, InfoTextHasSevenLinesAboutTheDocumentAndTheSelection) {
    const std::string before = panel->infoText->text;
    EXPECT_NE(before.find("Name: \n"), std::string::npos) << before;  // the unnamed start-up level

    PlaceRow({TileType::Start, TileType::Basic, TileType::Basic, TileType::End});
    editor->SetSplineToLevel(0, "Spline_Lab");
    editor->SetEnvironmentName("Environment_Alpha");
    ASSERT_TRUE(editor->SaveAsLevel("Alpha"));
    // This tile is added after the save, so the text must describe the open document rather than
    // the saved file. It also separates length from tile count: the row fills indices 1 to 4, the
    // coin sits at 6, and the expected length is 6 although there are five tiles. The lambda runs
    // at once, to set the pickup before the record is handed over.
    editor->CreateTiles({[] {
        TileDataPtr coin = TileData::Make(Position(6, 1, 0), TileType::Basic);
        coin->pickupData.type = PickupType::Coin;
        return coin;
    }()});
    Settle();
    grid->Select(Position(3, 1, 0), true);
    EXPECT_EQ(panel->infoText->text,
              "Name: Alpha\n"
              "Spline Name: Spline_Lab\n"
              "Environment name: Environment_Alpha\n"
              "Layer: 0\n"
              "Length: 6\n"
              "Selection: (3, 1, 0)\n"
              "Pickups: 1\n");
    EXPECT_EQ(panel->layerText->text, "0");
}

TEST_F(EditorPanelTest, WarningLineEmptiesTwoSecondsAfterTheLatestWarning) {
    engine::Text* line = panel->warningText.Get();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text, "");
    panel->DisplayWarning("first");
    EXPECT_EQ(line->text, "first");
    Step(60);  // 1 s
    panel->DisplayWarning("second");
    Step(72);  // 2.2 s after the first, 1.2 s after the second
    // A countdown still running from the first warning would have emptied the line at 2 s, before
    // this check at 2.2 s. The text being there shows that the second warning restarted the wait.
    EXPECT_EQ(line->text, "second");
    Step(54);  // 2.1 s after the second
    EXPECT_EQ(line->text, "");
}

TEST_F(EditorPanelTest, AClosedPanelNoLongerAnswersKeysOrDocumentChanges) {
    Step(40);  // the opening has ended
    panel->Close();
    Step(40);
    ASSERT_FALSE(panel->gameObject()->ActiveSelf());
    // Taken after closing, so the comparison at the end covers just what happens while the panel
    // is closed. The row placed below would otherwise alter the text, which reports the length of
    // the level.
    const std::string info = panel->infoText->text;
    Stroke(engine::Key::Alpha3);
    // On an open panel this key chooses index 2, so a 0 here means that the stroke was ignored and
    // the opening choice stands.
    EXPECT_EQ(panel->SelectedPaletteIndex(), 0);
    PlaceRow({TileType::Start, TileType::End});
    EXPECT_EQ(panel->infoText->text, info);
}

}  // namespace

}  // namespace tilehop
