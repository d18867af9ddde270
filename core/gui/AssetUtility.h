#pragma once
// Templates instantiated by resource path, with "(Clone)" taken out of the copy's name.
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
}

namespace tilehop::Varel::GuiManager {

class AssetUtility {
  public:
    // The new copy in the active scene, or null when there is no template at the path.
    static engine::GameObject* CreateInstance(const std::string& assetPath);
    static engine::GameObject* CreateInstance(const std::string& assetPath, const engine::Vector3& position,
                                              const engine::Quaternion& rotation);
    // "Assets" followed by the part of the path after the application's data path, with
    // every backslash written as a slash.
    static std::string AbsoluteToRelativePath(const std::string& absolutePath);
    // Removes every "(Clone)" from the name.
    static std::string WithoutClone(std::string name);
};

}  // namespace tilehop::Varel::GuiManager
