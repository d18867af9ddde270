// The editor end to end in the game's window on a private Xvfb display, driven by SDL mouse,
// key and text events only, as a designer would: the editor opens on a new level, a click
// focuses the 2D grid, palette clicks choose Start, Basic, Spike and End, cell clicks and
// Shift+click rubber bands with the create key (Space) lay a short track, Save asks for a name
// that is typed into the name popup, "Test From Start" (after the overwrite question) runs the
// level in the game scene with the oracle tapping until it finishes, the results screen's okay
// button is clicked and the editor comes back with the level open. A picture is taken at each
// step (TILEHOP_EDITOR_SHOTS=<folder> keeps copies). Skipped without Xvfb.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <string>
#include <vector>

#include "WindowedEditorFixture.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiButton.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/files/EnterNamePopup.h"
#include "core/gui/files/SurePopup.h"
#include "editor/core/LevelEditorController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/panel/LevelEditorGUI.h"
#include "engine/io/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/TileData.h"
#include "meta/results/ResultsPanel.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;
constexpr const char* kTrack = "track 2";  // a space and a digit: both are editor keys too
constexpr const char* kShots = "TILEHOP_EDITOR_SHOTS";
// The track: Start at 0, Basic up to 18 with a Spike at 7, End at 19, all on row kRow.
constexpr int kLength = 20, kSpikeAt = 7, kRow = 1;
// Palette entries (the 2D database's editor list).
constexpr int kBasic = 0, kStart = 1, kEnd = 2, kSpike = 3;

class WindowedEditorTestPlayTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    // The editor open with no scene load on the way (the way back from a test play).
    static bool EditorSettled() { return EditorOpen() && SceneLoader::Pending() == nullptr; }
    static engine::GameObject* Gui(const std::string& path) {
        engine::GameObject* root = engine::World::Current().Find("Level Editor GUI");
        engine::Transform* t = root != nullptr ? root->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static engine::GameObject* Child(engine::Component* of, const std::string& path) {
        engine::Transform* t = of != nullptr ? of->transform()->Find(path) : nullptr;
        return t != nullptr ? t->gameObject() : nullptr;
    }
    static SelectedModule Focus() { return LevelEditorInputManager::Instance()->GetSelectedModule(); }
    static std::string TopPopup() {
        const auto* manager = Varel::GuiManager::GuiPanelManager::Instance();
        return manager != nullptr ? std::string(manager->GetTopPopup()) : std::string();
    }

    // The picture of this step: its pixels far from black (the window shows something) and the
    // orange of the spike's cell in the 2D grid (the upper half).
    struct Picture {
        int lit = 0;
        int spike = 0;
    };
    Picture Shot(const std::string& file) {
        const std::string path = Capture(file, kShots);
        EXPECT_FALSE(path.empty()) << file;
        if (path.empty()) return {};
        const testpng::Image shot = LoadPng(path);
        EXPECT_EQ(shot.width, kW);
        return {Count(shot, 0, kW, 0, kH, [](const uint8_t* p) { return p[0] + p[1] + p[2] > 150; }),
                Count(shot, 0, kW, kH / 2, kH,
                      [](const uint8_t* p) { return p[0] > 200 && p[1] > 100 && p[1] < 180 && p[2] < 90; })};
    }

    // The window pixel (y from the top) of the middle of a 2D grid cell.
    static std::pair<int, int> PixelOfCell(int index, int height) {
        const Level2DEditorController* grid = Level2DEditorController::Instance();
        const engine::Vector3 world = grid->LevelRoot()->TransformPoint(
            engine::Vector3(static_cast<float>(index), static_cast<float>(height - 1), 0.0f));
        const engine::Vector3 screen = grid->ViewCamera()->WorldToScreenPoint(world);
        return {static_cast<int>(screen.x), kH - static_cast<int>(screen.y)};
    }
    void ClickCell(int index) {
        const auto [x, y] = PixelOfCell(index, kRow);
        ASSERT_TRUE(x >= 0 && x < kW && y >= 0 && y < kH) << "cell " << index << " is off screen";
        ClickAt(x, y);
        ASSERT_TRUE(StepFor(0.1));
    }
    void Keys(std::initializer_list<std::pair<SDL_Scancode, bool>> strokes) {
        for (const auto& [code, down] : strokes) {
            Push(Key(down, code));
            ASSERT_TRUE(StepOnce());
        }
        ASSERT_TRUE(StepFor(0.1));
    }
    // Clicks an element wherever the window shows it, in the middle of its visible part (the
    // game's screens are laid out upright, so in a wide window a button may reach past the edge).
    void ClickVisiblePart(engine::GameObject* element) {
        ASSERT_NE(element, nullptr);
        auto* rect = element->GetComponent<engine::RectTransform>();
        ASSERT_NE(rect, nullptr);
        engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        engine::Vector2 low, high;
        ASSERT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, corners[0], low));
        ASSERT_TRUE(engine::RectTransformUtility::WorldToScreenPoint(*rect, corners[2], high));
        const float bottom = std::max(low.y, 0.0f), top = std::min(high.y, static_cast<float>(kH));
        ASSERT_LT(bottom + 2.0f, top) << element->Name() << " is outside the window";
        ClickAt(static_cast<int>((low.x + high.x) * 0.5f), kH - static_cast<int>((bottom + top) * 0.5f));
        ASSERT_TRUE(StepFor(0.2));
    }
    // The designer's way to put one kind of tile: the palette entry, a click into the grid that
    // gives it the focus back, the cells (a Shift+click draws the band from the cell before it),
    // then the create key.
    void Lay(int entry, int from, int to) {
        LevelEditorGUI* panel = LevelEditorGUI::Instance();
        ASSERT_LT(static_cast<size_t>(entry), panel->platformButtons.size());
        ClickVisiblePart(panel->platformButtons[entry]->gameObject());
        ASSERT_EQ(panel->SelectedPaletteIndex(), entry);
        const auto [x, y] = PixelOfCell(from, kRow + 6);
        ClickAt(x, y);
        ASSERT_EQ(Focus(), SelectedModule::Editor2D);
        ClickCell(from);
        if (to != from) {
            Push(Key(true, SDL_SCANCODE_LSHIFT));
            ASSERT_TRUE(StepOnce());
            ClickCell(to);
            Keys({{SDL_SCANCODE_LSHIFT, false}});
        }
        ASSERT_EQ(Level2DEditorController::Instance()->SelectedTiles().size(), static_cast<size_t>(to - from + 1));
        Keys({{SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_SPACE, false}});
    }
    // Types the text as a keyboard would: each character's key press, its text and its release.
    void Type(const std::string& text) {
        for (char c : text) {
            const SDL_Scancode code = c == ' '               ? SDL_SCANCODE_SPACE
                                      : c >= '1' && c <= '9' ? static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'))
                                      : c == '0'             ? SDL_SCANCODE_0
                                                             : static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
            Push(Key(true, code));
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = game->Backend().WindowId();
            e.text.text[0] = c;
            Push(e);
            ASSERT_TRUE(StepOnce());
            Push(Key(false, code));
            ASSERT_TRUE(StepOnce());
        }
    }
    static TileType TypeAt(int index) {
        TileDataPtr tile = LevelEditorController::Instance()->GetTileDataWithPosition(Position(index, kRow, 0));
        return tile != nullptr ? tile->type : TileType::Empty;
    }
    static TileType Expected(int index) {
        return index == 0             ? TileType::Start
               : index == kLength - 1 ? TileType::End
               : index == kSpikeAt    ? TileType::Spike
                                      : TileType::Basic;
    }
};

TEST_F(WindowedEditorTestPlayTest, LayATrackNameItTestItAndComeBackToItByMouseAndKeys) {
    WindowedOptions options;
    options.demo = true;  // the oracle taps in the test play
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("", kW, kH, options));
    ASSERT_TRUE(StepFor(0.5));
    LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(Level2DEditorController::Instance(), nullptr);
    ASSERT_NE(LevelEditorInputManager::Instance(), nullptr);
    ASSERT_NE(LevelEditorGUI::Instance(), nullptr);
    EXPECT_FALSE(editor->LevelName().has_value());
    ASSERT_EQ(editor->Level2D()->TileCount(), 0);
    const ThemeId theme = editor->ThemeID();
    EXPECT_GT(Shot("1-editor.png").lit, 500);

    // The track, kind by kind from the palette.
    Lay(kStart, 0, 0);
    Lay(kBasic, 1, kSpikeAt - 1);
    Lay(kSpike, kSpikeAt, kSpikeAt);
    Lay(kBasic, kSpikeAt + 1, kLength - 2);
    Lay(kEnd, kLength - 1, kLength - 1);
    ASSERT_TRUE(StepFor(0.5));
    for (int i = 0; i < kLength; ++i) EXPECT_EQ(TypeAt(i), Expected(i)) << "cell " << i;
    EXPECT_EQ(editor->Level2D()->TileCount(), kLength);
    EXPECT_EQ(editor->Level3D()->TileCount(), kLength);
    EXPECT_GT(Shot("2-track.png").spike, 200) << "no spike in the 2D grid";

    // Save: the level has no name yet, so the name popup asks for one.
    ClickElement(Gui("Control Panel/Toolbar/File Tab"));
    ASSERT_TRUE(StepFor(0.2));
    ClickVisiblePart(Gui("Control Panel/Toolbar/File Commands/Save"));
    ASSERT_TRUE(StepFor(0.3));
    ASSERT_EQ(TopPopup(), EnterNamePopup::kId);
    auto* popup = engine::World::Current().FindObjectOfType<EnterNamePopup>();
    ASSERT_NE(popup, nullptr);
    ClickVisiblePart(Child(popup, "Field"));
    ASSERT_TRUE(popup->text->IsFocused()) << "a click on the field does not give it the keyboard";
    Type(kTrack);
    ASSERT_TRUE(StepFor(0.2));
    EXPECT_EQ(popup->text->GetText(), kTrack);
    EXPECT_EQ(LevelEditorGUI::Instance()->SelectedPaletteIndex(), kEnd) << "the typed digit chose a palette entry";
    EXPECT_EQ(editor->Level2D()->TileCount(), kLength) << "the typed space created tiles";
    Shot("3-name-popup.png");
    ClickVisiblePart(Child(popup, "OkayButton"));
    ASSERT_TRUE(StepFor(0.5));
    EXPECT_NE(TopPopup(), EnterNamePopup::kId);
    ASSERT_EQ(editor->LevelName(), kTrack);
    EXPECT_TRUE(engine::FileSystem::IsFile(saves.Path() + "/Resources/LevelSaveFiles/" + kTrack + ".bytes"));

    // Test from start: the file exists now, so the editor asks before overwriting it.
    ClickElement(Gui("Control Panel/Toolbar/Test Tab"));
    ASSERT_TRUE(StepFor(0.2));
    ClickVisiblePart(Gui("Control Panel/Toolbar/Test Commands/Test From Start"));
    ASSERT_TRUE(StepFor(0.5));
    ASSERT_EQ(TopPopup(), SurePopup::kId);
    Shot("4-overwrite.png");
    ClickVisiblePart(Child(engine::World::Current().FindObjectOfType<SurePopup>(), "OkayButton"));
    ASSERT_TRUE(StepUntil(Playing, 15.0)) << err.str();
    ASSERT_TRUE(GameController::Instance()->editorTestData);
    EXPECT_EQ(GameController::Instance()->editorTestData->levelName, kTrack);
    ASSERT_TRUE(StepFor(1.0));
    EXPECT_GT(Shot("5-test-play.png").lit, 500);
    ASSERT_TRUE(StepUntil([] { return State() != GameState::Playing; }, 30.0));
    EXPECT_EQ(State(), GameState::FinishedSuccess);

    // The results screen; its okay button goes back to the editor.
    ASSERT_TRUE(StepUntil(
        [] {
            auto* results = engine::World::Current().FindObjectOfType<ResultsPanel>();
            return results != nullptr && !results->runningAnimation && results->okayButton &&
                   results->okayButton->Interactable();
        },
        10.0));
    EXPECT_GT(Shot("6-results.png").lit, 500);
    ClickVisiblePart(engine::World::Current().FindObjectOfType<ResultsPanel>()->okayButton->gameObject());
    ASSERT_TRUE(StepUntil(EditorSettled, 15.0)) << "okay did not go back to the editor";
    ASSERT_TRUE(StepFor(0.5));

    LevelEditorController* back = LevelEditorController::Instance();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LevelName(), kTrack);
    EXPECT_EQ(back->ThemeID(), theme);
    ASSERT_NE(back->Level2D(), nullptr);
    EXPECT_EQ(back->Level2D()->TileCount(), kLength);
    for (int i = 0; i < kLength; ++i) EXPECT_EQ(TypeAt(i), Expected(i)) << "reopened cell " << i;
    const std::string info = LevelEditorGUI::Instance()->infoText->text;
    EXPECT_NE(info.find(std::string("Name: ") + kTrack + "\n"), std::string::npos) << info;
    EXPECT_GT(Shot("7-editor-again.png").spike, 200) << "the reopened level shows no spike";
}

}  // namespace

}  // namespace tilehop

#endif
