/*
 * Turns clicks on a row's button into one double-click event shared by all rows. Awake subscribes
 * to the button, each click stamps its time, and a quick enough second click passes the row to the
 * listeners.
 */
#include "editor/input/ShortcutListElement.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

engine::Event<ShortcutListElement*>& ShortcutListElement::OnDoubleClick() {
    static engine::Event<ShortcutListElement*> event;
    return event;
}

void ShortcutListElement::Reflect(engine::FieldVisitor& v) {
    v.Field("text", text);
    v.Field("keyText", keyText);
    v.Field("otherData", otherData);
    v.Field("engineInputDropdown", engineInputDropdown);
    v.Field("button", button);
}

void ShortcutListElement::Awake() {
    engine::Button* b = button.Get();
    if (b == nullptr) b = gameObject()->GetComponent<engine::Button>();
    if (b == nullptr) return;
    listened_ = b;
    clickToken_ = b->onClick.Add([this] { OnClick(); });
}

void ShortcutListElement::OnDestroy() {
    if (engine::Button* b = listened_.Get()) b->onClick.Remove(clickToken_);
    listened_.Reset();
}

void ShortcutListElement::OnClick() { OnClickAt(engine::Time::GameTime()); }

void ShortcutListElement::OnClickAt(float now) {
    // The limit itself is excluded: clicks at 5.0 and 5.8 are 0.8 apart and count, clicks at 5.0
    // and 6.0 do not.
    const bool twice = clicked && now - timeOfClick < kDoubleClickTime;
    timeOfClick = now;
    clicked = true;
    if (twice) OnDoubleClick().Invoke(this);
}

}  // namespace tilehop
