/*
 * Implements object creation, lookup, activation and component attachment, leaving the resulting
 * callbacks to the world. Each object stores only its own active flag; the hierarchy state is
 * worked out from the parents on demand.
 */
#include "engine/scene/GameObject.h"

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name, int scene)
    : world_(&world), name_(std::move(name)), scene_(scene) {}

GameObject::~GameObject() {
    // Components go in reverse order; the Transform (first) last.
    while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name) { return World::Current().CreateGameObject(std::move(name)); }

GameObject* GameObject::Find(std::string_view name) { return World::Current().Find(name); }

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject.SetLayer: layer " + std::to_string(layer) + " of '" + name_ + "' is out of range 0-31");
        return;
    }
    layer_ = layer;
}

bool GameObject::ActiveInHierarchy() const {
    // One inactive ancestor is enough to give false. The cost grows with depth, as nothing is
    // cached.
    for (const GameObject* o = this; o;) {
        if (!o->activeSelf_) return false;
        const Transform* p = o->transform_->Parent();
        o = p ? p->gameObject() : nullptr;
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Taken before the flag changes, since the earlier hierarchy state cannot be worked out
    // afterwards. Under an inactive parent it is false whichever way the flag goes.
    const bool was = ActiveInHierarchy();
    activeSelf_ = active;
    world_->OnActiveChanged(this, was);
}

Component* GameObject::AddComponentInstance(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    // A refused component is destroyed on return, as this method owns it.
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("AddComponent: '" + name_ + "' already has its Transform");
        return nullptr;
    }
    Component* raw = component.get();
    // The owner is set and the component stored before the world is told, so it sees a fully
    // attached component.
    raw->gameObject_ = this;
    components_.push_back(std::move(component));
    world_->OnComponentAdded(raw);
    return raw;
}

}  // namespace engine
