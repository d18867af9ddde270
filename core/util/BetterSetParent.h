#pragma once
// Re-parenting that leaves the child exactly at its new parent's origin.
namespace engine {
class Transform;
}

namespace tilehop {

class BetterSetParent {
  public:
    // child becomes a child of parent (nullptr: a root), then gets local position zero, local
    // rotation identity and local scale one.
    static void SetParentAndZero(engine::Transform* child, engine::Transform* parent);
};

}  // namespace tilehop
