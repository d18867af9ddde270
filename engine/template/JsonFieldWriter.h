#pragma once
// Writes reflected fields to a JSON object in the order Reflect lists them. References
// become paths relative to a root object; a reference outside the root's tree is written
// as null (logged).
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/FieldVisitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
  public:
    JsonFieldWriter(std::string context, const GameObject* referenceRoot);
    nlohmann::ordered_json Take();

    void Value(std::string_view name, bool& v) override { Put(name, v); }
    void Value(std::string_view name, int64_t& v) override { Put(name, v); }
    void Value(std::string_view name, float& v) override { Put(name, v); }
    void Value(std::string_view name, double& v) override { Put(name, v); }
    void Value(std::string_view name, std::string& v) override { Put(name, v); }
    void Value(std::string_view name, Vector2& v) override { Put(name, nlohmann::ordered_json::array({v.x, v.y})); }
    void Value(std::string_view name, Vector3& v) override {
        Put(name, nlohmann::ordered_json::array({v.x, v.y, v.z}));
    }
    void Value(std::string_view name, Vector4& v) override {
        Put(name, nlohmann::ordered_json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(std::string_view name, Quaternion& v) override {
        Put(name, nlohmann::ordered_json::array({v.x, v.y, v.z, v.w}));
    }
    void Value(std::string_view name, Color& v) override {
        Put(name, nlohmann::ordered_json::array({v.r, v.g, v.b, v.a}));
    }
    void EnumValue(std::string_view name, int64_t& v, std::span<const EnumEntry> names) override;
    void Reference(std::string_view name, ReferenceSlot& ref) override;
    void Template(std::string_view name, TemplateRef& ref) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { Close(); }
    bool BeginArray(std::string_view name, size_t& size) override;
    void EndArray() override { Close(); }

    // The path of an object below root ("" for the root), or false when outside it.
    static bool PathBelow(const GameObject* root, const GameObject* object, std::string& path);

  private:
    void Put(std::string_view name, nlohmann::ordered_json value);
    void Close();
    struct Open {
        std::string name;
        nlohmann::ordered_json value;
    };
    std::vector<Open> stack_;
    std::string context_;
    const GameObject* root_;
};

}  // namespace engine
