// The shortcut list and the key capture popup from their templates in assets/Gui: the rows in
// action order, rebinding by a double click and a captured combination, Escape alone removing
// a binding, other data and engine inputs edited on a row.
#include "../../core/gui/GuiTestFixture.h"
#include "../../engine/io/TempDir.h"
#include "core/gui/files/SurePopup.h"
#include "core/save/FileManager.h"
#include "editor/input/EditKeysPopup.h"
#include "editor/input/EditorInputComponents.h"
#include "editor/input/LevelEditorInputManager.h"
#include "editor/input/PressKeyPopup.h"
#include "editor/input/ProfileManager.h"
#include "editor/input/ShortcutListElement.h"
#include "engine/io/Application.h"
#include "engine/ui/UiComponents.h"

namespace tilehop::guitest {
namespace {

using engine::Key;
using Action = LevelEditorActionType;

// The position in kEditorActionsInOrder is also the row's index. An action missing from it gives
// SIZE_MAX, which makes the at() in Row() throw instead of returning some other row.
size_t RowOf(Action action) {
    for (size_t i = 0; i < kEditorActionsInOrder.size(); ++i)
        if (kEditorActionsInOrder[i] == action) return i;
    return SIZE_MAX;
}

class KeyPopupsTest : public GuiTest {
  protected:
    testutil::TempDir persistent;
    EditKeysPopup* list = nullptr;
    LevelEditorInputManager* input = nullptr;

    void SetUp() override {
        // The path is set before the profile singleton is dropped, so the profile created
        // afterwards reads and writes in this test's temporary directory and not in one left by an
        // earlier test.
        engine::Application::SetPersistentDataPath(persistent.Path());
        ProfileManager::ResetInstance();
        engine::RegisterUiComponents();
        RegisterEditorInputComponents();
        GuiTest::SetUp();
        // This manager keeps its default resource, so with an empty game directory the rows start
        // out with the stock bindings the tests expect, such as LeftControl+Z for Undo.
        input = world.CreateGameObject("Input Manager")->AddComponent<LevelEditorInputManager>();
        list = dynamic_cast<EditKeysPopup*>(Popup(EditKeysPopup::kId));
        ASSERT_NE(list, nullptr);
        manager->OpenPopup(EditKeysPopup::kId);
        Settle(0.8);
    }
    void TearDown() override {
        ProfileManager::ResetInstance();
        engine::Application::ResetPathsForTests();
    }
    const ProfileManager& Profile() const { return ProfileManager::Instance(); }
    ShortcutListElement* Row(Action action) { return list->Rows().at(RowOf(action)); }
    static void Click(ShortcutListElement* row) { row->button->Press(); }
    // Each pair is a key and whether it goes down, played one per frame from the next frame on.
    // Keys left down stay down after the call, so a test can look at the popup in the middle of a
    // combination.
    void Keys(const std::vector<std::pair<Key, bool>>& strokes) {
        int64_t frame = engine::Time::FrameCount() + 1;
        for (const auto& [key, down] : strokes) {
            if (down)
                run.Script().KeyDownAtFrame(key, frame++);
            else
                run.Script().KeyUpAtFrame(key, frame++);
        }
        run.RunFrames(static_cast<int>(strokes.size()));
    }
    // The two clicks are 0.2 s apart, close enough to count as a double click. The row is looked
    // up again for the second click, and the longer wait lets the popup that follows open.
    void DoubleClick(Action action) {
        Click(Row(action));
        Settle(0.2);
        Click(Row(action));
        Settle(0.8);
    }
};

// The size is asserted first because front() and back() need a non-empty list. An action without
// any binding still has a row: it reads "None", has empty other data and dropdown value 0.
TEST_F(KeyPopupsTest, EveryActionButNoneHasARowInValueOrder) {
    const std::vector<ShortcutListElement*> rows = list->Rows();
    ASSERT_EQ(rows.size(), 64u);
    EXPECT_EQ(rows.front()->text->text, "CreateTileToSelectedPositions");
    EXPECT_EQ(rows.back()->text->text, "TestFromSelectAsEndless");
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->index, static_cast<int>(i));
    EXPECT_EQ(Row(Action::Undo)->keyText->text, "LeftControl+Z");
    EXPECT_EQ(Row(Action::SelectXTile)->otherData->GetText(), "0");
    EXPECT_EQ(Row(Action::ZoomIn)->engineInputDropdown->Value(), 1);
    ShortcutListElement* unbound = Row(Action::DeleteEnvironment);
    EXPECT_EQ(unbound->keyText->text, "None");
    EXPECT_EQ(unbound->otherData->GetText(), "");
    EXPECT_EQ(unbound->engineInputDropdown->Value(), 0);
}

TEST_F(KeyPopupsTest, ADoubleClickCapturesANewCombinationAndEscapeAloneRemovesIt) {
    // The other data is given a recognisable value first, so the test can tell that a new key
    // combination replaces only the keys and leaves the data alone.
    ProfileManager::Instance().SetKeyForAction(Action::Undo, {{Key::LeftControl, Key::Z}}, "kept");
    DoubleClick(Action::Undo);
    ASSERT_EQ(manager->GetTopPopup(), PressKeyPopup::kId);
    auto* capture = dynamic_cast<PressKeyPopup*>(Popup(PressKeyPopup::kId));
    // The popup shows the combination while the keys are still held. It is stored only once a key
    // goes up, here A, and the later release of LeftShift does not change it.
    Keys({{Key::LeftShift, true}, {Key::A, true}});
    EXPECT_EQ(capture->keyText->text, "LeftShift+A");
    Keys({{Key::A, false}, {Key::LeftShift, false}});
    Settle(0.8);
    EXPECT_EQ(manager->GetTopPopup(), EditKeysPopup::kId);
    EXPECT_EQ(Profile().GetProfile().userActionsWithKeys[0].keyCodeCombination.ToString(), "LeftShift+A");
    EXPECT_EQ(Profile().GetProfile().userActionsWithKeys[0].otherData, "kept");
    EXPECT_EQ(Row(Action::Undo)->keyText->text, "LeftShift+A");
    // The profile, the row text and the manager's lookup table are checked separately, because a
    // rebinding has to reach all three.
    ASSERT_NE(input->FindKeyBinding({{Key::LeftShift, Key::A}}), nullptr);

    // Escape alone: the popup stays open for it (the back key is the capture's) and the
    // action loses its key binding.
    DoubleClick(Action::Undo);
    ASSERT_EQ(manager->GetTopPopup(), PressKeyPopup::kId);
    // Press and release are played apart to show that the press alone closes nothing. The release
    // ends the capture, and a captured combination of just Escape means removal, so no binding for
    // Escape itself appears afterwards.
    Keys({{Key::Escape, true}});
    EXPECT_EQ(manager->GetTopPopup(), PressKeyPopup::kId);
    Keys({{Key::Escape, false}});
    Settle(0.8);
    EXPECT_EQ(Row(Action::Undo)->keyText->text, "None");
    EXPECT_EQ(input->FindKeyBinding({{Key::LeftShift, Key::A}}), nullptr);
    EXPECT_EQ(input->FindKeyBinding({{Key::Escape}}), nullptr);
}

TEST_F(KeyPopupsTest, ClicksASecondAndMoreApartOpenNothing) {
    ShortcutListElement* row = Row(Action::Redo);
    Click(row);
    // The clicks are 1.2 s apart, so the second one starts a new pair instead of completing the
    // first.
    Settle(1.2);
    Click(row);
    Settle(0.5);
    EXPECT_EQ(manager->GetTopPopup(), EditKeysPopup::kId);
    // The first click on a row never counts, even early in the game.
    ShortcutListElement* fresh = Row(Action::Undo);
    int doubles = 0;
    const engine::EventToken token = ShortcutListElement::OnDoubleClick().Add([&](ShortcutListElement*) { ++doubles; });
    // The negative time is the hard case: had the last click time started at 0, this click would
    // be -0.5 s from it, less than a second, and would pass for the second of a pair.
    fresh->OnClickAt(-0.5f);
    EXPECT_EQ(doubles, 0);
    // The event is static and outlives the test, while the listener holds a reference to the local
    // counter. Left subscribed, it would write to a dead variable on a later double click.
    ShortcutListElement::OnDoubleClick().Remove(token);
}

TEST_F(KeyPopupsTest, OtherDataGoesToBothBindingsAndTheDropdownRebindsTheEngineInput) {
    // The action already has an engine input in the default profile. Adding a key gives it both
    // kinds of binding, and since the profile is changed behind the list's back, the list has to
    // be refreshed to show it.
    ProfileManager::Instance().SetKeyForAction(Action::OpenContextMenu, {{Key::LeftAlt, Key::M}}, "");
    list->Refresh();
    Settle(0.1);
    Row(Action::OpenContextMenu)->otherData->onEndEdit.Invoke("menu");
    const auto& p = Profile().GetProfile();
    const auto key = std::find_if(p.userActionsWithKeys.begin(), p.userActionsWithKeys.end(),
                                  [](const auto& k) { return k.actionType == Action::OpenContextMenu; });
    const auto in = std::find_if(p.userActionsWithEngineInputs.begin(), p.userActionsWithEngineInputs.end(),
                                 [](const auto& k) { return k.actionType == Action::OpenContextMenu; });
    // Both iterators are checked before use, since either one equal to end() must not be
    // dereferenced.
    ASSERT_TRUE(key != p.userActionsWithKeys.end() && in != p.userActionsWithEngineInputs.end());
    EXPECT_EQ(key->otherData, "menu");
    EXPECT_EQ(in->otherData, "menu");

    // Dropdown: another kind rebinds the first input binding, "empty" removes it; the list
    // is not rebuilt for it.
    ShortcutListElement* zoom = Row(Action::ZoomIn);
    zoom->engineInputDropdown->SetValue(3);
    EXPECT_EQ(input->InputBindings()[0].inputCombination.inputTypes,
              std::vector<EditorInputType>{EditorInputType::mouseRightClick});
    zoom->engineInputDropdown->SetValue(0);
    for (const auto& b : Profile().GetProfile().userActionsWithEngineInputs) EXPECT_NE(b.actionType, Action::ZoomIn);
    // The same pointer as before shows that the row object survived both changes of its dropdown.
    EXPECT_EQ(Row(Action::ZoomIn), zoom);
}

TEST_F(KeyPopupsTest, TheResetButtonAsksBeforeTheProfileGoes) {
    const auto stored = [] {
        return FileManager::Load(ProfileManager::kFileName, FileManager::DirectoryType::GameDirectory,
                                 FileManager::FileType::LevelEditorProfileSave);
    };
    // The profile file must exist at this point, or its absence at the end would prove nothing.
    ASSERT_TRUE(stored().has_value());
    bool reloaded = false;
    // The registered scene builder only sets a flag, so loading the editor scene can be observed
    // without building it. The flag is read after one step, which gives the requested load a frame
    // to run.
    world.Scenes().Register(-1, ProfileManager::kEditorScene, [&](engine::World&) { reloaded = true; });
    ASSERT_TRUE(list->OnAction("ResetToDefault"));
    Settle(0.8);
    ASSERT_EQ(manager->GetTopPopup(), SurePopup::kId);
    EXPECT_TRUE(stored().has_value());  // nothing yet: only asked
    dynamic_cast<SurePopup*>(Popup(SurePopup::kId))->OnOkayClick();
    EXPECT_FALSE(stored().has_value());
    run.Step();
    EXPECT_TRUE(reloaded);
}

}  // namespace
}  // namespace tilehop::guitest
