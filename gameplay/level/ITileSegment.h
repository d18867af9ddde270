#pragma once
namespace tilehop {

// A runtime segment of a joined track as its last tile sees it: when that tile is disabled
// the segment's environment items are switched off.
class ITileSegment {
  public:
    virtual ~ITileSegment() = default;
    // Switches off each environment item placed for the segment (ignoring items that are
    // gone): hides its merged meshes through their batchables, deactivates and destroys it;
    // empties the list.
    virtual void SwitchOffEnvironmentItems() = 0;
};

}  // namespace tilehop
