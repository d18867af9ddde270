#pragma once
// Templates: object trees described in JSON under the resource root, e.g. "Tiles/Spike":
//   {"name": "Spike", "active": true, "layer": "Default", "tag": "",
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Glow", "enabled": true, "fields": {"target": "Model/Tip"}}],
//    "children": [{"name": "Model", "children": [{"name": "Tip"}]}]}
// "rotation" takes Euler degrees [x, y, z] or a quaternion [x, y, z, w]; "layer" a number
// or a layer name. Component types come from the ComponentRegistry; their "fields" are read
// through Reflect. References are paths relative to the template's root.
// A scene file "Scenes/<name>" holds a list of root objects: [ {...}, {...} ] (or
// {"objects": [...]}).
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;
class World;

class Templates {
  public:
    // The template at a resource path, loaded once per world and cached; nullptr (logged)
    // when it is missing or not an object. The result lives outside every scene and only
    // serves Instantiate.
    static GameObject* Load(const std::string& path);
    // A template object tree from JSON; `source` names it in log messages.
    static GameObject* BuildFromJson(const nlohmann::ordered_json& object, const std::string& source);
    // Builds the JSON's tree straight into the active scene (or under a parent) and wakes it.
    static GameObject* InstantiateFromJson(const nlohmann::ordered_json& object, Transform* parent = nullptr,
                                           const std::string& source = "json");
    // Load + Instantiate.
    static GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);
    // The object tree with its components' reflected fields, in the template format.
    static nlohmann::ordered_json ToJson(const GameObject& root);
    // Creates the objects of "Scenes/<sceneName>" in the active scene; false when there is
    // no such file (not an error) or it is malformed (logged).
    static bool LoadSceneFile(World& world, const std::string& sceneName);
};

}  // namespace engine
