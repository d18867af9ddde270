#pragma once
// Reads typed values out of a parsed JSON document for the game's record readers (level files,
// environment files). A value that does not convert is skipped, the field keeps its default, and
// a warning naming the member is recorded; the reader decides afterwards what the warnings mean
// (logged and ignored, or, in debug mode, the whole read refused).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/template/EnumNames.h"

namespace tilehop {

class JsonReadContext {
  public:
    using Json = nlohmann::ordered_json;

    std::vector<std::string> warnings;

    void Warn(std::string message) { warnings.push_back(std::move(message)); }
    bool HasWarnings() const { return !warnings.empty(); }
    // The warnings joined by "; ".
    std::string JoinedWarnings() const;

    // The member of an object, or null when obj is no object or has no such member. Names are
    // matched exactly.
    static const Json* Member(const Json& obj, std::string_view key);

    // Each Read* leaves target unchanged when the member is missing (no warning) or does not
    // convert (warning with the member's path).
    void ReadInt32(const Json& obj, std::string_view key, int32_t& target, std::string_view path);
    void ReadBool(const Json& obj, std::string_view key, bool& target, std::string_view path);
    void ReadFloat(const Json& obj, std::string_view key, float& target, std::string_view path);
    // A JSON string, or null for none.
    void ReadString(const Json& obj, std::string_view key, std::optional<std::string>& target, std::string_view path);
    // An enumeration by exact value name, or by the integer of a named value.
    template <typename E, typename Names>
    void ReadEnum(const Json& obj, std::string_view key, E& target, const Names& names, std::string_view path);

    // A 32-bit integer value: a JSON integer in range, or a number with no fractional part.
    static std::optional<int32_t> AsInt32(const Json& v);
    // The 32-bit float a number of the text stands for (see the .cpp for why not a plain cast).
    static float NearestFloat(double d);
    // The JSON number that writes a float by its shortest text ("1.0" for 1, "0.1" for 0.1f).
    static Json FloatNumber(float f);

  private:
    static std::string PathOf(std::string_view path, std::string_view key);
};

template <typename E, typename Names>
void JsonReadContext::ReadEnum(const Json& obj, std::string_view key, E& target, const Names& names,
                               std::string_view path) {
    const Json* v = Member(obj, key);
    if (!v) return;
    if (v->is_string()) {
        const std::string& s = v->template get_ref<const std::string&>();
        if (auto value = engine::EnumFromName(names, s)) {
            target = *value;
            return;
        }
    } else if (auto i = AsInt32(*v); i && engine::EnumIsNamed(names, static_cast<E>(*i))) {
        target = static_cast<E>(*i);
        return;
    }
    Warn(PathOf(path, key) + ": not a known value: " + v->dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace tilehop
