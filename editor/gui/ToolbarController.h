#pragma once
// A row of tabs: each ToolbarItem below it adds itself; clicking item j selects it (its
// content shown, the others' hidden) and then raises onToolbarClicked(j). Every enabling
// deselects all items.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

class ToolbarItem;

class ToolbarController : public engine::Component {
    ENGINE_COMPONENT(ToolbarController)
  public:
    std::vector<engine::Handle<ToolbarItem>> toolbarButtons;
    engine::Handle<engine::GameObject> activeToolbarButton;
    engine::Event<int32_t> onToolbarClicked;

    ToolbarController() {
        onToolbarClicked.Add([](int32_t) {});
    }

    void OnButtonClick(int32_t i) { onToolbarClicked.Invoke(i); }
    void Deactivate(int32_t indexOfSelected);
    engine::GameObject* GetActiveToolbar() const { return activeToolbarButton.Get(); }

  protected:
    void Start() override;
    void OnEnable() override { Deactivate(-1); }
};

}  // namespace tilehop
