#pragma once
// Keeps at most one of its toggles on: turning one on turns the others off. With
// allowSwitchOff false, clicking the toggle that is on leaves it on.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

class Toggle;

class ToggleGroup final : public Component {
    ENGINE_COMPONENT(ToggleGroup)
  public:
    bool allowSwitchOff = false;

    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns every other toggle off (notifying when sendCallback).
    void NotifyToggleOn(Toggle* t, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The toggles that are on, in registration order (appended to out).
    void ActiveToggles(std::vector<Toggle*>& out) const;
    Toggle* FirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    size_t Count() const;

    void Reflect(FieldVisitor& v) override;

  private:
    std::vector<Handle<Toggle>> toggles_;
};

}  // namespace engine
