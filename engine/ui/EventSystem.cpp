/*
 * Turns the frame's pointer input into calls on the handler interfaces of the objects under each
 * pointer. Update replays the queued events in order through Move, Press and Release, then drags
 * held mouse buttons, refreshes the hover, sends the wheel and updates the selected object. Each
 * pointer's state lives in a slot of pointers_ and carries the press and drag targets from one
 * event to the next. The instances share active_, and only the one it names does the work.
 */
#include "engine/ui/EventSystem.h"

#include "engine/ui/PhysicsRaycaster.h"

#include "engine/input/Input.h"
#include "engine/input/TextInput.h"
#include "engine/input/UiSelection.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
bool IsAncestorOrSelf(const GameObject* a, const GameObject* of) {
    for (const Transform* t = of ? of->transform() : nullptr; t; t = t->Parent())
        if (t->gameObject() == a) return true;
    return false;
}

// A handler object counts as interactable unless it is a Selectable that is not.
bool Interactable(GameObject* handler) {
    // Null counts as not interactable, so a press that finds neither a press target nor a drag
    // target is not taken.
    if (!handler) return false;
    if (auto* s = handler->GetComponent<Selectable>()) return s->IsInteractable();
    return true;
}
}  // namespace

EventSystem* EventSystem::Current() {
    // The remembered instance is used while it is active and enabled; otherwise the world is
    // searched and the result remembered.
    if (EventSystem* es = active_.Get(); es && es->IsActiveAndEnabled()) return es;
    if (!World::HasCurrent()) return nullptr;
    EventSystem* found = World::Current().FindObjectOfType<EventSystem>();
    active_ = found;
    return found;
}

void EventSystem::OnEnable() {
    // The first one enabled keeps the role; later ones wait until active_ is gone or disabled,
    // which Update checks.
    if (!active_.Get()) active_ = this;
}

void EventSystem::EnsureExists() {
    if (!World::HasCurrent() || Current()) return;
    World::Current().CreateGameObject("EventSystem")->AddComponent<EventSystem>();
}

// Finds the pointer's slot, else claims an unused one, else takes over an idle touch. Slots with
// negative ids are never taken over. Returns nullptr when nothing can be claimed, so callers must
// check.
PointerEventData* EventSystem::Slot(int id) {
    PointerEventData* free = nullptr;
    for (PointerEventData& p : pointers_) {
        if (p.pointerId == id) return &p;
        if (!free && p.pointerId == PointerEventData::kNone) free = &p;
    }
    if (!free) {
        // Reuse a touch that is not pressed.
        for (PointerEventData& p : pointers_)
            if (!p.pressed && p.pointerId >= 0) free = &p;
    }
    if (!free) return nullptr;
    *free = PointerEventData{};
    free->pointerId = id;
    free->button = id == kPointerRight    ? PointerEventData::InputButton::Right
                   : id == kPointerMiddle ? PointerEventData::InputButton::Middle
                                          : PointerEventData::InputButton::Left;
    return free;
}

const PointerEventData* EventSystem::Pointer(int id) const {
    for (const PointerEventData& p : pointers_)
        if (p.pointerId == id) return &p;
    return nullptr;
}

bool EventSystem::Raycast(Vector2 px, RaycastResult& out) {
    if (raycaster_.Raycast(gameObject()->world(), px, out)) return true;
    // Over no interface graphic: the 3D objects seen by cameras with a physics raycaster.
    return PhysicsRaycaster::RaycastAll(gameObject()->world(), px, out);
}

void EventSystem::RaycastAll(Vector2 px, std::vector<RaycastResult>& out) {
    // Asks the interface raycaster alone, without the physics fallback that Raycast has.
    raycaster_.RaycastAll(gameObject()->world(), px, out);
}

GameObject* EventSystem::CurrentSelectedGameObject() const { return UiSelection::Selected(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = UiSelection::Selected();
    if (old == object) return;
    // Stored before the handlers run, so OnDeselect already sees the new selection.
    UiSelection::SetSelected(object);
    if (old) ui::Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    // An OnDeselect handler may have moved the selection on; the object then gets no OnSelect.
    if (object && UiSelection::Selected() == object)
        ui::Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

bool EventSystem::IsKeyboardFocused() { return TextInput::HasKeyboardFocus(); }

bool EventSystem::IsPointerOverGameObject(int id) const {
    // The mouse buttons share one hover result, taken once per Update. It is also true over a 3D
    // object found by the physics fallback.
    if (id == kPointerMouse || id == kPointerRight || id == kPointerMiddle) return mouseHit_;
    const PointerEventData* p = Pointer(id);
    return p && p->pointerCurrentRaycast.IsValid();
}

bool EventSystem::IsPointerOverAnyGameObject() const {
    if (mouseHit_) return true;
    for (const PointerEventData& p : pointers_)
        if (p.pointerId >= 0 && p.pressed && p.pointerCurrentRaycast.IsValid()) return true;
    return false;
}

// Sends exits and enters only for the parts of the two parent chains that differ. Going from A/B/C
// to A/D, C and then B get the exit, D gets the enter, and A hears nothing. Without a common
// parent both chains run to the root.
void EventSystem::EnterExit(PointerEventData& p, GameObject* target) {
    GameObject* old = p.pointerEnter.Get();
    if (old == target) return;
    // The deepest object both chains share.
    GameObject* common = nullptr;
    for (Transform* t = target ? target->transform() : nullptr; t && old; t = t->Parent()) {
        if (IsAncestorOrSelf(t->gameObject(), old)) {
            common = t->gameObject();
            break;
        }
    }
    for (Transform* t = old ? old->transform() : nullptr; t && t->gameObject() != common; t = t->Parent())
        ui::Execute<IPointerExitHandler>(t->gameObject(), [&](IPointerExitHandler& h) { h.OnPointerExit(p); });
    // Switched between the two passes: exit handlers still see the old object here, enter handlers
    // the new one.
    p.pointerEnter = target;
    for (Transform* t = target ? target->transform() : nullptr; t && t->gameObject() != common; t = t->Parent())
        ui::Execute<IPointerEnterHandler>(t->gameObject(), [&](IPointerEnterHandler& h) { h.OnPointerEnter(p); });
}

void EventSystem::Press(PointerEventData& p) {
    RaycastResult hit;
    Raycast(p.position, hit);
    p.pointerCurrentRaycast = hit;
    p.pointerPressRaycast = hit;
    p.pressed = true;
    p.eligibleForClick = true;
    p.delta = {};
    p.dragging = false;
    p.useDragThreshold = true;
    p.used = false;
    p.pressPosition = p.position;
    GameObject* over = hit.gameObject.Get();
    // A touch has no hover before it lands, so it enters here; the mouse enters and exits through
    // Update.
    if (p.IsTouch()) EnterExit(p, over);

    // The selection follows the press.
    GameObject* selectable = ui::GetEventHandler<ISelectHandler>(over);
    // This only clears the old selection; nothing here selects the pressed object.
    if (selectable != UiSelection::Selected()) SetSelectedGameObject(nullptr);

    GameObject* pressed =
        ui::ExecuteHierarchy<IPointerDownHandler>(over, [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // An object that handles clicks but not presses must still be remembered, or Release would
    // have no target to click.
    if (!pressed) pressed = ui::GetEventHandler<IPointerClickHandler>(over);
    const double now = Time::RealtimeAsDouble();
    if (pressed && pressed == p.pointerPress.Get() && now - p.clickTime < doubleClickTime) {
        ++p.clickCount;
    } else {
        p.clickCount = 1;
    }
    p.clickTime = now;
    p.pointerPress = pressed;
    p.rawPointerPress = over;
    GameObject* drag = ui::GetEventHandler<IDragHandler>(over);
    p.pointerDrag = drag;
    // Told before any movement, so the handler can turn off useDragThreshold, which was set back
    // to true above.
    if (drag)
        ui::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });

    // Touches can take the press too, because Slot gives them the Left button.
    const bool taken = Interactable(pressed) || Interactable(drag);
    if (taken && p.button == PointerEventData::InputButton::Left) {
        pressTaken_ = true;
        Input::ConsumeJump();
    }
}

void EventSystem::Release(PointerEventData& p) {
    RaycastResult hit;
    Raycast(p.position, hit);
    p.pointerCurrentRaycast = hit;
    GameObject* over = hit.gameObject.Get();
    GameObject* pressed = p.pointerPress.Get();
    // The pressed object gets its up call wherever the pointer is now. The click also needs the
    // nearest click handler under the pointer to be that same object: pressing A and releasing
    // over B gives A an up and no click.
    if (pressed) ui::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* clickHandler = ui::GetEventHandler<IPointerClickHandler>(over);
    if (pressed && pressed == clickHandler && p.eligibleForClick)
        ui::Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    p.eligibleForClick = false;
    p.pointerPress.Reset();
    p.rawPointerPress.Reset();
    if (GameObject* drag = p.pointerDrag.Get(); drag && p.dragging)
        ui::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    // Cleared only after OnEndDrag, so its handlers still see dragging as true.
    p.dragging = false;
    p.pointerDrag.Reset();
    p.pressed = false;
    if (p.IsTouch()) {
        // A lifted touch is over nothing, so everything it entered gets its exit.
        EnterExit(p, nullptr);
        p.pointerCurrentRaycast = {};
    }
}

void EventSystem::Drag(PointerEventData& p) {
    GameObject* drag = p.pointerDrag.Get();
    if (!drag || !p.pressed) return;
    if (!p.dragging) {
        const Vector2 d = p.position - p.pressPosition;
        const float t = static_cast<float>(pixelDragThreshold);
        // Compares squares to avoid a root: with a threshold of 10, a move of (6, 7) gives 85 and
        // is too short, while (6, 8) gives 100 and starts the drag.
        if (p.useDragThreshold && d.x * d.x + d.y * d.y < t * t) return;
        ui::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
        p.dragging = true;
        p.eligibleForClick = false;  // a drag is never also a click
    }
    // When another object takes the drag, such as a scrolling parent of a button, the pressed one
    // is released early and loses its click.
    if (GameObject* pressed = p.pointerPress.Get(); pressed && pressed != drag) {
        ui::Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.Reset();
        p.rawPointerPress.Reset();
    }
    // Looked up again because the handlers above may have destroyed the object.
    if (GameObject* d = p.pointerDrag.Get()) ui::Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Move(PointerEventData& p, Vector2 position) {
    p.delta = position - p.position;
    p.position = position;
    // A pointer held still therefore causes no OnDrag calls.
    if (p.delta.x == 0.0f && p.delta.y == 0.0f) return;
    if (p.IsTouch()) {
        RaycastResult hit;
        Raycast(position, hit);
        p.pointerCurrentRaycast = hit;
    }
    Drag(p);
}

void EventSystem::Update() {
    // Steps in when the remembered instance is gone or disabled.
    if (active_.Get() != this) {
        EventSystem* other = active_.Get();
        if (other && other->IsActiveAndEnabled()) return;  // another one does the work
        active_ = this;
    }
    pressTaken_ = false;
    const InputState& in = Input::State();
    const Vector2 mouse = in.pointer;
    for (int i = 0; i < in.pointerEventCount; ++i) {
        const PointerEvent& e = in.pointerEvents[i];
        PointerEventData* p = Slot(e.id);
        if (!p) continue;
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                if (p->pressed) Release(*p);  // a lost release
                Move(*p, e.position);
                p->delta = {};
                Press(*p);
                break;
            case PointerEvent::Kind::Up:
                if (!p->pressed) break;
                // Moves to the release point first, so a last stretch can still start a drag and
                // cancel the click.
                Move(*p, e.position);
                Release(*p);
                break;
            case PointerEvent::Kind::Move: Move(*p, e.position); break;
        }
    }
    // The mouse: held buttons drag, the hover follows.
    for (int id : {kPointerLeft, kPointerRight, kPointerMiddle}) {
        PointerEventData* p = Slot(id);
        // Follows movement beyond the position of the last queued event.
        if (p && p->pressed) Move(*p, mouse);
    }
    PointerEventData* m = Slot(kPointerMouse);
    RaycastResult hover;
    mouseHit_ = Raycast(mouse, hover);
    if (m) {
        // While pressed, the position is left to Move, which needs the old one to work out delta.
        if (!m->pressed) m->position = mouse;
        m->pointerCurrentRaycast = hover;
        EnterExit(*m, hover.gameObject.Get());
        if (in.wheel != 0.0f && hover.IsValid()) {
            // Set only for the duration of the scroll call.
            m->scrollDelta = {0.0f, in.wheel};
            ui::ExecuteHierarchy<IScrollHandler>(hover.gameObject.Get(), [&](IScrollHandler& h) { h.OnScroll(*m); });
            m->scrollDelta = {};
        }
    }
    lastMouse_ = mouse;

    // Read after the pointer events, so an object selected in this frame is updated in the same
    // frame.
    if (GameObject* sel = UiSelection::Selected())
        ui::Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
    if (TextInput::HasKeyboardFocus() && Input::GetKeyDown(Key::Space)) Input::ConsumeJump();
    // Comes last because it depends on this frame's hover and touch results.
    Input::SetPointerOverUi(IsPointerOverAnyGameObject());
}

void EventSystem::OnDisable() {
    if (active_.Get() == this) active_.Reset();
    // Presses and drags in progress are dropped without up, exit or end-drag calls.
    for (PointerEventData& p : pointers_) p = PointerEventData{};
    mouseHit_ = false;
}

void EventSystem::Reflect(FieldVisitor& v) {
    v.Field("pixelDragThreshold", pixelDragThreshold);
    v.Field("doubleClickTime", doubleClickTime);
}

}  // namespace engine
