#pragma once
// Shaders by name, and the property ids shared by materials and the global shader state.
//
// Headless, a shader is a name plus optional declared properties with defaults: Find interns
// any non-empty name, so content may name shaders the real backend maps to its programs.
// PropertyToID gives every property name one stable id for the run (ids start at 1; the
// same name always gives the same id), and "by name" and "by id" reach the same slot.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector4.h"

namespace engine {

class Shader {
  public:
    struct PropertyDefault {
        int id;
        Vector4 value;
    };

    // The shader of that name (created on first use); nullptr (logged) for an empty name.
    static const Shader* Find(std::string_view name);
    // Declares a shader's properties and their defaults (replaces earlier declarations).
    static const Shader* Declare(std::string_view name, std::vector<PropertyDefault> properties,
                                 int renderQueue = 2000);

    static int PropertyToID(std::string_view name);
    // The name of an id ("" for an unknown id).
    static const std::string& PropertyName(int id);

    const std::string& Name() const { return name_; }
    int RenderQueue() const { return renderQueue_; }
    bool Declares(int id) const;
    // The declared default, or zero.
    Vector4 Default(int id) const;

  private:
    std::string name_;
    int renderQueue_ = 2000;
    std::vector<PropertyDefault> properties_;
};

}  // namespace engine
