#pragma once
// Copies the reflected fields of one component to another of the same type. References
// are passed through a remap function (Instantiate maps objects of the cloned tree to
// their copies and keeps references outside it).
#include <functional>

#include "engine/core/Object.h"

namespace engine {

class Component;

class FieldCloner {
  public:
    using Remap = std::function<ObjectId(ObjectId)>;
    static void Copy(Component& source, Component& target, const Remap& remap);
};

}  // namespace engine
