#pragma once
// Base of the interactive widgets (Button, Toggle, ScrollRect's bars, InputField,
// Dropdown): the interactable switch and the colour-tint transition of its target graphic.
//
// State: Disabled while not IsInteractable() (interactable off, component disabled, or a
// CanvasGroup above with interactable off); else Pressed while a pointer pressed on it is
// held; else Highlighted while a pointer is over it; else Selected while it is the event
// system's selection; else Normal. With transition ColorTint the target graphic fades to
// the state's colour × colorMultiplier over fadeDuration (real time), at once when the
// widget is enabled. A press on an interactable Selectable selects it.
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/template/EnumNames.h"
#include "engine/ui/EventData.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1};
    Color selectedColor{0.9608f, 0.9608f, 0.9608f, 1};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
    void Reflect(FieldVisitor& v);
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    enum class Transition { None = 0, ColorTint = 1 };
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Handle<Graphic> targetGraphic;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, enabled, and allowed by the canvas groups above.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }
    bool IsHighlighted() const { return hovered_; }
    void Select();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;

    void Reflect(FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ApplyState(bool instant);

  private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool hovered_ = false;
    bool selected_ = false;
    State shown_ = State::Normal;
    bool shownValid_ = false;
};

ENGINE_ENUM_NAMES(engine::Selectable::Transition, {"None", 0}, {"ColorTint", 1})

}  // namespace engine
