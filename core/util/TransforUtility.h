#pragma once
// Render-layer changes over a whole hierarchy.
#include <string_view>

namespace engine {
class Transform;
}

namespace tilehop {

class TransforUtility {
  public:
    // Puts the object and all its descendants (parent before children, children in order) on
    // the render layer of that name. An unknown name changes nothing and is logged.
    static void ChangeLayersRecursively(engine::Transform* trans, std::string_view name);

  private:
    static void ApplyLayer(engine::Transform* trans, int layer);
};

}  // namespace tilehop
