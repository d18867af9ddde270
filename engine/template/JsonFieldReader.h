#pragma once
// Reads reflected fields from a JSON object ({"speed": 2, "path": [{"at": [1, 0, 0]}]}).
// Unknown keys are logged as warnings; a value of the wrong shape keeps the field's default
// and logs an error. References are paths relative to a root object ("Child/Grandchild",
// "" for the root itself) and are read in a second pass (ReferencesOnly) once the whole
// tree exists.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/FieldVisitor.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
  public:
    enum class Pass { ValuesOnly, ReferencesOnly };
    JsonFieldReader(const nlohmann::ordered_json& fields, std::string context, Pass pass,
                    const GameObject* referenceRoot);
    // Call once after Reflect: reports the unknown keys of the outermost object.
    void Finish();

    void Value(std::string_view name, bool& v) override;
    void Value(std::string_view name, int64_t& v) override;
    void Value(std::string_view name, float& v) override;
    void Value(std::string_view name, double& v) override;
    void Value(std::string_view name, std::string& v) override;
    void Value(std::string_view name, Vector2& v) override;
    void Value(std::string_view name, Vector3& v) override;
    void Value(std::string_view name, Vector4& v) override;
    void Value(std::string_view name, Quaternion& v) override;
    void Value(std::string_view name, Color& v) override;
    void EnumValue(std::string_view name, int64_t& v, std::span<const EnumEntry> names) override;
    void Reference(std::string_view name, ReferenceSlot& ref) override;
    void Template(std::string_view name, TemplateRef& ref) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;
    bool BeginArray(std::string_view name, size_t& size) override;
    void EndArray() override;
    void OutOfRange(std::string_view name) override;

  private:
    struct Frame {
        explicit Frame(const nlohmann::ordered_json* n) : node(n) {}
        const nlohmann::ordered_json* node;
        size_t next = 0;  // arrays: the next element
        std::vector<std::string> seen;
    };
    const nlohmann::ordered_json* Next(std::string_view name);
    void Bad(std::string_view name, const char* expected);
    void ReportUnknown(const Frame& f);
    bool Values() const { return pass_ == Pass::ValuesOnly; }

    std::vector<Frame> stack_;
    std::string context_;
    Pass pass_;
    const GameObject* root_;
};

}  // namespace engine
