#pragma once
#include <string>

namespace engine {

// A loaded scene. Handles count up with every load; 0 means none.
struct Scene {
    int handle = 0;
    int buildIndex = -1;
    std::string name;
    bool IsValid() const { return handle != 0; }
    bool operator==(const Scene& o) const { return handle == o.handle; }
};

enum class LoadSceneMode { Single };

}  // namespace engine
