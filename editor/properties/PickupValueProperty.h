#pragma once
// The pickup of tiles (Empty, Coin, Point): shown for the last selected tile; a choice in the
// dropdown goes to every selected cell that has a tile. Showing a newly selected tile's pickup
// sets the dropdown without counting as a choice, so it never overwrites the selection.
#include "editor/properties/PropertyWindowElement.h"

namespace engine {
class Dropdown;
}

namespace tilehop {

class PickupValueProperty : public PropertyWindowElement {
    ENGINE_COMPONENT(PickupValueProperty)
  public:
    engine::Handle<engine::Dropdown> pickups;

    void OnSelectionChange(Tile* tile) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    void OnPickupChanged(int value);
};

}  // namespace tilehop
