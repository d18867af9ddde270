/*
 * Keeps the scene entries in registration order in one vector and scans it for each lookup, so the
 * first match wins when names repeat. Lookups return pointers into that vector; a Register that
 * appends, or a Clear, can invalidate them.
 */
#include "engine/scene/SceneRegistry.h"

#include "engine/core/Log.h"

namespace engine {

void SceneRegistry::Register(int buildIndex, std::string name, Builder builder) {
    for (Entry& e : entries_) {
        // An entry with an index is matched by index alone, so registering index 2 again can
        // rename it. A negative index matches by name, and just among entries without an index.
        const bool same = buildIndex >= 0 ? e.buildIndex == buildIndex : (e.buildIndex < 0 && e.name == name);
        if (same) {
            e.name = std::move(name);
            e.builder = std::move(builder);
            return;
        }
    }
    entries_.push_back(Entry{buildIndex < 0 ? -1 : buildIndex, std::move(name), std::move(builder)});
}

void SceneRegistry::SetBuilder(std::string_view name, Builder builder) {
    for (Entry& e : entries_) {
        if (e.name == name) {
            e.builder = std::move(builder);
            return;
        }
    }
    Log::Error("SceneRegistry: no scene named '" + std::string(name) + "'");
}

const SceneRegistry::Entry* SceneRegistry::FindByIndex(int buildIndex) const {
    if (buildIndex < 0) return nullptr;
    for (const Entry& e : entries_) {
        if (e.buildIndex == buildIndex) return &e;
    }
    return nullptr;
}

const SceneRegistry::Entry* SceneRegistry::FindByName(std::string_view name) const {
    for (const Entry& e : entries_) {
        if (e.name == name) return &e;
    }
    return nullptr;
}

}  // namespace engine
