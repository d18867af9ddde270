#pragma once
// Ordering of a parent's children for drawing: active ones first, each group by local depth
// (z) ascending; later siblings are drawn on top.
namespace engine {
class Transform;
}

namespace tilehop::Varel::GuiManager {

class GuiUtility {
  public:
    // Reorders the direct children of trans (equal keys keep their relative order).
    static void SortDirectChildren(engine::Transform* trans);
    // < 0 when lhs goes first, > 0 when rhs does, 0 for the same object or equal keys.
    static int Compare(const engine::Transform* lhs, const engine::Transform* rhs);
};

}  // namespace tilehop::Varel::GuiManager
