#pragma once
// A field that names another template by resource path ("Panels/Popup"); the template is
// loaded on first use and cached by the world.
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class GameObject;

class TemplateRef {
  public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }
    void SetPath(std::string path) {
        path_ = std::move(path);
        cached_.Reset();
    }
    bool Empty() const { return path_.empty(); }
    // The template's root object, or nullptr (logged) when it cannot be loaded.
    GameObject* Get() const;
    bool operator==(const TemplateRef& o) const { return path_ == o.path_; }

  private:
    std::string path_;
    mutable Handle<GameObject> cached_;
};

}  // namespace engine
