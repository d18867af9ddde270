// The editor's key bindings in the game's window on a private Xvfb display, fed by SDL key
// events: Ctrl+Z undoes the last edit, and the same keys typed into a text field (the
// level-name field) reach the field, never the level. Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>

#include "WindowedEditorFixture.h"
#include "editor/core/LevelEditorController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tilehop {

namespace {

class WindowedEditorKeysTest : public windowedgame::WindowedEditorFixture {
  protected:
    static void SetUpTestSuite() { StartDisplay(1280, 1024); }

    void Keys(std::initializer_list<std::pair<SDL_Scancode, bool>> strokes) {
        for (const auto& [code, down] : strokes) {
            Push(Key(down, code));
            ASSERT_TRUE(StepOnce());
        }
    }
    void Type(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        e.text.windowID = game->Backend().WindowId();
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", text);
        Push(e);
    }
};

TEST_F(WindowedEditorKeysTest, CtrlZUndoesTheLastEditButNotWhileTypingIntoTheNameField) {
    ASSERT_NO_FATAL_FAILURE(OpenEditorOn("Level_0_1", 960, 540));
    ASSERT_TRUE(StepFor(0.3));
    LevelEditorController* editor = LevelEditorController::Instance();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(LevelEditorInputManager::Instance(), nullptr);
    const int32_t length = editor->GetLevelLength(0);
    editor->Insert(0, 3);
    ASSERT_EQ(editor->GetLevelLength(0), length + 3);

    Keys({{SDL_SCANCODE_LCTRL, true}, {SDL_SCANCODE_Z, true}, {SDL_SCANCODE_Z, false}, {SDL_SCANCODE_LCTRL, false}});
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_EQ(editor->GetLevelLength(0), length) << "Ctrl+Z undid the inserted columns";

    // The level-name field has the keyboard: "z" and Ctrl+Z go to the field.
    editor->Insert(0, 2);
    engine::World& world = engine::World::Current();
    engine::GameObject* canvas = world.CreateGameObject("Name Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* fieldObject = world.CreateGameObject("Level Name");
    fieldObject->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Of(fieldObject)->SetSizeDelta({400, 60});
    engine::GameObject* label = world.CreateGameObject("Text");
    label->transform()->SetParent(fieldObject->transform(), false);
    engine::RectTransform::Of(label)->SetSizeDelta({380, 50});
    auto* field = fieldObject->AddComponent<engine::InputField>();
    field->textComponent = label->AddComponent<engine::Text>();
    ASSERT_TRUE(StepOnce());
    field->ActivateInputField();
    ASSERT_TRUE(StepOnce());
    ASSERT_TRUE(field->IsFocused());
    Push(Key(true, SDL_SCANCODE_Z));
    Type("z");
    ASSERT_TRUE(StepOnce());
    Keys({{SDL_SCANCODE_Z, false},
          {SDL_SCANCODE_LCTRL, true},
          {SDL_SCANCODE_Z, true},
          {SDL_SCANCODE_Z, false},
          {SDL_SCANCODE_LCTRL, false}});
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_EQ(field->GetText(), "z");
    EXPECT_EQ(editor->GetLevelLength(0), length + 2) << "typing into the field undid an edit";

    // Once the field lets the keyboard go, the binding works again.
    field->DeactivateInputField();
    ASSERT_TRUE(StepOnce());
    Keys({{SDL_SCANCODE_LCTRL, true}, {SDL_SCANCODE_Z, true}, {SDL_SCANCODE_Z, false}, {SDL_SCANCODE_LCTRL, false}});
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_EQ(editor->GetLevelLength(0), length);
}

}  // namespace

}  // namespace tilehop

#endif
