/*
 * Turns a UI button into a trigger for one editor action and gives it a tooltip made on demand.
 * Awake hooks the click and the level-loaded event and registers the button with the main GUI,
 * which shows or hides the tooltips of its registered buttons together. A click goes out through
 * the input manager's events, so the button itself does not know which command runs.
 */
#include "editor/gui/LevelEditorButton.h"

#include <string>
#include <vector>

#include "editor/core/LevelEditorController.h"
#include "editor/gui/LevelEditorMainGuiController.h"
#include "editor/input/LevelEditorInputManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

namespace tilehop {

void LevelEditorButton::Awake() {
    button = GetComponent<engine::Button>();
    // The listeners hold a handle instead of `this`, so one that outlives the button finds null
    // and does nothing. The level-loaded listener relies on this, as its token is not kept.
    engine::Handle<LevelEditorButton> self(this);
    if (engine::Button* b = button.Get()) {
        clickToken_ = b->onClick.Add([self] {
            if (LevelEditorButton* me = self.Get()) me->OnClick();
        });
        b->SetInteractable(true);
    }
    if (LevelEditorController* editor = LevelEditorController::Instance()) {
        editor->onLevelLoadedEvent.Add([self](Level* level) {
            if (LevelEditorButton* me = self.Get()) me->OnLevelLoaded(level);
        });
    }
    if (LevelEditorMainGuiController* gui = LevelEditorMainGuiController::Instance()) gui->editorBtns.push_back(self);
}

void LevelEditorButton::OnDestroy() {
    if (engine::Button* b = button.Get()) b->onClick.Remove(clickToken_);
}

void LevelEditorButton::OnClick() {
    LevelEditorInputManager* input = LevelEditorInputManager::Instance();
    if (input == nullptr) return;
    // Both events fire within one click, activation first, so the action is not left held down.
    input->onEditorActionActivatedEvent(actionType);
    input->onEditorActionDeactivatedEvent(actionType);
}

void LevelEditorButton::OnLevelLoaded(Level* /*level*/) {
    if (engine::Button* b = button.Get()) b->SetInteractable(true);
}

void LevelEditorButton::ShowTooltip() {
    if (!toolTip) CreateToolTip();
    if (engine::GameObject* tip = toolTip.Get()) tip->SetActive(true);
}

void LevelEditorButton::HideTooltip() {
    if (!toolTip) CreateToolTip();
    if (engine::GameObject* tip = toolTip.Get()) tip->SetActive(false);
}

void LevelEditorButton::CreateToolTip() {
    const engine::GameObject* templ = toolTipPrefab.Get();
    // Without a template `toolTip` stays empty, which is why both callers test the handle again.
    if (templ == nullptr) return;
    engine::GameObject* tip = engine::World::Current().Instantiate(*templ, transform(), false);
    toolTip = tip;
    std::string text = "-";
    if (const LevelEditorInputManager* input = LevelEditorInputManager::Instance()) {
        const std::vector<std::string> texts = input->Tooltip(actionType);
        if (!texts.empty()) text = texts.front();
    }
    // A copy without children, or whose first child has no Text, is still used, with its content
    // left as it is.
    if (tip->transform()->ChildCount() > 0) {
        if (auto* label = tip->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>())
            label->SetText(text);
    }
}

void LevelEditorButton::Reflect(engine::FieldVisitor& v) {
    v.Field("actionType", actionType);
    v.Field("needLoadedLevel", needLoadedLevel);
    v.Field("toolTipPrefab", toolTipPrefab);
}

}  // namespace tilehop
