// The editor's main GUI in the editor scene: focus by pointing, the file buttons, warnings,
// tooltips, the command names the buttons call, and the test commands with the overwrite
// question.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorGuiFixture.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/files/EnterNamePopup.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/gui/files/SurePopup.h"
#include "core/model/LevelEditorTestData.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/gui/LevelEditorButton.h"
#include "editor/modules/CameraWindow.h"
#include "editor/panel/LevelEditorGUI.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

namespace {

// Calls the editor's main GUI in a started scene and checks what is left behind: the focused
// module, the popup on top, the level files, the state of buttons and tooltips, and the scene load
// that a test play leaves pending. The tests open the scene themselves, so that one can set the
// log level beforehand. Popups and button delays take frames, so Step runs between a call and its
// check. A pending test play is read before a frame can run it, and Answer plays the user's part
// in the overwrite question.
class MainGuiTest : public EditorGuiTest {
  protected:
    void SetUp() override {
        EditorGuiTest::SetUp();
        // The game and loading scenes a test play goes to (empty here: the tests look at the
        // pending load before any frame runs it).
        world.Scenes().Register(3, "Game", [](engine::World&) {});
        world.Scenes().Register(SceneLoader::loadingScene, "Loading", [](engine::World&) {});
    }
    // Gives null both for a missing object and for one without a camera.
    engine::Camera* CameraOn(const char* name) const {
        engine::GameObject* object = Object(name);
        return object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
    }
    engine::Button* ButtonNamed(const char* name) const {
        engine::GameObject* object = Object(name);
        return object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    }
    // The popup on top and the messages it was opened with.
    std::string TopPopup() const { return manager->GetTopPopup(); }
    // Names and saves the open level, then lets the file buttons come back.
    void SaveAs(const std::string& name) {
        // An assertion in a helper returns from the helper alone; the calling test goes on with a
        // failure recorded.
        ASSERT_TRUE(editor->SaveAsLevel(name));
        // The buttons return one second after a save, and 30 frames are half a second here, so 70
        // frames are just enough with some to spare.
        Step(70);
    }
    // Gives null when no load is pending, when the load is for a scene other than 3, or when it
    // carries no data. A null result thus means that no test play was started. The record comes
    // from the pending loader, so read it before running frames.
    static const LevelEditorTestData* PendingTest() {
        const SceneLoader* loader = SceneLoader::Pending();
        if (loader == nullptr || loader->levelToLoad != 3 || !loader->levelData) return nullptr;
        return loader->levelData->Get<LevelEditorTestData>(PayloadKeys::kLevelEditorTestData);
    }
    // Answers the open sure popup (after okay no frame runs, so a started test stays pending).
    void Answer(bool okay) {
        // The popup has to be loaded already, as the lookup's result is used unchecked. Callers
        // run 40 frames after the call that opens it. The cast gives null if another kind of panel
        // sits there.
        auto* sure = dynamic_cast<SurePopup*>(manager->GetLoadedPopupWithId(SurePopup::kId)->panel.Get());
        ASSERT_NE(sure, nullptr);
        if (okay) {
            sure->OnOkay();
            return;
        }
        // Cancelling is followed by an explicit close and the frames it takes, so that the next
        // question can open on a clear screen.
        sure->OnCancel();
        manager->ClosePopup(SurePopup::kId);
        Step(40);
    }
};

TEST_F(MainGuiTest, SelectFocusesTheFirstModuleInMapOrderUnderThePointerElseTheControlPanel) {
    // Every log level, so the focus line is written.
    testutil::TempDir logLevel;
    ASSERT_TRUE(engine::FileSystem::WriteAllText(logLevel / "logMode.txt", "4"));
    // The overlay and the reset come before the editor opens, so that the level from the file is
    // in force when the GUI writes its lines.
    engine::Resources::SetOverlayRoots({logLevel.Path()});
    Varel::DebugMode::ResetForTests();
    OpenEditorGui();
    // The scene's three module cameras: the grid, the theme camera the rig made, the spline view.
    engine::Camera* grid = gui->CameraOf(SelectedModule::Editor2D);
    engine::Camera* preview = gui->CameraOf(SelectedModule::Editor3D);
    engine::Camera* curvy = gui->CameraOf(SelectedModule::Curvy);
    ASSERT_EQ(grid, CameraOn("Grid 2D Camera"));
    ASSERT_NE(preview, nullptr);
    ASSERT_NE(curvy, nullptr);
    // The control panel has no camera of its own; it is what Select falls back to when no window
    // lies under the pointer.
    EXPECT_EQ(gui->CameraOf(SelectedModule::ControlPanel), nullptr);
    // The rectangles are fractions of the 1920 x 1080 screen, measured from the bottom left. The
    // grid covers y 540 to 1080, the preview x 0 to 1152 and y 0 to 756, and the spline view x 768
    // to 1152 and y 0 to 756. Point (300, 650) therefore lies in both the grid and the preview,
    // and (1500, 200) in none.
    grid->rect = {0.0f, 0.5f, 1.0f, 0.5f};
    preview->rect = {0.0f, 0.0f, 0.6f, 0.7f};
    curvy->rect = {0.4f, 0.0f, 0.2f, 0.7f};
    // Where two windows overlap the module listed first in the map wins.
    auto position = [&](SelectedModule module) {
        for (size_t i = 0; i < gui->moduleCams.size(); ++i)
            if (gui->moduleCams[i].first == module) return i;
        return gui->moduleCams.size();
    };
    const SelectedModule firstOf2DAnd3D = position(SelectedModule::Editor2D) < position(SelectedModule::Editor3D)
                                              ? SelectedModule::Editor2D
                                              : SelectedModule::Editor3D;
    const SelectedModule firstOf3DAndCurvy = position(SelectedModule::Editor3D) < position(SelectedModule::Curvy)
                                                 ? SelectedModule::Editor3D
                                                 : SelectedModule::Curvy;
    struct Case {
        float x, y;
        SelectedModule expected;
    };
    const Case cases[] = {
        {960, 1000, SelectedModule::Editor2D},      // the 2D view only
        {300, 200, SelectedModule::Editor3D},       // the 3D view only
        {300, 650, firstOf2DAnd3D},                 // 2D and 3D
        {960, 200, firstOf3DAndCurvy},              // 3D and spline view
        {1500, 200, SelectedModule::ControlPanel},  // neither
    };
    for (const Case& c : cases) {
        // Clears the focus between cases, so a result left over from the case before cannot pass.
        input->ChangeSelectedInputModule(SelectedModule::None);
        PointAt(c.x, c.y);
        gui->OnEditorActionActivated(LevelEditorActionType::Select);
        EXPECT_EQ(input->GetSelectedModule(), c.expected) << c.x << ", " << c.y;
        EXPECT_TRUE(log.Contains(std::string("Selected module is: ") + std::string(ToName(c.expected))));
    }
    // Only Select moves the focus.
    PointAt(960, 1000);
    // The focus is on the control panel from the last case and the pointer is over the 2D view, so
    // a wrong move of the focus would show as Editor2D.
    gui->OnEditorActionActivated(LevelEditorActionType::Undo);
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::ControlPanel);
}

TEST_F(MainGuiTest, SelectIsIgnoredWhileAPopupIsOpenAndBeforeTheCamerasAreKnown) {
    OpenEditorGui();
    input->ChangeSelectedInputModule(SelectedModule::Curvy);
    PointAt(960, 540);
    // Puts the GUI back by hand to the state before its cameras are found; FindCams sets the flag
    // again.
    gui->initialized = false;
    gui->OnEditorActionActivated(LevelEditorActionType::Select);
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Curvy) << "before FindCams";
    gui->FindCams();
    manager->OpenPopup(SurePopup::kId);
    Step(40);
    ASSERT_EQ(TopPopup(), SurePopup::kId);
    gui->OnEditorActionActivated(LevelEditorActionType::Select);
    EXPECT_EQ(input->GetSelectedModule(), SelectedModule::Curvy) << "under a popup";
    manager->ClosePopup(SurePopup::kId);
    Step(40);
    // The pointer has not moved since the two ignored calls. That the focus changes now shows that
    // the flag and the popup held it back, not the place of the pointer.
    gui->OnEditorActionActivated(LevelEditorActionType::Select);
    EXPECT_NE(input->GetSelectedModule(), SelectedModule::Curvy);
}

TEST_F(MainGuiTest, FindCamsSkipsInactiveWindowsAndKeepsTheFirstCameraOfAModule) {
    OpenEditorGui();
    engine::GameObject* second = world.CreateGameObject("Second 2D Camera");
    second->AddComponent<engine::Camera>();
    // A second active window for a module that already has one: the scene's own camera must keep
    // its place in the map.
    second->AddComponent<CameraWindow>()->module = SelectedModule::Editor2D;
    engine::GameObject* curvy = world.CreateGameObject("Second Curvy Camera");
    engine::Camera* curvyCamera = curvy->AddComponent<engine::Camera>();
    curvy->AddComponent<CameraWindow>()->module = SelectedModule::Curvy;
    curvy->SetActive(false);
    // The scene's own spline view is switched off too, so the added one is the only candidate.
    ASSERT_NE(gui->CameraOf(SelectedModule::Curvy), nullptr);
    // CameraOf answers from the map made by the last FindCams, so switching windows on or off has
    // no effect on it until FindCams runs again.
    gui->CameraOf(SelectedModule::Curvy)->gameObject()->SetActive(false);
    gui->FindCams();
    EXPECT_EQ(gui->CameraOf(SelectedModule::Editor2D), CameraOn("Grid 2D Camera"));
    // With both spline windows inactive the module has no camera at all, and the old entry is
    // gone.
    EXPECT_EQ(gui->CameraOf(SelectedModule::Curvy), nullptr);
    curvy->SetActive(true);
    gui->FindCams();
    EXPECT_EQ(gui->CameraOf(SelectedModule::Curvy), curvyCamera);
    EXPECT_TRUE(gui->initialized);
}

TEST_F(MainGuiTest, FileButtonsComeBackOneSecondAfterTheFirstLevelAndEachSaveOrLoad) {
    OpenEditorGui();
    const LevelEditorGUI* panel = gui->panel.Get();
    ASSERT_NE(panel, nullptr);
    // With an empty list the check below would be true for either state and prove nothing.
    ASSERT_FALSE(panel->filePanelDeactiveButtons.empty());
    // True when the buttons without exception are in the asked state. A missing button gives false
    // for both states, so allInteractable(false) is not the opposite of allInteractable(true).
    auto allInteractable = [&](bool on) {
        for (const auto& button : panel->filePanelDeactiveButtons) {
            if (button.Get() == nullptr || button.Get()->Interactable() != on) return false;
        }
        return true;
    };
    // Together with the 6 frames of OpenEditorGui this is frame 11, far from the 60 that make a
    // second.
    Step(5);
    EXPECT_TRUE(allInteractable(false)) << "right after the start";
    Step(70);
    EXPECT_TRUE(allInteractable(true)) << "a second after the first level opened";
    // Switched off by hand, the buttons must stay off for two seconds, as they are brought back by
    // a load or save and not by a running check.
    for (const auto& button : panel->filePanelDeactiveButtons) button.Get()->SetInteractable(false);
    Step(120);
    EXPECT_TRUE(allInteractable(false)) << "no load or save since";
    ASSERT_TRUE(editor->SaveAsLevel("fresh"));
    Step(30);
    EXPECT_TRUE(allInteractable(false)) << "half a second after the save";
    // 30 + 40 = 70 frames since the save, past the second.
    Step(40);
    EXPECT_TRUE(allInteractable(true)) << "a second after the save";
}

TEST_F(MainGuiTest, WarningsGoRedToTheControlPanelAndNowhereWithoutOne) {
    OpenEditorGui();
    LevelEditorGUI* panel = gui->panel.Get();
    ASSERT_NE(panel, nullptr);
    gui->ShowWarning("Invalid selection");
    Step(1);
    ASSERT_NE(panel->warningText.Get(), nullptr);
    EXPECT_EQ(panel->warningText.Get()->text, "<color=#ff0000>Invalid selection</color>");
    // Takes away the GUI's reference while the panel itself lives on. The second warning must be
    // dropped quietly, and the local pointer shows that the old text still stands.
    gui->panel = nullptr;
    gui->ShowWarning("other");
    Step(1);
    ASSERT_NE(panel->warningText.Get(), nullptr);
    EXPECT_EQ(panel->warningText.Get()->text, "<color=#ff0000>Invalid selection</color>");
}

TEST_F(MainGuiTest, TooltipsToggleOnEveryCallAndShowTheFirstBindingOrADash) {
    OpenEditorGui();
    ASSERT_FALSE(gui->editorBtns.empty());
    // The lookup goes by path and finds inactive objects too, so it does not matter whether the
    // toolbar row is shown.
    LevelEditorButton* save = GuiObject(std::string(kFileRow) + "Save")->GetComponent<LevelEditorButton>();
    ASSERT_NE(save, nullptr);
    gui->ShowTooltip();
    ASSERT_TRUE(gui->showing);
    engine::GameObject* tip = save->toolTip.Get();
    ASSERT_NE(tip, nullptr);
    // A tooltip below an inactive button cannot be active in the hierarchy, so that case is
    // accepted.
    EXPECT_TRUE(tip->ActiveInHierarchy() || !save->gameObject()->ActiveInHierarchy());
    const std::vector<std::string> bound = input->Tooltip(LevelEditorActionType::SaveLevel);
    const auto* text = tip->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr);
    // Several bindings may exist for one action; the tooltip shows the first, or a dash when there
    // is none.
    EXPECT_EQ(text->text, bound.empty() ? std::string("-") : bound.front());
    gui->ShowTooltip();
    EXPECT_FALSE(gui->showing);
    // Looks at the tooltip's own flag, which does not depend on whether its parents are shown.
    EXPECT_FALSE(tip->ActiveSelf());
    gui->ShowTooltip();
    EXPECT_TRUE(tip->ActiveSelf());
    // The same object is switched off and on again, so repeated calls do not pile up tooltips.
    EXPECT_EQ(save->toolTip.Get(), tip) << "made once";
}

TEST_F(MainGuiTest, AnActionButtonPressesAndReleasesItsActionWhoseDefinitionRunsTheCommand) {
    OpenEditorGui();
    std::vector<std::string> seen;
    // Both events write to one list with a prefix, which makes the order of press and release
    // visible.
    input->onEditorActionActivated.Add(
        [&](LevelEditorActionType a) { seen.push_back("down " + std::string(ToName(a))); });
    input->onEditorActionDeactivated.Add(
        [&](LevelEditorActionType a) { seen.push_back("up " + std::string(ToName(a))); });
    GuiObject(std::string(kFileRow) + "Save")->GetComponent<LevelEditorButton>()->OnClick();
    // No frame has run since the click, so press and release both happen inside OnClick.
    EXPECT_EQ(seen, (std::vector<std::string>{"down SaveLevel", "up SaveLevel"}));
    // The action's definition runs the save command: an unnamed level asks for a name.
    Step(40);
    EXPECT_EQ(TopPopup(), EnterNamePopup::kId);
}

TEST_F(MainGuiTest, ButtonCommandNamesReachTheirCommands) {
    OpenEditorGui();
    editor->CreateTiles({Cell(2, 1)});
    Settle();
    // The number in the name is the signed distance: the tile goes from index 2 to 5 here, and
    // Move(-2) then takes it to 3.
    EXPECT_TRUE(gui->OnAction("Move(+3)"));  // at the last selected index, 0
    Settle();
    EXPECT_TRUE(Has(editor, 5, 1));
    EXPECT_TRUE(gui->OnAction("Move(-2)"));
    Settle();
    EXPECT_TRUE(Has(editor, 3, 1));
    // The result tells whether the name was understood: a distance that is no number, an empty one
    // and an unknown command are all refused.
    EXPECT_FALSE(gui->OnAction("Move(x)"));
    EXPECT_FALSE(gui->OnAction("Move()"));
    EXPECT_FALSE(gui->OnAction("NoSuchCommand"));

    gui->selected.type = TileType::Spike;
    ASSERT_TRUE(gui->OnAction("CreateTile"));
    const TileData& ghost = Level2DEditorController::Instance()->GhostTileType();
    EXPECT_EQ(ghost.type, TileType::Spike);
    EXPECT_EQ(ghost.position, Position(1, 1, 0));
    // The palette's choice lands on the selected cell, with the entry's pickup.
    Level2DEditorController* grid = Level2DEditorController::Instance();
    // Selects an empty cell away from the other tiles, so the tile found there can only come from
    // the command below.
    grid->Select(Position(6, 2, 0), true);
    gui->selected.type = TileType::Basic;
    gui->selected.pickupData.type = PickupType::Coin;
    ASSERT_TRUE(gui->OnAction("CreateTile"));
    Settle();
    const TileDataPtr placed = editor->GetTileDataWithPosition(Position(6, 2, 0));
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->type, TileType::Basic);
    EXPECT_EQ(placed->pickupData.type, PickupType::Coin);

    // Saved first, so that there is a level for the open popup to offer.
    ASSERT_TRUE(editor->SaveAsLevel("listed"));
    ASSERT_TRUE(gui->OnAction("OpenLevel"));
    Step(40);
    EXPECT_EQ(TopPopup(), LevelEditorMainGuiController::kOpenFilePopup);
}

TEST_F(MainGuiTest, TestOfANewNamedLevelSavesWithoutAskingAndCarriesTheRecord) {
    OpenEditorGui();
    // Gives the level a name without writing a file, which the check after the frames confirms.
    gui->CreatePopupCallback("course");
    Step(3);
    ASSERT_FALSE(LevelFileWritten("course"));
    // With no file of that name there is nothing to overwrite, so the save and the start of the
    // test both happen inside this call. The load is read at once, before a frame can run it.
    gui->TestFromStart();
    EXPECT_TRUE(LevelFileWritten("course"));
    const LevelEditorTestData* record = PendingTest();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->levelName, "course");
    EXPECT_FALSE(record->overrideStartPosition);
    EXPECT_FALSE(record->isGameData);
    EXPECT_EQ(record->themeId, editor->ThemeID());
}

TEST_F(MainGuiTest, TestOfAnExistingLevelAsksFirstAndRunsThePendingTestOnOkay) {
    OpenEditorGui();
    SaveAs("course");
    // The selected cell becomes the start position when testing from the selection; testing from
    // the start does not use it.
    Level2DEditorController::Instance()->Select(Position(7, 2, 0), true);

    // The file exists since SaveAs, so the test has to wait for the answer.
    gui->TestFromStart();
    Step(40);
    ASSERT_EQ(TopPopup(), SurePopup::kId);
    EXPECT_EQ(PendingTest(), nullptr) << "no test before the answer";
    Answer(false);
    EXPECT_EQ(PendingTest(), nullptr) << "cancel keeps the editor as it was";

    gui->TestFromSelectionAsEndless();
    Step(40);
    ASSERT_EQ(TopPopup(), SurePopup::kId);
    // Okay carries on with the test that asked the question, so the record must show both the
    // selected start and the endless mode, though the cancelled test before had neither.
    Answer(true);
    const LevelEditorTestData* record = PendingTest();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->overrideStartPosition);
    EXPECT_EQ(record->startPosition, Position(7, 2, 0));
    EXPECT_TRUE(record->endless);
}

TEST_F(MainGuiTest, APlainSaveConfirmedAfterACancelledTestStartsNoTest) {
    OpenEditorGui();
    SaveAs("course");
    gui->TestFromSelection();
    Step(40);
    // The cancel has to forget the requested test. A plain save asks through the same popup, so a
    // flag left set would turn its okay into a test play.
    Answer(false);
    gui->SaveLevel();
    Step(40);
    ASSERT_EQ(TopPopup(), SurePopup::kId);
    Answer(true);
    EXPECT_EQ(PendingTest(), nullptr);
    // The three requests are checked as well, since one left set could still act on a later
    // answer.
    EXPECT_FALSE(gui->testFromStart || gui->testFromSelection || gui->testAsEndless);
}

TEST_F(MainGuiTest, AnUnnamedLevelAsksForANameInsteadOfSavingOrTesting) {
    OpenEditorGui();
    ASSERT_FALSE(editor->LevelName().has_value());
    // The list of files is taken before the call, so the last check shows that nothing was written
    // under any name.
    const auto before = LevelFiles();
    gui->TestFromStart();
    Step(40);
    // The question for a name takes the place of the save, and the test does not start behind the
    // popup.
    EXPECT_EQ(TopPopup(), EnterNamePopup::kId);
    EXPECT_EQ(PendingTest(), nullptr);
    EXPECT_EQ(LevelFiles(), before);
}

}  // namespace

}  // namespace tilehop
