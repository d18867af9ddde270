#pragma once
// The one event system of a scene: turns this frame's pointer, wheel and keyboard input
// into interface events, keeps the selection, and tells the game whether the interface
// took the input.
//
// Every frame (Update, before every other component but the canvases):
//   1. each pointer event of the frame in order (InputState::pointerEvents): a press
//      raycasts (UiRaycaster.h; over no graphic, the 3D colliders of PhysicsRaycaster.h) and sends OnPointerDown to the
//      nearest handler up from the hit; the press changes the selection (the nearest ISelectHandler, else none); the
//      nearest drag handler gets OnInitializePotentialDrag. Moving a pressed pointer past
//      pixelDragThreshold (from the press position) begins a drag (OnBeginDrag, then OnDrag
//      per move); a drag cancels the press of a different object (it gets OnPointerUp and
//      no click). A release sends OnPointerUp to the pressed object, OnPointerClick when
//      the release is over the same click handler and no drag began (a drag is never a
//      click, also on an object that handles both), then OnEndDrag. Mouse buttons and touches alike; touches enter on
//      press, exit on release.
//   2. the mouse: enter/exit as it moves over objects (both bubble to the parents that are
//      not shared), drags of held buttons, the wheel as OnScroll;
//   3. OnUpdateSelected for the selected object;
//   4. Input::SetPointerOverUi(IsPointerOverAnyGameObject()).
// A press of the left button or a touch that lands on an interactable element (a pressed
// or drag handler; a Selectable counts only while IsInteractable) is not a "jump"
// (Input::ConsumeJump), nor is Space while a text field holds keyboard focus.
//
// The selection is engine::UiSelection (so code below the interface can read it).
// Canvas::Awake makes sure the scene has one (an object named "EventSystem").
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

class EventSystem final : public Component {
    ENGINE_COMPONENT(EventSystem)
  public:
    int pixelDragThreshold = 10;
    // Presses of one pointer within this many seconds count up clickCount.
    float doubleClickTime = 0.3f;

    // The event system that processes input: the first one enabled (another one enabled
    // meanwhile stays idle until it is the only one left).
    static EventSystem* Current();
    static void EnsureExists();

    // The pointer (a mouse button id -1..-3, or a touch id; -1 stands for the mouse
    // position) is over a raycast target of a canvas.
    bool IsPointerOverGameObject(int pointerId = kPointerMouse) const;
    bool IsPointerOverAnyGameObject() const;
    GameObject* CurrentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* object);
    // A text field holds keyboard focus (key bindings should pause).
    static bool IsKeyboardFocused();
    // Whether this frame's presses were taken by the interface.
    bool PressTakenThisFrame() const { return pressTaken_; }

    bool Raycast(Vector2 pixels, RaycastResult& out);
    void RaycastAll(Vector2 pixels, std::vector<RaycastResult>& out);
    // The state of a pointer (nullptr when it was never seen).
    const PointerEventData* Pointer(int pointerId) const;

    int UpdateOrder() const override { return -1000; }
    void Reflect(FieldVisitor& v) override;

    static constexpr int kPointerMouse = -1;
    static constexpr int kMaxPointers = 12;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    PointerEventData* Slot(int pointerId);
    void Press(PointerEventData& p);
    void Release(PointerEventData& p);
    void Move(PointerEventData& p, Vector2 position);
    void Drag(PointerEventData& p);
    void EnterExit(PointerEventData& p, GameObject* target);

    std::array<PointerEventData, kMaxPointers> pointers_{};
    UiRaycaster raycaster_;
    Vector2 lastMouse_{-1e9f, -1e9f};
    bool mouseHit_ = false;
    bool pressTaken_ = false;
    static inline Handle<EventSystem> active_;
};

}  // namespace engine
