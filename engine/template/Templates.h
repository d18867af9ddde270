#pragma once
// Templates: object trees described in JSON files under the resource root.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

class Templates {
public:
    // The template at a resource path (loaded once per world, then cached), or nullptr.
    static GameObject* Load(const std::string& path);
};

}  // namespace engine
