// The input hub: the order-sensitive hash and exact match, duplicates, release rules,
// auto-repeat, views, engine inputs, typing into a field, clicks over the interface, key
// capture, other data, definitions and tooltips.
#include <stdexcept>

#include "EditorInputFixture.h"
#include "engine/time/Time.h"

namespace tilehop::editortest {
namespace {

// Key number i, counted from 0, is multiplied by 600 to the power i, with signs alternating from
// plus. So 306, 122 gives 306 - 600 * 122 = -72894, while 122, 306 gives 122 - 600 * 306 =
// -183478: the order matters. Three keys 304, 306, 122 give 304 - 183600 + 43920000 = 43736704.
TEST(CombinationHashTest, OrderedSumsWrapIn32BitsAndSaturateFromTheFifthKey) {
    struct Case {
        std::vector<int> keys;
        int32_t hash;
    };
    // The fourth factor is 216000000, so 306, 304, 306, 122 sums to -26242022094, and adding 2^32
    // six times wraps it to -472218318. In the five-key case the last key is multiplied by
    // INT32_MAX, and the total 195331429644 wraps to 2057901324.
    const Case cases[] = {
        {{306, 122}, -72894},
        {{122, 306}, -183478},
        {{304, 306, 122}, 43736704},
        {{}, 0},
        {{27}, 27},
        {{306, 304, 306, 122}, -472218318},
        {{97, 98, 99, 100, 101}, 2057901324},
        {{323, 324, 325, 326, 327, 328}, 567766308},
    };
    for (const Case& c : cases) {
        // The same numbers go through both combination types, which have to agree on the formula.
        // The casts let in values whether or not the enums name them.
        KeyCodeCombination combo;
        InputCombination inputs;
        for (int k : c.keys) {
            combo.keyCodes.push_back(static_cast<Key>(k));
            inputs.inputTypes.push_back(static_cast<EditorInputType>(k));
        }
        EXPECT_EQ(combo.Hash(), c.hash) << combo.ToString();
        EXPECT_EQ(inputs.Hash(), c.hash);
    }
    // 600 cubed is 216000000 and still fits in 32 bits. The next power, 129600000000, does not, so
    // the factor stays at INT32_MAX from index 4 on.
    EXPECT_EQ(CombinationFactor(3), 216000000);
    EXPECT_EQ(CombinationFactor(4), INT32_MAX);
    EXPECT_EQ(CombinationFactor(40), INT32_MAX);
}

TEST_F(EditorInputTest, CombinationsMatchInOrderAndEqualHashesStayDistinct) {
    // [600, 1] and [0] both hash to 0: the tables compare the combinations themselves.
    MakeManager({Bind(Action::CopySelectedTile, {Key::LeftControl, Key::C}),
                 Bind(Action::Undo, {static_cast<Key>(600), static_cast<Key>(1)}), Bind(Action::Redo, {Key::None}),
                 Bind(Action::PasteSelectedTile, {Key::V})});
    // 600 - 600 * 1 is 0, the same as the hash of a single key with value 0. A table keyed by the
    // hash alone would report one of the two as a duplicate or return the wrong action.
    ASSERT_EQ(manager->FindKeyBinding({{static_cast<Key>(600), static_cast<Key>(1)}})->actionType, Action::Undo);
    ASSERT_EQ(manager->FindKeyBinding({{Key::None}})->actionType, Action::Redo);
    EXPECT_EQ(manager->FindKeyBinding({{Key::C, Key::LeftControl}}), nullptr);

    struct Case {
        std::vector<std::string> strokes;
        std::vector<std::string> actions;
    };
    // A release that no active action holds is reported as "-None" here, because no action in this
    // manager has a definition. In the second case C comes before LeftControl, so nothing is
    // activated and both releases give "-None". In the last case Z is in no binding: it neither
    // breaks LeftControl+C nor reports its own release.
    const Case cases[] = {
        {{"+LeftControl", "+C", "-C", "-LeftControl"}, {"+CopySelectedTile", "-CopySelectedTile", "-None"}},
        {{"+C", "+LeftControl", "-LeftControl", "-C"}, {"-None", "-None"}},
        // A key held before the combination blocks it; a key in no binding is not listened to.
        {{"+V", "+LeftControl", "+C", "-C", "-LeftControl", "-V"},
         {"+PasteSelectedTile", "-None", "-None", "-PasteSelectedTile"}},
        {{"+LeftControl", "+Z", "+C", "-C", "-Z", "-LeftControl"}, {"+CopySelectedTile", "-CopySelectedTile", "-None"}},
    };
    // All cases share one manager, so each has to end with every key up. A key still held would
    // stand in front of the next case's combination and block it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strokes[0] + c.strokes[1]);
        heard.clear();
        Strokes(c.strokes);
        EXPECT_EQ(Actions(), c.actions);
        EXPECT_TRUE(manager->PressedButtons().empty());
    }
}

TEST_F(EditorInputTest, ADuplicateCombinationKeepsTheFirstBindingAndNamesTheCombination) {
    // The capture has to exist before MakeManager(), since the duplicate is reported while the
    // bindings are being loaded.
    engine::LogCapture log;
    MakeManager({Bind(Action::Undo, {Key::LeftControl, Key::Z}), Bind(Action::Redo, {Key::LeftControl, Key::Z}),
                 Bind(Action::Redo, {Key::LeftControl, Key::Y})});
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
    // The Hungarian text says that the same key combination is used in two places, followed by the
    // combination in brackets.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error,
                             "Ugyanazt a billentyű kombinációt használtad két helyen! (LeftControl+Z)"));
    Strokes({"+LeftControl", "+Z"});
    EXPECT_EQ(Actions(), std::vector<std::string>{"+Undo"});
    // Each key is listed once, in the order of its first appearance, although LeftControl is in
    // all three bindings and Z in two.
    EXPECT_EQ(manager->ListenedKeyCodes(), (std::vector<Key>{Key::LeftControl, Key::Z, Key::Y}));
}

TEST_F(EditorInputTest, AReleaseEndsTheFirstActiveActionHoldingTheKeyElseTheLastDefinedOne) {
    MakeManager({Bind(Action::CopySelectedTile, {Key::LeftControl, Key::C}), Bind(Action::Undo, {Key::U}),
                 Bind(Action::FreeSelectStart, {Key::LeftShift})},
                {}, [](LevelEditorInputManager& m) { m.actionDefinitionList = {Action::Undo}; });
    Strokes({"+U", "-U"});  // Undo has a definition: it is the last defined action from now on
    // C going up ends CopySelectedTile, which holds it. LeftControl going up then finds no active
    // action, so the last defined one, Undo, is reported as released a second time. The final C
    // joins LeftShift in a combination that is not bound and activates nothing.
    Strokes({"+LeftControl", "+C", "-C", "-LeftControl", "+LeftShift", "+C"});
    EXPECT_EQ(Actions(), (std::vector<std::string>{"+Undo", "-Undo", "+CopySelectedTile", "-CopySelectedTile", "-Undo",
                                                   "+FreeSelectStart"}));
    heard.clear();
    Strokes({"-C"});  // no active action holds it: the last defined action is released
    EXPECT_EQ(Actions(), std::vector<std::string>{"-Undo"});
    // FreeSelectStart holds LeftShift and not C, so the release of C leaves it active until
    // LeftShift itself goes up.
    EXPECT_TRUE(manager->ActiveAction(Action::FreeSelectStart));
    Strokes({"-LeftShift"});
    EXPECT_FALSE(manager->ActiveAction(Action::FreeSelectStart));
}

TEST_F(EditorInputTest, MoreThanThreeKeysLeftAfterAReleaseEmptyTheHeldList) {
    MakeManager({Bind(Action::Undo, {Key::A, Key::B, Key::C, Key::D, Key::E})});
    struct Case {
        int held;
        size_t left;
    };
    const std::vector<std::string> keys = {"A", "B", "C", "D", "E"};
    // Five held keys minus A leave four, more than three, so the whole list is emptied. Four held
    // keys minus A leave exactly three, and these are kept.
    for (const Case c : {Case{5, 0}, Case{4, 3}}) {
        SCOPED_TRACE(c.held);
        std::vector<std::string> strokes;
        for (int i = 0; i < c.held; ++i) strokes.push_back("+" + keys[static_cast<size_t>(i)]);
        strokes.push_back("-A");
        Strokes(strokes);
        EXPECT_EQ(manager->PressedButtons().size(), c.left);
        // ClearInputs() empties only the manager's list, while the scripted keys are still down.
        // They are released one by one so that the next case can press them again.
        manager->ClearInputs();
        for (int i = 1; i < c.held; ++i) Strokes({"-" + keys[static_cast<size_t>(i)]});
    }
}

TEST_F(EditorInputTest, AHeldActionRepeatsOnePeriodApartUntilReleased) {
    // The repeat period is 0.25 s, which is exactly 16 frames of 1/64 s. The repeats come 17
    // frames apart, so a period has to be exceeded and not just reached.
    MakeManager({Bind(Action::CameraMoveUp, {Key::W})}, {}, [](LevelEditorInputManager& m) {
        m.automaticallyPressedActionList = {{Action::CameraMoveUp, 0.25f}};
    });
    std::vector<int64_t> activations;
    int deactivations = 0;
    manager->onEditorActionActivated.Add([&](Action) { activations.push_back(engine::Time::FrameCount()); });
    manager->onEditorActionDeactivated.Add([&](Action) { ++deactivations; });
    const int64_t start = engine::Time::FrameCount() + 1;
    run.Script().KeyDownAtFrame(Key::W, start);
    // The key goes up at frame 40, after the repeats at 17 and 34 and before the one due at 51.
    // Repeats raise activations only, so the whole hold ends in a single deactivation.
    run.Script().KeyUpAtFrame(Key::W, start + 40);
    run.RunFrames(64);
    for (int64_t& f : activations) f -= start;
    EXPECT_EQ(activations, (std::vector<int64_t>{0, 17, 34}));
    EXPECT_EQ(deactivations, 1);

    activations.clear();
    const int64_t again = engine::Time::FrameCount() + 1;
    run.Script().KeyDownAtFrame(Key::W, again);
    // 52 frames cover offsets 0 to 51, just enough to include the third repeat. It also shows that
    // the timer starts afresh with a new press and is not carried over from the first hold.
    run.RunFrames(52);
    for (int64_t& f : activations) f -= again;
    EXPECT_EQ(activations, (std::vector<int64_t>{0, 17, 34, 51}));
}

TEST_F(EditorInputTest, ActionsOutsideTheirViewsAreNotDeliveredButTheirOtherDataIs) {
    MakeManager({Bind(Action::SelectXTile, {Key::Alpha1}, "0"), Bind(Action::Undo, {Key::U})}, {},
                [](LevelEditorInputManager& m) {
                    // SelectXTile is limited to one view. Undo has no entry here and is delivered
                    // in the control panel too, so an action without an entry is not restricted.
                    m.actionEnableModules = {{Action::SelectXTile, {SelectedModule::Editor2D}}};
                });
    ASSERT_EQ(manager->GetSelectedModule(), SelectedModule::ControlPanel);
    Strokes({"+Alpha1"});
    // The view filter stops the activation but not the other data, so a data listener also hears
    // actions that are not active.
    EXPECT_EQ(heard, std::vector<std::string>{"SelectXTile:0"});
    EXPECT_FALSE(manager->ActiveAction(Action::SelectXTile));
    Strokes({"-Alpha1"});

    std::vector<std::string> changes;
    manager->onChangedSelectedInputModule.Add([&](SelectedModule a, SelectedModule b) {
        changes.push_back(std::string(ToName(a)) + ">" + std::string(ToName(b)));
    });
    // U stays down across the view change below, so the change has both a held key and an active
    // action to clear.
    Strokes({"+U"});
    ASSERT_TRUE(manager->ActiveAction(Action::Undo));
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);  // clears what is held
    EXPECT_TRUE(manager->ActiveActionList().empty());
    EXPECT_TRUE(manager->PressedButtons().empty());
    EXPECT_EQ(manager->LastSelectedModule(), SelectedModule::ControlPanel);
    // Choosing the current view again copies it into the last view without raising the change
    // event, which is why changes holds one entry in the end.
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);  // the same view: only "last" moves
    EXPECT_EQ(manager->LastSelectedModule(), SelectedModule::Editor2D);
    EXPECT_EQ(changes, std::vector<std::string>{"ControlPanel>Editor2D"});
    heard.clear();
    // The change of view forgot U although it was still down, so its release finds no active
    // action and is reported as "-None". The same Alpha1 that was held back before is now
    // delivered with its data.
    Strokes({"-U", "+Alpha1"});
    EXPECT_EQ(heard, (std::vector<std::string>{"-None", "+SelectXTile", "SelectXTile:0"}));
}

// A wheel movement has no release, so each one gives an activation and a deactivation, while a
// button stays active until it goes up.
TEST_F(EditorInputTest, AWheelStepIsOneClickAndTheRightButtonIsHeld) {
    MakeManager({},
                {{Action::ZoomIn, {{EditorInputType::mouseScrollWheelAxisIsGreaterThanZero}}, ""},
                 {Action::ZoomOut, {{EditorInputType::mouseScrollWheelAxisIsLessThanZero}}, ""},
                 {Action::OpenContextMenu, {{EditorInputType::mouseRightClick}}, "menu"}},
                [](LevelEditorInputManager& m) {
                    m.inputDefinitionList = {{EditorInputType::mouseScrollWheelAxisIsGreaterThanZero,
                                              EditorInputMode::AxisIsGreaterThanZero, "MouseWheel"},
                                             {EditorInputType::mouseScrollWheelAxisIsLessThanZero,
                                              EditorInputMode::AxisIsLessThanZero, "MouseWheel"},
                                             {EditorInputType::mouseRightClick, EditorInputMode::Button, "RightClick"}};
                });
    const int64_t f = engine::Time::FrameCount() + 1;
    run.Script().WheelAtFrame(f, 1.0f);
    // The size of the step does not matter: -2 gives one ZoomOut, just as 1 gives one ZoomIn. Only
    // the sign selects the binding.
    run.Script().WheelAtFrame(f + 1, -2.0f);
    run.Script().KeyDownAtFrame(Key::Mouse1, f + 2);
    run.RunFrames(3);
    // OpenContextMenu carries the data "menu", yet no data line is heard in these frames, unlike
    // for key bindings.
    EXPECT_EQ(heard, (std::vector<std::string>{"+ZoomIn", "-ZoomIn", "+ZoomOut", "-ZoomOut", "+OpenContextMenu"}));
    EXPECT_TRUE(manager->ActiveAction(Action::OpenContextMenu));
    run.Script().KeyUpAtFrame(Key::Mouse1, f + 3);
    run.RunFrames(1);
    EXPECT_FALSE(manager->ActiveAction(Action::OpenContextMenu));
    EXPECT_EQ(manager->Tooltip(Action::ZoomOut), std::vector<std::string>{"mouseScrollWheelAxisIsLessThanZero"});
}

TEST_F(EditorInputTest, TypingIntoAFieldTriggersNoBindingAndDropsWhatWasHeld) {
    MakeManager({Bind(Action::Undo, {Key::LeftControl, Key::Z}), Bind(Action::CameraMoveUp, {Key::Z})});
    engine::GameObject* field = world.CreateGameObject("Field");
    // LeftControl is held when the field takes the keyboard, so the test covers both old keys
    // being dropped and new ones being ignored. Even the releases stay silent, without a "-None".
    Strokes({"+LeftControl"});
    engine::TextInput::Begin(field, {}, {});
    Strokes({"+Z", "-Z", "-LeftControl"});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(manager->PressedButtons().empty());
    engine::TextInput::End(field);
    // Z alone now gives CameraMoveUp. Had LeftControl survived the typing, the combination would
    // have been LeftControl+Z and Undo would have fired.
    Strokes({"+Z"});
    EXPECT_EQ(Actions(), std::vector<std::string>{"+CameraMoveUp"});
}

TEST_F(EditorInputTest, AClickOverTheInterfaceNeverReachesTheGrid) {
    MakeManager({Bind(Action::Select, {Key::Mouse0}), Bind(Action::Undo, {Key::U})}, {},
                [](LevelEditorInputManager& m) { m.actionDefinitionList = {Action::Undo}; });
    // This makes Undo the last defined action. If the release of the ignored click were handled,
    // it would show up in heard as "-Undo".
    Strokes({"+U", "-U"});
    heard.clear();
    const int64_t f = engine::Time::FrameCount() + 1;
    engine::ScriptedInput over;
    over.pointerOverUi = true;
    run.Script().AtFrame(f, over);
    // The first click falls on the interface and the second, two frames later, away from it. Only
    // the second may be heard, and the four frames run below include its release.
    run.Script().KeyAtFrame(Key::Mouse0, f, 1);
    engine::ScriptedInput away;
    away.pointerOverUi = false;
    run.Script().AtFrame(f + 2, away);
    run.Script().KeyAtFrame(Key::Mouse0, f + 2, 1);
    run.RunFrames(4);
    // "Select:" has nothing after the colon because the binding's data is empty; for a key binding
    // the data listeners are called even then.
    EXPECT_EQ(heard, (std::vector<std::string>{"+Select", "Select:", "-Select"}));
}

TEST_F(EditorInputTest, CaptureCollectsNewKeysUntilOneOfThemIsReleased) {
    MakeManager({Bind(Action::Undo, {Key::LeftShift, Key::A})});
    std::vector<std::string> changed, assigned;
    manager->OnKeyChanged.Add([&](const KeyCodeCombination& c) { changed.push_back(c.ToString()); });
    manager->OnKeyAssigned.Add([&](const KeyCodeCombination& c) { assigned.push_back(c.ToString()); });
    struct Case {
        std::vector<std::string> strokes;
        std::vector<std::string> changed;
        std::string assigned;
    };
    // A capture reports the growing combination on each new key and assigns it once, when the
    // first captured key goes up; the release of LeftShift after that adds nothing. In the last
    // case Mouse0 goes up before B without ending the capture. Escape and B are in no binding, so
    // a capture is not limited to the listened keys.
    const Case cases[] = {
        {{"+LeftShift", "+A", "-A", "-LeftShift"}, {"LeftShift", "LeftShift+A"}, "LeftShift+A"},
        {{"+Escape", "-Escape"}, {"Escape"}, "Escape"},
        {{"+Mouse0", "+B", "-Mouse0", "-B"}, {"B"}, "B"},  // mouse buttons are never captured
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assigned);
        changed.clear();
        assigned.clear();
        // A capture ends by itself after one assignment, so each case has to start its own.
        manager->StartKeyAssignment();
        Strokes(c.strokes);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(assigned, std::vector<std::string>{c.assigned});
        EXPECT_FALSE(manager->IsAssigningKeys());
    }
    // The bindings keep working during a capture.
    EXPECT_EQ(Actions()[0], "+Undo");

    // A capture also goes on while a text field has the keyboard.
    engine::GameObject* field = world.CreateGameObject("Field");
    engine::TextInput::Begin(field, {}, {});
    assigned.clear();
    manager->StartKeyAssignment();
    Strokes({"+Q", "-Q"});
    EXPECT_EQ(assigned, std::vector<std::string>{"Q"});
}

TEST_F(EditorInputTest, DefinitionsCallTheirOperationsAndAThrowingListenerIsLogged) {
    // Undo is bound twice but defined once, so both combinations lead to the same operation and
    // the tooltip lists them in binding order.
    MakeManager({Bind(Action::Undo, {Key::LeftControl, Key::Z}, "u"), Bind(Action::Undo, {Key::F1})}, {},
                [](LevelEditorInputManager& m) { m.actionDefinitionList = {Action::Undo}; });
    int undos = 0;
    ASSERT_NE(manager->GetEventWithActionType(Action::Undo), nullptr);
    EXPECT_EQ(manager->GetEventWithActionType(Action::Redo), nullptr);
    manager->GetEventWithActionType(Action::Undo)->Add([&] { ++undos; });
    // This listener is added after the one that fills heard. Its exception is logged and does not
    // escape the frame, and the operation and the activation still arrive.
    manager->AddOtherDataListener([](Action, const std::string&) { throw std::runtime_error("listener failed"); });
    engine::LogCapture log;
    Strokes({"+LeftControl", "+Z"});
    EXPECT_EQ(undos, 1);
    EXPECT_TRUE(log.Contains("listener failed"));
    EXPECT_EQ(heard, (std::vector<std::string>{"+Undo", "Undo:u"}));
    EXPECT_EQ(manager->Tooltip(Action::Undo), (std::vector<std::string>{"LeftControl+Z", "F1"}));
    EXPECT_TRUE(manager->Tooltip(Action::Redo).empty());
    // The operations stay with the definition when the profile rebuilds the tables.
    manager->PopulateDictionaries(manager->userActionsWithKeys, {});
    // Z and LeftControl have to go up first, otherwise F1 would join them in a combination that is
    // not bound.
    Strokes({"-Z", "-LeftControl", "+F1"});
    EXPECT_EQ(undos, 2);
}

TEST_F(EditorInputTest, RegainingTheFocusForgetsHeldKeys) {
    MakeManager({Bind(Action::Undo, {Key::LeftControl, Key::Z})});
    Strokes({"+LeftControl"});
    ASSERT_EQ(manager->PressedButtons().size(), 1u);
    // A key let go while another window has the focus may never report its release here, so the
    // held list starts empty when the focus returns. Without that, LeftControl would stay in front
    // of every later combination.
    world.SendApplicationFocus(true);
    EXPECT_TRUE(manager->PressedButtons().empty());
}

}  // namespace
}  // namespace tilehop::editortest
