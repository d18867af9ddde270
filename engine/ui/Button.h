#pragma once
// A clickable element: a left click (press and release over it, no drag in between) while
// it is interactable runs first the calls its template binds (`onClickCalls`, template field
// "onClick": {"calls": [{"target": ..., "method": ...}]}, see ActionCall.h), then onClick's
// listeners in the order they were added. Listeners are removed one by one with the token Add
// returned (onClick.Remove), or all (onClick.Clear); Clear leaves the template's calls.
#include "engine/core/Event.h"
#include "engine/ui/ActionCall.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
  public:
    Event<> onClick;
    ActionCalls onClickCalls;

    // Clicks in code: runs onClick when active and interactable.
    void Press();
    void OnPointerClick(PointerEventData& e) override;
    void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
