/*
 * Keeps one map from type name to factory function, which registration fills and the lookups read.
 */
#include "engine/template/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {
// Built on first use, because registrations may run during static initialisation, whose order
// across source files is not fixed. The transparent std::less<> allows lookups by string_view
// without building a string.
std::map<std::string, ComponentFactory, std::less<>>& Factories() {
    static std::map<std::string, ComponentFactory, std::less<>> factories;
    return factories;
}
}  // namespace

bool RegisterComponentType(const char* name, ComponentFactory factory) {
    auto& f = Factories();
    auto it = f.find(std::string_view(name));
    // Registering the same factory again is harmless; a different one under a taken name is
    // refused and the first stays.
    if (it != f.end() && it->second != factory) {
        Log::Error(std::string("ComponentRegistry: two component types are named '") + name + "'");
        return false;
    }
    f[name] = factory;
    return true;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto& f = Factories();
    auto it = f.find(typeName);
    return it == f.end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view typeName) { return Factories().count(typeName) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [k, v] : Factories()) out.push_back(k);
    return out;
}

}  // namespace engine
