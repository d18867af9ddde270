#pragma once
// Implemented by a component that wants to hear of colliders entering and leaving a trigger
// on its object (found with dynamic_cast, disabled components included).
namespace engine {

class Collider;

class ITriggerReceiver {
  public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual void OnTriggerExit(Collider& other) = 0;
};

}  // namespace engine
