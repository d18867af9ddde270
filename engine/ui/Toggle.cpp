/*
 * Keeps a two-state control, its check graphic, its group and its listeners in step. Clicks and
 * SetIsOn end in Set, which checks the group's rule, stores the state, has the group switch the
 * others off, updates the graphic and invokes the event last. Group membership follows enabling
 * and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/template/FieldVisitor.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get()) g->RegisterToggle(this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.Get()) g->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.Get()) old->UnregisterToggle(this);
    group_ = group;
    if (group && IsActiveAndEnabled()) {
        group->RegisterToggle(this);
        // A toggle that joins while on wins: the group turns its current one off.
        if (isOn_) group->NotifyToggleOn(this);
    }
}

void Toggle::Set(bool on, bool notify) {
    ToggleGroup* g = group_.Get();
    if (isOn_ == on) return;
    // In a group that must keep one toggle on, the one that is on stays on.
    if (!on && g && !g->allowSwitchOff && IsActiveAndEnabled()) return;
    // Stored before the group is told, so callbacks of the toggles being switched off already see
    // this one as on.
    isOn_ = on;
    if (on && g && IsActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::ShowGraphic() {
    if (Graphic* gr = graphic.Get()) gr->CrossFadeColor({1, 1, 1, isOn_ ? 1.0f : 0.0f}, 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    v.Field("isOn", isOn_);
    v.Field("graphic", graphic);
    v.Field("group", group_);
}

}  // namespace engine
