#pragma once
// A named object of the scene graph: an ordered list of components, the first of which is
// always its Transform. Created through the world (GameObject::Create, Instantiate); owned
// by the world; destroyed with Destroy (end of frame) or DestroyImmediate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;
class World;

class GameObject : public Object {
  public:
    // A new active root object in the active scene of the current world.
    static GameObject* Create(std::string name = "GameObject");
    // The first object with this name that is active in a loaded scene, or nullptr.
    static GameObject* Find(std::string_view name);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The same, copied into the name's own storage (no allocation when it fits).
    void AssignName(std::string_view name) { name_.assign(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer);  // 0..31; others are refused (logged)

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    World& world() const { return *world_; }
    // The scene the object belongs to (see World); 0 for templates.
    int SceneHandle() const { return scene_; }
    // A template (or an object being built): never receives callbacks, never found.
    bool IsTemplate() const { return scene_ == 0; }

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AddComponentInstance(std::move(c));
        return raw;
    }
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(size_t i) const { return components_[i].get(); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    // In attachment order, appended to out.
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_) {
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // This object and its descendants, depth-first pre-order; inactive objects are skipped
    // unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents; inactive objects are skipped unless includeInactive.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

  private:
    friend class World;
    friend class Transform;
    GameObject(World& world, std::string name, int scene);

    World* world_;
    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool deleting_ = false;
    int scene_ = 0;
    size_t worldIndex_ = 0;  // position in the world's creation-ordered list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine

#include "engine/scene/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < transform_->ChildCount(); ++i) {
        GameObject* child = transform_->GetChild(i)->gameObject();
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (size_t i = 0; i < transform_->ChildCount(); ++i) {
        transform_->GetChild(i)->gameObject()->GetComponentsInChildren(out, includeInactive);
    }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* o = this; o; o = o->transform_->Parent() ? o->transform_->Parent()->gameObject() : nullptr) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
