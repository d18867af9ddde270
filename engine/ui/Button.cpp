/*
 * OnPointerClick passes left clicks to Press, so clicks by pointer and by code meet the same
 * active and interactable test.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClickCalls.Invoke();
    onClick.Invoke();
}

void Button::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("onClick", onClickCalls);
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

}  // namespace engine
