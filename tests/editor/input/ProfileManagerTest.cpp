// The key-binding profile: the first start writes the defaults exactly, single bindings are
// changed and saved, a damaged file is kept aside, a reset asks first, and the default
// bindings resource reads cleanly.
#include "EditorInputFixture.h"
#include "core/save/FileManager.h"
#include "editor/input/InputBindingDefaults.h"

namespace tilehop::editortest {
namespace {

// The tests load and save the profile directly through these two values and
// ProfileManager::kFileName. They must match what ProfileManager itself uses, or the tests would
// look at a different file from the manager.
constexpr auto kDir = FileManager::DirectoryType::GameDirectory;
constexpr auto kType = FileManager::FileType::LevelEditorProfileSave;

std::string StoredProfile() { return FileManager::Load(ProfileManager::kFileName, kDir, kType).value_or("<none>"); }

class ProfileTest : public EditorInputTest {
  protected:
    // Undo is bound twice on purpose: the rebinding test needs a second binding to show that only
    // the first one is touched. The order of the list matters too, because the stored text and the
    // lists after each change are compared entry by entry.
    void MakeDefaultManager() {
        MakeManager({Bind(Action::Undo, {Key::LeftControl, Key::Z}, "u"), Bind(Action::Undo, {Key::F1}),
                     Bind(Action::Redo, {Key::LeftControl, Key::Y})},
                    {{Action::ZoomIn, {{EditorInputType::mouseScrollWheelAxisIsGreaterThanZero}}, ""}});
    }
};

TEST_F(ProfileTest, TheFirstStartWritesTheDefaultsAndTheManagerHoldsThem) {
    MakeDefaultManager();
    // The text is compared exactly because it is the stored format. Actions and keys are written
    // as numbers: the first default, Undo on LeftControl+Z with "u", becomes action 102, keys 306
    // and 122 and otherData "u". Renumbering one of these enums would change what profiles already
    // on disk mean, and this check would fail.
    EXPECT_EQ(
        StoredProfile(),
        R"({"userActionsWithKeys":[{"actionType":102,"keyCodeCombination":{"keyCodes":[306,122]},"otherData":"u"},)"
        R"({"actionType":102,"keyCodeCombination":{"keyCodes":[282]},"otherData":""},)"
        R"({"actionType":101,"keyCodeCombination":{"keyCodes":[306,121]},"otherData":""}],)"
        R"("userActionsWithEngineInputs":[{"actionType":250,"inputCombination":{"inputTypes":[1]},"otherData":""}]})");
    EXPECT_TRUE(ProfileManager::Instance().Loaded());
    EXPECT_EQ(manager->KeyBindings(), ProfileManager::Instance().GetProfile().userActionsWithKeys);
    EXPECT_EQ(manager->InputBindings(), ProfileManager::Instance().GetProfile().userActionsWithEngineInputs);
}

TEST_F(ProfileTest, AStoredProfileWinsOverTheDefaults) {
    // The file has to be there before the manager is made, because the profile is read during that
    // start. The entry leaves out otherData, which is accepted and read as an empty string; key
    // code 98 comes back as Key::B.
    ASSERT_TRUE(
        FileManager::Save(ProfileManager::kFileName,
                          R"({"userActionsWithKeys":[{"actionType":101,"keyCodeCombination":{"keyCodes":[98]}}],)"
                          R"("userActionsWithEngineInputs":[]})",
                          kDir, kType, true));
    MakeDefaultManager();
    // One binding, not four: the defaults are not merged into a stored profile, even for actions
    // that it leaves unbound.
    ASSERT_EQ(manager->KeyBindings().size(), 1u);
    EXPECT_EQ(manager->KeyBindings()[0], Bind(Action::Redo, {Key::B}));
    // Pressing the stored key shows that the loaded binding also drives the input handling and is
    // not just kept in the list.
    Strokes({"+B"});
    EXPECT_EQ(Actions(), std::vector<std::string>{"+Redo"});
}

TEST_F(ProfileTest, RebindingChangesOnlyTheFirstBindingOfTheActionAndSavesAtOnce) {
    MakeDefaultManager();
    ProfileManager& profile = ProfileManager::Instance();
    struct Case {
        const char* what;
        Action action;
        KeyCodeCombination combo;
        // The text "dontchange" is an instruction, not data: an existing binding keeps its
        // otherData, and a newly added one gets an empty string.
        std::string otherData;
        std::vector<UserActionWithKey> after;
    };
    // The cases build on each other, so their order matters: each starts from the list the one
    // before it left. Undo goes from LeftControl+Z to LeftControl+Y and keeps "u", Redo then moves
    // to R, and the empty combination removes Undo's first entry so that F1 moves to the front. An
    // empty combination for SaveLevel, which has no binding yet, adds an entry instead of removing
    // one.
    const Case cases[] = {
        {"rebind keeps the other data",
         Action::Undo,
         {{Key::LeftControl, Key::Y}},
         "dontchange",
         {Bind(Action::Undo, {Key::LeftControl, Key::Y}, "u"), Bind(Action::Undo, {Key::F1}),
          Bind(Action::Redo, {Key::LeftControl, Key::Y})}},
        {"new other data",
         Action::Redo,
         {{Key::R}},
         "again",
         {Bind(Action::Undo, {Key::LeftControl, Key::Y}, "u"), Bind(Action::Undo, {Key::F1}),
          Bind(Action::Redo, {Key::R}, "again")}},
        {"empty removes the first: the second binding stays",
         Action::Undo,
         {},
         "dontchange",
         {Bind(Action::Undo, {Key::F1}), Bind(Action::Redo, {Key::R}, "again")}},
        {"an unbound action gets a binding without keys",
         Action::SaveLevel,
         {},
         "dontchange",
         {Bind(Action::Undo, {Key::F1}), Bind(Action::Redo, {Key::R}, "again"), Bind(Action::SaveLevel, {})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile.SetKeyForAction(c.action, c.combo, c.otherData);
        // Each change has to show up in three places: the profile in memory, the manager's own
        // list and the file. Comparing the file inside the loop is what proves that no separate
        // save call is needed.
        EXPECT_EQ(profile.GetProfile().userActionsWithKeys, c.after);
        EXPECT_EQ(manager->userActionsWithKeys, c.after);
        EXPECT_EQ(StoredProfile(), ProfileJson::Write(profile.GetProfile()));
    }
    // The rebound Undo answers its new keys (Redo's LeftControl+Y, a duplicate while it lasted, is gone).
    heard.clear();
    // F1 is the Undo binding that survived the removal. It is released before R is pressed, which
    // gives the "-Undo" in between; R stays down, so no "-Redo" follows.
    Strokes({"+F1", "-F1", "+R"});
    EXPECT_EQ(Actions(), (std::vector<std::string>{"+Undo", "-Undo", "+Redo"}));

    // Engine inputs: "empty" removes, another kind rebinds, none present adds.
    profile.SetEngineInputForAction(Action::ZoomIn, {{EditorInputType::empty}}, "dontchange");
    EXPECT_TRUE(manager->InputBindings().empty());
    profile.SetEngineInputForAction(Action::ZoomOut, {{EditorInputType::mouseScrollWheelAxisIsLessThanZero}}, "z");
    profile.SetEngineInputForAction(Action::ZoomOut, {{EditorInputType::mouseRightClick}}, "dontchange");
    // A size of one shows that the second ZoomOut call replaced the entry instead of adding
    // another. The "z" from the first call is still there because the second passed "dontchange".
    ASSERT_EQ(manager->InputBindings().size(), 1u);
    EXPECT_EQ(manager->InputBindings()[0],
              (UserActionWithEngineInput{Action::ZoomOut, {{EditorInputType::mouseRightClick}}, "z"}));
}

TEST_F(ProfileTest, ADamagedProfileIsKeptAsideAndTheDefaultsAreUsed) {
    // This is valid JSON of the wrong shape: the action is a string where a number is expected,
    // and the list of engine inputs is missing. Damage therefore covers more than text that cannot
    // be parsed.
    const std::string damaged = R"({"userActionsWithKeys":[{"actionType":"Undo"}]})";
    ASSERT_TRUE(FileManager::Save(ProfileManager::kFileName, damaged, kDir, kType, true));
    // The capture has to exist before the manager is made, since the error is logged while the
    // profile is loaded.
    engine::LogCapture log;
    MakeDefaultManager();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "profile.json.bad"));
    // The copy set aside must equal the damaged text exactly, so the user's old bindings can still
    // be recovered by hand. The normal file is then written again from the three defaults, as the
    // last check shows.
    EXPECT_EQ(FileManager::Load(ProfileManager::kBadFileName, kDir, kType).value_or(""), damaged);
    EXPECT_EQ(manager->KeyBindings().size(), 3u);
    EXPECT_EQ(StoredProfile(), ProfileJson::Write(ProfileManager::Instance().GetProfile()));
}

TEST_F(ProfileTest, AResetAsksFirstAndWhenConfirmedDeletesTheFileAndReloadsTheEditor) {
    MakeDefaultManager();
    ProfileManager::Instance().SetKeyForAction(Action::Undo, {{Key::U}}, "dontchange");
    ProfileManager::Instance().ResetProfile();  // nobody to ask: nothing happens
    // Key::U is stored as 117, so finding "[117]" proves that the changed profile is still on disk
    // after the unanswered reset.
    EXPECT_NE(StoredProfile().find("[117]"), std::string::npos);

    bool reloaded = false;
    world.Scenes().Register(-1, ProfileManager::kEditorScene, [&](engine::World&) { reloaded = true; });
    ProfileManager::Instance().ResetProfileNow();
    // The file is gone as soon as the call returns, while the scene load is given one step to run
    // before it is checked.
    EXPECT_EQ(StoredProfile(), "<none>");
    run.Step();
    EXPECT_TRUE(reloaded);
}

TEST(ProfileJsonTest, OnlyWellFormedProfilesAreRead) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The second case shows what is tolerated: lists in either order, an empty key list, a null
    // otherData and an unknown member "x". The rejected ones include a root that is not an object,
    // a missing list, an entry that is not an object, a key code of 1.5 and a numeric otherData.
    // The action 4294967296 is 2 to the power of 32; cut down to 32 bits it would silently turn
    // into action 0.
    const Case cases[] = {
        {R"({"userActionsWithKeys":[],"userActionsWithEngineInputs":[]})", true},
        {R"({"userActionsWithEngineInputs":[],"userActionsWithKeys":[{"actionType":1,"keyCodeCombination":{"keyCodes":[]},"otherData":null}],"x":1})",
         true},
        {"", false},
        {"[]", false},
        {"{\"userActionsWithKeys\":[]}", false},
        {R"({"userActionsWithKeys":[1],"userActionsWithEngineInputs":[]})", false},
        {R"({"userActionsWithKeys":[{"actionType":4294967296,"keyCodeCombination":{"keyCodes":[]}}],"userActionsWithEngineInputs":[]})",
         false},
        {R"({"userActionsWithKeys":[{"actionType":1,"keyCodeCombination":{"keyCodes":[1.5]}}],"userActionsWithEngineInputs":[]})",
         false},
        {R"({"userActionsWithKeys":[{"actionType":1,"keyCodeCombination":{}}],"userActionsWithEngineInputs":[]})",
         false},
        {R"({"userActionsWithKeys":[],"userActionsWithEngineInputs":[{"actionType":1,"inputCombination":{"inputTypes":[1]},"otherData":5}]})",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string why;
        const std::optional<Profile> p = ProfileJson::Read(c.text, &why);
        EXPECT_EQ(p.has_value(), c.ok) << why;
        if (p) {
            // Writing a profile and reading it back must give an equal one, or bindings would
            // change merely by being saved.
            EXPECT_EQ(ProfileJson::Read(ProfileJson::Write(*p)), p);
        }
    }
}

TEST(InputBindingDefaultsTest, TheDefaultResourceReadsCleanlyAndGuardsDestructiveActions) {
    engine::LogCapture log;
    const std::optional<InputBindingDefaults> d =
        InputBindingDefaults::Load(LevelEditorInputManager::kDefaultsResource);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
    ASSERT_FALSE(d->userActionsWithKeys.empty());
    EXPECT_EQ(d->userActionsWithKeys[0], Bind(Action::Undo, {Key::LeftControl, Key::Z}));
    for (const UserActionWithKey& k : d->userActionsWithKeys) {
        const Action a = k.actionType;
        // An action that destroys work needs at least two keys, so one stray key press cannot set
        // it off. The loop looks at each binding, so a second, single-key binding for such an
        // action fails as well.
        if (a == Action::DeleteLevel || a == Action::ResetProfile || a == Action::ClearAllEnvironment) {
            EXPECT_GE(k.keyCodeCombination.keyCodes.size(), 2u) << ToName(a);
        }
    }
    EXPECT_EQ(d->inputDefinitionList.size(), 3u);
}

}  // namespace
}  // namespace tilehop::editortest
