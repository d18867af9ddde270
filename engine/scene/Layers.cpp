/*
 * Keeps one table of 32 layer names, shared by the whole process, and reads it by index or by a
 * linear scan. It is built on first use, so layer 0 already has its name at the first lookup.
 */
#include "engine/scene/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them, for example layer 1.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        if (names[i] == name) return i;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount) return {};
    return Names()[layer];
}

void Layers::SetName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) {
        Log::Error("Layers: layer " + std::to_string(layer) + " is out of range 0-31");
        return;
    }
    Names()[layer] = std::move(name);
}

void Layers::ResetNames() {
    auto& names = Names();
    names.fill(std::string());
    names[0] = "Default";
}

}  // namespace engine
