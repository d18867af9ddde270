#pragma once
// The revive screen's price, set back to its first value by every okay press of the generic
// popup. Implemented by the meta-game's component (MetaGuiHost) and found in the loaded
// scenes (FindGuiHost); without one the price is left as it is.
namespace tilehop {

class IGuiRevivePrice {
  public:
    virtual ~IGuiRevivePrice() = default;

    // Sets the price of the next revive back to its first value.
    virtual void ResetRevivePrice() = 0;
};

}  // namespace tilehop
