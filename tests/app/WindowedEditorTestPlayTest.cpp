// The editor's test play end to end in the game's window on a private Xvfb display: the
// editor opens, a short track with a spike is drawn and saved through the document controller,
// the test play runs it in the game scene with the oracle tapping until it finishes, the results
// screen's okay button is clicked and the editor comes back with the level open. A picture is
// taken at each step (TILEHOP_EDITOR_SHOTS=<folder> keeps copies). Skipped without Xvfb.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <string>
#include <vector>

#include "WindowedGameFixture.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiButton.h"
#include "editor/core/LevelEditorController.h"
#include "editor/core/LevelEditorOpener.h"
#include "engine/io/FileSystem.h"
#include "engine/scene/World.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/level/TileData.h"
#include "meta/results/ResultsPanel.h"

namespace tilehop {

namespace {

using windowedgame::Count;
using windowedgame::LoadPng;

constexpr int kW = 960, kH = 540;
constexpr const char* kTrack = "Window Track";
constexpr const char* kShots = "TILEHOP_EDITOR_SHOTS";

class WindowedEditorTestPlayTest : public windowedgame::WindowedGameFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    static bool EditorOpen() {
        const auto* opener = engine::World::Current().FindObjectOfType<LevelEditorOpener>();
        return opener != nullptr && opener->Opened() && SceneLoader::Pending() == nullptr;
    }
    // The picture of this step: its pixels far from black (the window shows something) and the
    // orange of the spike's cell in the 2D grid (top half).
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
    // Clicks an interface element of the game's screens in the middle of the part of it that
    // lies inside the window.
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
        ASSERT_LT(bottom + 2.0f, top) << "the button is outside the window";
        ClickAt(static_cast<int>((low.x + high.x) * 0.5f), kH - static_cast<int>((bottom + top) * 0.5f));
    }
    static std::vector<TileDataPtr> Track() {
        std::vector<TileDataPtr> tiles;
        for (int i = 0; i < 20; ++i) {
            TileType type = i == 0    ? TileType::Start
                            : i == 19 ? TileType::End
                            : i == 7  ? TileType::Spike
                                      : TileType::Basic;
            tiles.push_back(TileData::Make(Position(i, 0, 0), type));
        }
        return tiles;
    }
};

TEST_F(WindowedEditorTestPlayTest, DrawSaveTestPlayAndReturnToTheEditor) {
    run.editor = true;
    WindowedOptions options;
    options.demo = true;  // the oracle taps in the test play
    Open(options, kW, kH);
    ASSERT_TRUE(StepUntil(EditorOpen, 10.0));
    StepFor(0.3);
    EXPECT_GT(Shot("1-editor.png").lit, 500);

    LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->CreateLevel(std::string(kTrack)));
    editor->CreateTiles(Track());
    editor->SetTheme(ThemeId::Jungle);
    StepFor(0.5);
    EXPECT_GT(Shot("2-track.png").spike, 200) << "no spike in the 2D grid";
    ASSERT_TRUE(editor->SaveLevel(false));
    EXPECT_TRUE(engine::FileSystem::IsFile(saves.Path() + "/Resources/LevelSaveFiles/" + kTrack + ".bytes"));

    editor->TestLevel();
    ASSERT_TRUE(StepUntil(Playing, 15.0)) << err.str();
    ASSERT_TRUE(GameController::Instance()->editorTestData);
    EXPECT_EQ(GameController::Instance()->editorTestData->levelName, kTrack);
    StepFor(1.0);
    EXPECT_GT(Shot("3-test-play.png").lit, 500);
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
    EXPECT_GT(Shot("4-results.png").lit, 500);
    // The game's screens are laid out upright: in this wide window the buttons' lower half is
    // below its edge, so the click goes to the visible part of the okay button.
    ClickVisiblePart(engine::World::Current().FindObjectOfType<ResultsPanel>()->okayButton->gameObject());
    ASSERT_TRUE(StepUntil([] { return SceneLoader::Pending() != nullptr; }, 2.0)) << "okay did not leave the run";
    ASSERT_TRUE(StepUntil(EditorOpen, 15.0));
    StepFor(0.5);

    LevelEditorController* back = LevelEditorController::Instance();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->LevelName(), kTrack);
    EXPECT_EQ(back->ThemeID(), ThemeId::Jungle);
    ASSERT_NE(back->Level2D(), nullptr);
    EXPECT_EQ(back->Level2D()->TileCount(), static_cast<int32_t>(Track().size()));
    EXPECT_GT(Shot("5-editor-again.png").spike, 200) << "the reopened level shows no spike";
}

}  // namespace

}  // namespace tilehop

#endif
