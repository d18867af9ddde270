/*
 * Holds handles to the registered toggles and enforces the single choice among them. Toggles add
 * and remove themselves, and Toggle::Set calls NotifyToggleOn after storing its own state. Handles
 * can go null, so each loop skips those that no longer resolve.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/template/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::RegisterToggle(Toggle* t) {
    // Dead handles are purged first; a toggle already listed is then not added again and keeps its
    // place in the order.
    std::erase_if(toggles_, [](const Handle<Toggle>& h) { return !h.Get(); });
    for (const Handle<Toggle>& h : toggles_)
        if (h.Get() == t) return;
    toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Handle<Toggle>& h) { return !h.Get() || h.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool sendCallback) {
    for (const Handle<Toggle>& h : toggles_) {
        Toggle* t = h.Get();
        if (!t || t == on || !t->isOn_) continue;
        // Written directly, because Set(false) refuses on an active toggle while allowSwitchOff is
        // false.
        t->isOn_ = false;
        t->ShowGraphic();
        if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const { return FirstActiveToggle() != nullptr; }

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn_) out.push_back(t);
}

Toggle* ToggleGroup::FirstActiveToggle() const {
    for (const Handle<Toggle>& h : toggles_)
        if (Toggle* t = h.Get(); t && t->isOn_) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool old = allowSwitchOff;
    // Lifted for the loop so that Toggle::Set accepts switching the last toggle off; the old value
    // is restored afterwards.
    allowSwitchOff = true;
    for (const Handle<Toggle>& h : toggles_) {
        Toggle* t = h.Get();
        if (!t || !t->isOn_) continue;
        if (sendCallback) {
            t->SetIsOn(false);
        } else {
            t->SetIsOnWithoutNotify(false);
        }
    }
    allowSwitchOff = old;
}

size_t ToggleGroup::Count() const {
    size_t n = 0;
    for (const Handle<Toggle>& h : toggles_) n += h.Get() ? 1 : 0;
    return n;
}

void ToggleGroup::Reflect(FieldVisitor& v) { v.Field("allowSwitchOff", allowSwitchOff); }

}  // namespace engine
