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

void MyToggleGroup::Add(MyToggle* t) {
    if (!t) return;
    t->group = this;
    toggles.emplace_back(t);
}

void MyToggleGroup::Clear() {
    selected.Reset();
    toggles.clear();
}

void MyToggleGroup::DeselectAll() {
    for (auto& t : toggles) {
        if (MyToggle* toggle = t.Get()) toggle->Deselect();
    }
    selected.Reset();
}

int MyToggleGroup::SelectionIndex() const {
    if (!selected) return -1;
    auto it = std::find(toggles.begin(), toggles.end(), selected);
    return it == toggles.end() ? -1 : static_cast<int>(it - toggles.begin());
}

}  // namespace tilehop
