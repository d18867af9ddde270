#pragma once
// Render layers over a whole model.
namespace engine {
class GameObject;
}

namespace tilehop {

// Puts object and all its descendants, depth first, on the layer.
void SetLayerRecursive(engine::GameObject& object, int layer);

}  // namespace tilehop
