/*
 * Turns clicks on the registered tabs into indexed toolbar events and resets or selects tabs by
 * index.
 */
#include "editor/gui/ToolbarController.h"

#include "editor/gui/ToolbarItem.h"

namespace tilehop {

// An item that registers after this has run gets no listener here: its clicks select it but raise
// no event.
void ToolbarController::Start() {
    engine::Handle<ToolbarController> self(this);
    for (size_t j = 0; j < toolbarButtons.size(); ++j) {
        ToolbarItem* item = toolbarButtons[j].Get();
        engine::Button* button = item != nullptr ? item->btn.Get() : nullptr;
        if (button == nullptr) continue;
        button->onClick.Add([self, j] {
            if (ToolbarController* me = self.Get()) me->OnButtonClick(static_cast<int32_t>(j));
        });
    }
}

// An index outside the list, such as -1, only deselects. A valid one goes on to OnClick, which
// calls back with -1, so the recursion stops there.
void ToolbarController::Deactivate(int32_t indexOfSelected) {
    for (const engine::Handle<ToolbarItem>& handle : toolbarButtons) {
        if (ToolbarItem* item = handle.Get()) item->Deselect();
    }
    if (indexOfSelected < 0 || static_cast<size_t>(indexOfSelected) >= toolbarButtons.size()) return;
    if (ToolbarItem* item = toolbarButtons[static_cast<size_t>(indexOfSelected)].Get()) item->OnClick();
}

}  // namespace tilehop
