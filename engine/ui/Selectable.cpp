/*
 * Tracks press, hover and selection flags and tints a graphic to match the state they add up to.
 * Event handlers change a flag and call ApplyState, which works out the state through
 * CurrentState, remembers it as shown and starts the colour fade. Update compares the shown state
 * with the current one each time it runs, which catches changes that no handler reports. Selection
 * normally goes through the event system.
 */
#include "engine/ui/Selectable.h"

#include "engine/input/UiSelection.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void ColorBlock::Reflect(FieldVisitor& v) {
    v.Field("normalColor", normalColor);
    v.Field("highlightedColor", highlightedColor);
    v.Field("pressedColor", pressedColor);
    v.Field("selectedColor", selectedColor);
    v.Field("disabledColor", disabledColor);
    v.Field("colorMultiplier", colorMultiplier);
    v.Field("fadeDuration", fadeDuration);
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
    // A disabled widget may not receive the matching release or exit, so neither flag may survive
    // into the next enable.
    pressed_ = hovered_ = false;
    if (Graphic* g = targetGraphic.Get(); g && transition == Transition::ColorTint)
        g->CrossFadeColor(Color::White(), 0.0f);
    // Makes Update apply the state again even if it equals the last one shown.
    shownValid_ = false;
}

void Selectable::Update() {
    // Canvas groups above and the component's enabled flag can change without a call to this
    // class, so the state is polled.
    if (!shownValid_ || CurrentState() != shown_) ApplyState(false);
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // A widget that can no longer be used gives up the selection before its new state is shown.
    if (!on && UiSelection::Selected() == gameObject()) {
        if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(nullptr);
    }
    // While inactive nothing is tinted; OnEnable applies the state later.
    if (IsActiveAndEnabled()) ApplyState(false);
}

bool Selectable::IsInteractable() const {
    return interactable_ && Enabled() && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::State Selectable::CurrentState() const {
    // The order of the tests is the priority: a widget both pressed and hovered shows Pressed, and
    // Disabled beats everything.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyState(bool instant) {
    shown_ = CurrentState();
    // Recorded before the early returns, so Update does not call again every frame when there is
    // no tint or no graphic.
    shownValid_ = true;
    if (transition != Transition::ColorTint) return;
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    Color c = colors.normalColor;
    switch (shown_) {
        case State::Normal: c = colors.normalColor; break;
        case State::Highlighted: c = colors.highlightedColor; break;
        case State::Pressed: c = colors.pressedColor; break;
        case State::Selected: c = colors.selectedColor; break;
        case State::Disabled: c = colors.disabledColor; break;
    }
    // The multiplier scales alpha too: at 0.5 a colour of (1, 1, 1, 1) becomes (0.5, 0.5, 0.5,
    // 0.5).
    c = {c.r * colors.colorMultiplier, c.g * colors.colorMultiplier, c.b * colors.colorMultiplier,
         c.a * colors.colorMultiplier};
    g->CrossFadeColor(c, instant ? 0.0f : colors.fadeDuration);
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::Current()) {
        es->SetSelectedGameObject(gameObject());
    } else {
        UiSelection::SetSelected(gameObject());
        // With no event system to report the selection, the handler is called directly.
        OnSelect();
    }
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    if (IsInteractable()) Select();
    // Set even when not interactable; CurrentState still answers Disabled until that changes.
    pressed_ = true;
    ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    pressed_ = false;
    ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyState(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState(false);
}

void Selectable::OnSelect() {
    selected_ = true;
    ApplyState(false);
}

void Selectable::OnDeselect() {
    selected_ = false;
    ApplyState(false);
}

void Selectable::Reflect(FieldVisitor& v) {
    v.Field("interactable", interactable_);
    v.Field("transition", transition);
    v.Field("colors", colors);
    v.Field("targetGraphic", targetGraphic);
}

}  // namespace engine
