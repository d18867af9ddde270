#pragma once
// Base of every component. A component lives on one GameObject and receives the world's
// lifecycle callbacks (see engine/README.md for their order):
//   Awake        once, on the object's first activation in the hierarchy;
//   OnEnable     on every activation / enabled change to "active and enabled";
//   Start        once, at the start of the frame after it first became active and enabled;
//   Update, LateUpdate every frame while active and enabled (by UpdateOrder(), then creation);
//   OnDisable, OnDestroy.
// Every concrete component puts ENGINE_COMPONENT(ClassName) in its class body.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class FieldVisitor;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy of a loaded scene.
    bool IsActiveAndEnabled() const { return active_; }

    virtual const char* TypeName() const = 0;
    // A fresh default-constructed instance of the same type (used by Instantiate).
    virtual std::unique_ptr<Component> NewInstance() const = 0;
    // Lists the fields that templates set and Instantiate copies.
    virtual void Reflect(FieldVisitor&) {}
    // Update order: lower first, ties in creation order. The game uses: beat clock -300,
    // game input -200, ball controller -100, ball -50, everything else 0.
    virtual int UpdateOrder() const { return 0; }

    // Routines hosted by this component. A routine runs at once up to its first wait and
    // stops when the host object is deactivated or destroyed (not when only disabled).
    // Starting one while the object is inactive is refused (logged) and gives a null handle.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    template <class T>
    T* GetComponent() const;

  protected:
    Component() = default;
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update();      // the base marks the component as having no Update
    virtual void LateUpdate();  // likewise
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    // Once, when the application quits (World::SendApplicationQuit).
    virtual void OnApplicationQuit() {}
    // After Transform::SetParent moved this component's object (before the activation
    // callbacks that the move causes); worldPositionStays as passed to SetParent.
    virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    GameObject* gameObject_ = nullptr;
    uint64_t sequence_ = 0;  // creation order within the world
    int updateOrder_ = 0;    // UpdateOrder() when it joined the update list
    bool enabled_ = true;
    bool awoken_ = false;
    bool active_ = false;  // OnEnable delivered and not yet undone by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    bool inUpdateList_ = false;
    bool noUpdate_ = false;
    bool noLateUpdate_ = false;
};

}  // namespace engine

// Declares the type name and factory of a component and registers it by name for templates.
// Registration happens in every program that includes the class's header; a component that
// only templates name must also be listed in its library's registration function
// (see engine/template/ComponentRegistry.h).
#define ENGINE_COMPONENT(T)                                                                             \
  public:                                                                                               \
    static constexpr const char* kTypeName = #T;                                                        \
    const char* TypeName() const override { return kTypeName; }                                         \
    std::unique_ptr<::engine::Component> NewInstance() const override { return std::make_unique<T>(); } \
    static std::unique_ptr<::engine::Component> EngineCreate() { return std::make_unique<T>(); }        \
    static inline const bool engineRegistered_ = ::engine::RegisterComponentType(#T, &T::EngineCreate); \
                                                                                                        \
  private:

namespace engine {
using ComponentFactory = std::unique_ptr<Component> (*)();
// Adds a type to the component registry (defined in engine/template/ComponentRegistry.cpp).
bool RegisterComponentType(const char* name, ComponentFactory factory);
}  // namespace engine
