/*
 * Turns clicks on a row's toggle button into a double-click event shared by the rows of every
 * list, so listeners must check whose row it is.
 */
#include "core/gui/files/FileListElement.h"

#include "core/gui/widgets/MyToggle.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace tilehop {

engine::Event<FileListElement*>& FileListElement::OnDoubleClick() {
    static engine::Event<FileListElement*> event;
    return event;
}

void FileListElement::Awake() {
    MyToggle* t = toggle.Get();
    engine::Button* button = t != nullptr ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) return;
    // Remembered so that OnDestroy removes the token from this very button.
    listened_ = button;
    clickToken_ = button->onClick.Add([this] { OnClick(); });
}

void FileListElement::OnDestroy() {
    if (engine::Button* button = listened_.Get()) button->onClick.Remove(clickToken_);
    listened_.Reset();
}

void FileListElement::OnClick() { OnClickAt(engine::Time::GameTime()); }

void FileListElement::OnClickAt(float now) {
    // Clicks at 10.0 and 10.5 make a double click, at 10.0 and 11.0 they do not.
    const bool twice = clicked && now - timeOfClick < kDoubleClickTime;
    timeOfClick = now;
    clicked = true;
    if (twice) OnDoubleClick().Invoke(this);
}

}  // namespace tilehop
