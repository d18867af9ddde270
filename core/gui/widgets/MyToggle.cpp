/*
 * Makes a button act as one of a set: a click runs Select, which has the group deselect its listed
 * toggles before this one is marked and coloured.
 */
#include "core/gui/widgets/MyToggle.h"

#include <algorithm>

#include "core/gui/widgets/MyToggleGroup.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace tilehop {

void MyToggle::Reflect(engine::FieldVisitor& v) {
    v.Field("isOn", isOn);
    v.Field("selected", selected);
    v.Field("normal", normal);
    v.Field("group", group);
}

void MyToggle::Awake() {
    btn = gameObject()->GetComponent<engine::Button>();
    isOn = false;
    if (engine::Button* b = btn.Get()) b->onClick.Add([this] { Select(); });
}

void MyToggle::Recolor(const engine::Color& c) {
    engine::Button* b = btn.Get();
    if (!b) return;
    if (auto* image = b->gameObject()->GetComponent<engine::Image>()) image->SetColor(c);
}

void MyToggle::Select() {
    if (MyToggleGroup* g = group.Get()) {
        // This resets the group's selected handle and also deselects this toggle if it is listed,
        // so the steps below must come after it.
        g->DeselectAll();
        g->selected = this;
    }
    Recolor(selected);
    isOn = true;
}

void MyToggle::Deselect() {
    Recolor(normal);
    isOn = false;
}

}  // namespace tilehop
