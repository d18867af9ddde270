/*
 * Turns JSON descriptions into object trees and back. Builder makes a tree in two passes: Node
 * creates objects, components and plain values recursively, then ResolveReferences fills in the
 * references once every possible target exists. Trees are built outside the scene and placed there
 * only when complete. Load keeps built templates in the world's cache, and Instantiate makes scene
 * objects from them.
 */
#include "engine/template/Templates.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/JsonFieldReader.h"
#include "engine/template/JsonFieldWriter.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A component whose references still have to be read. The fields pointer leads into the caller's
// JSON, which must stay alive and unchanged until ResolveReferences has run.
struct PendingRefs {
    Component* component;
    const Json* fields;
    std::string context;
};

// Serves one root at a time, since refs are all resolved against a single root.
struct Builder {
    World& world;
    std::string source;
    std::vector<PendingRefs> refs;

    // Reads a known key of an object header through the field reader's rules.
    template <class T>
    void Read(const Json& node, const char* key, T& value, const std::string& context) {
        // An absent key leaves value at the default the caller set.
        if (!node.contains(key)) return;
        // The key is wrapped in an object of its own, so the reader sees no other header keys and
        // a wrong shape is logged as it is for component fields.
        Json one = Json::object();
        one[key] = node.at(key);
        JsonFieldReader r(one, context, JsonFieldReader::Pass::ValuesOnly, nullptr);
        r.Field(key, value);
    }

    // Builds one object and, recursively, its children. Null is returned only when the node is not
    // a JSON object; other faults are logged and the rest is still built.
    GameObject* Node(const Json& node, Transform* parent, const std::string& path) {
        if (!node.is_object()) {
            Log::Error(source + ": an object description at '" + path + "' is not a JSON object; skipped");
            return nullptr;
        }
        std::string name = "GameObject";
        // The name is read first because the log context of all later messages contains it.
        Read(node, "name", name, source);
        // Grows with the depth, as in "Spike", "Spike/Model", "Spike/Model/Tip", and serves log
        // messages only. Unlike reference paths, it begins with the root's name.
        const std::string here = path.empty() ? name : path + "/" + name;
        const std::string ctx = source + ": " + here;
        GameObject* go = world.CreateTemplateObject(name);
        if (parent) go->transform()->SetParent(parent, false);

        static const char* const kKeys[] = {"name",     "active", "layer",      "tag",     "position",
                                            "rotation", "scale",  "components", "children"};
        for (auto it = node.begin(); it != node.end(); ++it) {
            bool known = false;
            for (const char* k : kKeys) known = known || it.key() == k;
            if (!known) Log::Warning(ctx + ": unknown key '" + it.key() + "' is ignored");
        }
        bool active = true;
        Read(node, "active", active, ctx);
        go->SetActive(active);  // template space: no callbacks
        if (auto it = node.find("layer"); it != node.end()) {
            // Stays -1 when the value is neither an integer nor a string, so such a value ends in
            // the error below.
            int layer = -1;
            if (it->is_number_integer())
                layer = it->get<int>();
            else if (it->is_string())
                layer = Layers::NameToLayer(it->get<std::string>());
            if (layer < 0 || layer > 31)
                Log::Error(ctx + ": layer " + it->dump() + " is unknown; layer 0 is used");
            else
                go->SetLayer(layer);
        }
        std::string tag;
        Read(node, "tag", tag, ctx);
        go->SetTag(tag);
        Vector3 pos, scale = Vector3::One();
        Quaternion rot;
        Read(node, "position", pos, ctx);
        Read(node, "rotation", rot, ctx);
        Read(node, "scale", scale, ctx);
        go->transform()->SetLocalPosition(pos);
        go->transform()->SetLocalRotation(rot);
        go->transform()->SetLocalScale(scale);

        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array())
                Log::Error(ctx + ": 'components' is not a list; skipped");
            else
                for (const Json& c : *it) Component(c, go, ctx);
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array())
                Log::Error(ctx + ": 'children' is not a list; skipped");
            else
                for (const Json& child : *it) Node(child, go->transform(), here);
        }
        return go;
    }

    void Component(const Json& desc, GameObject* go, const std::string& ctx) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            Log::Error(ctx + ": a component without a \"type\" is skipped");
            return;
        }
        const std::string type = desc["type"].get<std::string>();
        // Inside Builder the plain name Component means this method, so the type needs its
        // namespace.
        std::unique_ptr<engine::Component> c = ComponentRegistry::Create(type);
        if (!c) {
            Log::Error(ctx + ": unknown component type '" + type + "' is skipped");
            return;
        }
        const std::string cctx = ctx + " " + type;
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields") {
                Log::Warning(cctx + ": unknown key '" + it.key() + "' is ignored");
            }
        }
        bool enabled = true;
        Read(desc, "enabled", enabled, cctx);
        c->SetEnabled(enabled);
        engine::Component* raw = go->AddComponentInstance(std::move(c));
        // The object did not take the component, so there is nothing to read fields into.
        if (!raw) return;
        if (auto it = desc.find("fields"); it != desc.end()) {
            if (!it->is_object()) {
                Log::Error(cctx + ": 'fields' is not an object; defaults are kept");
                return;
            }
            JsonFieldReader r(*it, cctx, JsonFieldReader::Pass::ValuesOnly, nullptr);
            raw->Reflect(r);
            r.Finish();
            // References wait until the whole tree is built, as a target may be a child or sibling
            // that does not exist yet.
            refs.push_back({raw, &*it, cctx});
        }
    }

    // Runs Reflect a second time over the same fields. Finish is not needed, as unknown keys were
    // reported in the first pass.
    void ResolveReferences(const GameObject* root) {
        for (const PendingRefs& p : refs) {
            JsonFieldReader r(*p.fields, p.context, JsonFieldReader::Pass::ReferencesOnly, root);
            p.component->Reflect(r);
        }
        refs.clear();
    }
};

// Writes one object and its subtree. The top root is handed down unchanged, so every reference
// path is relative to it and not to the object being written.
Json WriteObject(const GameObject& go, const GameObject& root) {
    Json j = Json::object();
    j["name"] = go.Name();
    j["active"] = go.ActiveSelf();
    j["layer"] = go.Layer();
    // An empty tag is left out, because Node starts from an empty one.
    if (!go.Tag().empty()) j["tag"] = go.Tag();
    const Transform* t = go.transform();
    const Vector3 p = t->LocalPosition(), s = t->LocalScale();
    const Quaternion q = t->LocalRotation();
    j["position"] = Json::array({p.x, p.y, p.z});
    // Four numbers, so that reading takes them as a quaternion and not as Euler degrees.
    j["rotation"] = Json::array({q.x, q.y, q.z, q.w});
    j["scale"] = Json::array({s.x, s.y, s.z});
    Json comps = Json::array();
    // The component at index 0 is not listed; the local position, rotation and scale are written
    // above as header keys.
    for (size_t i = 1; i < go.ComponentCount(); ++i) {
        Component* c = go.ComponentAt(i);
        JsonFieldWriter w(go.Name() + " " + c->TypeName(), &root);
        c->Reflect(w);
        Json cj = Json::object();
        cj["type"] = c->TypeName();
        cj["enabled"] = c->Enabled();
        cj["fields"] = w.Take();
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    Json children = Json::array();
    for (size_t i = 0; i < t->ChildCount(); ++i) children.push_back(WriteObject(*t->GetChild(i)->gameObject(), root));
    j["children"] = std::move(children);
    return j;
}

}  // namespace

GameObject* Templates::BuildFromJson(const Json& object, const std::string& source) {
    Builder b{World::Current(), source, {}};
    GameObject* root = b.Node(object, nullptr, "");
    // Must run before this returns, while the JSON that the pending entries point into is still
    // valid.
    if (root) b.ResolveReferences(root);
    return root;
}

GameObject* Templates::InstantiateFromJson(const Json& object, Transform* parent, const std::string& source) {
    GameObject* root = BuildFromJson(object, source);
    // Placed only after references are resolved, so components wake with them set.
    if (root) World::Current().PlaceInScene(root, parent);
    return root;
}

GameObject* Templates::Load(const std::string& path) {
    World& world = World::Current();
    auto& cache = world.TemplateCache();
    if (auto it = cache.find(path); it != cache.end()) {
        // A cached handle may no longer yield its object; the template is then built again and the
        // entry replaced below.
        if (GameObject* go = it->second.Get()) return go;
    }
    std::optional<Json> json = Resources::LoadJson(path);
    if (!json) {
        Log::Error("Templates: no template '" + path + "'");
        return nullptr;
    }
    GameObject* root = BuildFromJson(*json, path);
    // Only successes are stored, so a failed path is tried again on the next call.
    if (root) cache[path] = root;
    return root;
}

GameObject* Templates::Instantiate(const std::string& path, Transform* parent) {
    GameObject* t = Load(path);
    return t ? World::Current().Instantiate(*t, parent) : nullptr;
}

Json Templates::ToJson(const GameObject& root) { return WriteObject(root, root); }

bool Templates::LoadSceneFile(World& world, const std::string& sceneName) {
    const std::string path = "Scenes/" + sceneName;
    // Checked first so that a missing scene file returns false without an error being logged.
    if (!Resources::Exists(path)) return false;
    std::optional<Json> json = Resources::LoadJson(path);
    if (!json) return false;
    // Points into json, which must stay alive until the loop ends.
    const Json* list = &*json;
    if (json->is_object() && json->contains("objects")) list = &(*json)["objects"];
    if (!list->is_array()) {
        Log::Error("Scene file '" + path + "' is not a list of objects");
        return false;
    }
    for (const Json& root : *list) {
        // Each root gets its own Builder, so a reference can reach only objects in the same root's
        // tree.
        Builder b{world, path, {}};
        GameObject* go = b.Node(root, nullptr, "");
        // A bad entry is skipped, and the function still returns true.
        if (!go) continue;
        b.ResolveReferences(go);
        world.PlaceInScene(go);
    }
    return true;
}

}  // namespace engine
