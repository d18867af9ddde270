#pragma once
// The two states of a moving tile (Left, Right), for the last selected tile only. Showing a
// newly selected tile's states sets the dropdowns without counting as an edit.
#include "editor/properties/PropertyWindowElement.h"

namespace engine {
class Dropdown;
}

namespace tilehop {

class HorizontalMoveProperty : public PropertyWindowElement {
    ENGINE_COMPONENT(HorizontalMoveProperty)
  public:
    engine::Handle<engine::Dropdown> tileState;
    engine::Handle<engine::Dropdown> originalState;

    void OnSelectionChange(Tile* tile) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void OnStateChanged(int value);
    void OnOriginalStateChanged(int value);
};

}  // namespace tilehop
