#pragma once
// What pointer and selection events carry, and the handler interfaces a component
// implements to receive them (the event system finds them on the hit object or, bubbling
// up, on its parents: the nearest object with an active and enabled handler gets it).
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Canvas;

struct RaycastResult {
    Handle<GameObject> gameObject;  // the graphic's object hit (topmost), null for none
    Handle<Canvas> canvas;
    Vector2 screenPosition{};  // pixels
    Vector2 localPosition{};   // in the hit graphic's rect space
    bool IsValid() const { return gameObject.Get() != nullptr; }
};

struct PointerEventData {
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    int pointerId = kNone;  // -1 left, -2 right, -3 middle mouse button; touches 0, 1, ...
    InputButton button = InputButton::Left;
    Vector2 position{};  // pixels, bottom left
    Vector2 delta{};     // movement since the last event of this pointer
    Vector2 pressPosition{};
    Vector2 scrollDelta{};
    int clickCount = 0;
    double clickTime = 0.0;  // real time of the last press
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    bool pressed = false;
    bool used = false;  // a handler may mark it used
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Handle<GameObject> pointerEnter;     // the object under the pointer
    Handle<GameObject> pointerPress;     // the object that received the press (down or click handler)
    Handle<GameObject> rawPointerPress;  // the object hit by the press
    Handle<GameObject> pointerDrag;      // the object that receives drags

    static constexpr int kNone = -1000;
    bool IsTouch() const { return pointerId >= 0; }
    void Use() { used = true; }
};

struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler {
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler {
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler {
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler {
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& e) = 0;
};
// Selection (focus): the selected object gets OnSelect / OnDeselect, and OnUpdateSelected
// once per frame while it stays selected (text fields read the keyboard there).
struct ISelectHandler {
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct IDeselectHandler {
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
struct IUpdateSelectedHandler {
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected() = 0;
};

namespace ui {

// The nearest object from `object` upwards with an active and enabled component
// implementing I, or nullptr.
template <class I>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object ? object->transform() : nullptr; t; t = t->Parent()) {
        GameObject* go = t->gameObject();
        for (size_t i = 0; i < go->ComponentCount(); ++i) {
            Component* c = go->ComponentAt(i);
            if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c)) return go;
        }
    }
    return nullptr;
}

// Calls fn(I&) on each active and enabled component of the object implementing I; true
// when there was one.
template <class I, class F>
bool Execute(GameObject* object, F&& fn) {
    if (!object) return false;
    bool any = false;
    const ObjectId id = object->Id();
    for (size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        if (I* h = dynamic_cast<I*>(c)) {
            any = true;
            fn(*h);
            if (Object::Resolve(id) != object) break;  // destroyed by the handler
        }
    }
    return any;
}

// Execute on the nearest handler upwards; the object that handled it, or nullptr.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* object, F&& fn) {
    GameObject* target = GetEventHandler<I>(object);
    if (target) Execute<I>(target, fn);
    return target;
}

}  // namespace ui
}  // namespace engine
