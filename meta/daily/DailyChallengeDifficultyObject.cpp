/*
 * Turns two facts about a difficulty, unlocked and disabled, into the visible state of the
 * widget's parts. IsUnlocked sets the base state and has to run first: IsDisabled reads isUnlocked
 * and then adjusts the button, coins, description and cover on top of it. The other way round,
 * IsUnlocked(true) would switch the button back on under a shown cover. A part that is not set is
 * skipped.
 */
#include "meta/daily/DailyChallengeDifficultyObject.h"

#include "core/gui/GuiButton.h"
#include "engine/scene/Transform.h"

namespace tilehop {

void DailyChallengeDifficultyObject::Reflect(engine::FieldVisitor& v) {
    engine::Component::Reflect(v);
    v.Field("coinText", coinText);
    v.Field("lockImage", lockImage);
    v.Field("button", button);
    v.Field("completionText", completionText);
    v.Field("completeDescriptionText", completeDescriptionText);
    v.Field("percentText", percentText);
    v.Field("disabledObject", disabledObject);
}

void DailyChallengeDifficultyObject::SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* label = text.Get()) label->SetText(value);
}

void DailyChallengeDifficultyObject::ShowCoins(bool shown) {
    if (engine::Text* coins = coinText.Get()) coins->gameObject()->SetActive(shown);
}

// Switches the text's parent, so whatever else sits under that parent goes with it; a text without
// a parent is switched itself.
void DailyChallengeDifficultyObject::ShowDescription(bool shown) {
    engine::Text* description = completeDescriptionText.Get();
    if (description == nullptr) return;
    engine::Transform* parent = description->transform()->Parent();
    (parent != nullptr ? parent->gameObject() : description->gameObject())->SetActive(shown);
}

void DailyChallengeDifficultyObject::SetButton(bool works) {
    engine::Button* b = button.Get();
    if (b == nullptr) return;
    b->SetInteractable(works);
    // The screen's framework gives its buttons this state back whenever the screen is ready.
    if (auto* framework = b->gameObject()->GetComponent<Varel::GuiManager::GuiButton>()) {
        framework->defaultInteracteble = works;
    }
}

void DailyChallengeDifficultyObject::IsUnlocked(bool value) {
    isUnlocked = value;
    SetButton(value);
    ShowCoins(value);
    if (engine::Image* lock = lockImage.Get()) lock->SetEnabled(!value);
    if (engine::Text* completions = completionText.Get()) completions->SetEnabled(!value);
    ShowDescription(!value);
    // A locked widget is never covered (a cover left from an earlier opening would stay).
    if (!value) {
        if (engine::GameObject* cover = disabledObject.Get()) cover->SetActive(false);
    }
}

void DailyChallengeDifficultyObject::IsDisabled(bool value) {
    isDisabled = value;
    if (!isUnlocked) return;
    if (engine::GameObject* cover = disabledObject.Get()) cover->SetActive(value);
    SetButton(!value);
    // Nothing to do for false here, because IsUnlocked(true) has already shown the coins and
    // hidden the description.
    if (value) {
        ShowCoins(false);
        ShowDescription(true);
    }
}

// Asks the button itself rather than the two flags, since both setters end up in its state.
bool DailyChallengeDifficultyObject::CanPlay() const {
    const engine::Button* b = button.Get();
    return b != nullptr && b->IsInteractable();
}

}  // namespace tilehop
