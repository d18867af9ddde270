#pragma once
// The build list of scenes: build index <-> name, and how each scene is filled.
// A scene's contents come from its builder (code registered by the program) and/or the
// scene file "Scenes/<name>" (a JSON list of root objects in the template format): the
// file's objects are created first, then the builder runs.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

class SceneRegistry {
  public:
    using Builder = std::function<void(World&)>;
    struct Entry {
        int buildIndex = -1;  // -1: loadable by name only
        std::string name;
        Builder builder;
    };

    // Adds or replaces the entry with this build index (or this name for index -1).
    void Register(int buildIndex, std::string name, Builder builder = {});
    void SetBuilder(std::string_view name, Builder builder);
    const Entry* FindByIndex(int buildIndex) const;
    const Entry* FindByName(std::string_view name) const;
    const std::vector<Entry>& Entries() const { return entries_; }
    void Clear() { entries_.clear(); }

  private:
    std::vector<Entry> entries_;
};

}  // namespace engine
