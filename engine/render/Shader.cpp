/*
 * Holds two process-wide tables, one interning shaders by name and one giving property names their
 * integer ids. Both fill on first use and nothing here removes an entry, so shader pointers and
 * ids can be kept for the run. Declare goes through Find, so it may come before or after other
 * code has looked the shader up.
 */
#include "engine/render/Shader.h"

#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct PropertyTable {
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names{std::string()};  // id 0 is unused
};

PropertyTable& Properties() {
    static PropertyTable table;
    return table;
}

std::map<std::string, std::unique_ptr<Shader>, std::less<>>& Shaders() {
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders;
    return shaders;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
    if (name.empty()) {
        Log::Error("Shader.Find: empty shader name");
        return nullptr;
    }
    auto& shaders = Shaders();
    auto it = shaders.find(name);
    // The map owns each shader through a unique_ptr, so the returned address does not change as
    // more are added.
    if (it != shaders.end()) return it->second.get();
    auto shader = std::make_unique<Shader>();
    shader->name_ = std::string(name);
    const Shader* raw = shader.get();
    shaders.emplace(std::string(name), std::move(shader));
    return raw;
}

const Shader* Shader::Declare(std::string_view name, std::vector<PropertyDefault> properties, int renderQueue) {
    Shader* shader = const_cast<Shader*>(Find(name));
    if (!shader) return nullptr;
    shader->properties_ = std::move(properties);
    shader->renderQueue_ = renderQueue;
    return shader;
}

int Shader::PropertyToID(std::string_view name) {
    auto& table = Properties();
    auto it = table.ids.find(name);
    if (it != table.ids.end()) return it->second;
    // The id is the index the name is about to take; with slot 0 filled from the start, the first
    // property gets 1.
    int id = static_cast<int>(table.names.size());
    table.names.emplace_back(name);
    table.ids.emplace(std::string(name), id);
    return id;
}

const std::string& Shader::PropertyName(int id) {
    auto& table = Properties();
    if (id <= 0 || static_cast<size_t>(id) >= table.names.size()) return table.names[0];
    return table.names[static_cast<size_t>(id)];
}

bool Shader::Declares(int id) const {
    for (const auto& p : properties_) {
        if (p.id == id) return true;
    }
    return false;
}

Vector4 Shader::Default(int id) const {
    // The first match wins if an id was declared twice.
    for (const auto& p : properties_) {
        if (p.id == id) return p.value;
    }
    return {};
}

}  // namespace engine
