/*
 * Keeps the list of toggles and the current selection, both as handles, so entries whose toggle is
 * gone are skipped.
 */
#include "core/gui/widgets/MyToggleGroup.h"

#include <algorithm>

#include "core/gui/widgets/MyToggle.h"

namespace tilehop {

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
    // A toggle can be selected without being in the list, as its group field can be set without
    // Add; that also gives -1.
    auto it = std::find(toggles.begin(), toggles.end(), selected);
    return it == toggles.end() ? -1 : static_cast<int>(it - toggles.begin());
}

}  // namespace tilehop
