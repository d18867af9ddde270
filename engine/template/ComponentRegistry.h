#pragma once
// Component types by name, for templates and scene files.
//
// Every class with ENGINE_COMPONENT(T) registers itself in any program that includes its
// header. A static library drops object files nothing refers to, so a component that only
// template files name must also be listed in its library's registration function, e.g.
//   void RegisterGameplayComponents() { engine::ComponentRegistry::Ensure<Tile>(); ... }
// called once by the program at start-up.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry {
  public:
    // A new component of the named type, or nullptr when the name is unknown.
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Contains(std::string_view typeName);
    static std::vector<std::string> Names();  // sorted
    template <class T>
    static void Ensure() {
        (void)T::engineRegistered_;
    }
};

}  // namespace engine
