/*
 * Copies settings out of parsed JSON without ever failing as a whole: an absent key leaves the
 * target untouched, and an unusable value also leaves it untouched but is reported through Warn.
 * The Read methods find their value with Member and name it in warnings with PathOf, so a bad
 * entry shows up as a dotted path. JoinedWarnings puts the collected texts on one line.
 */
#include "gameplay/level/JsonReadContext.h"

#include <cmath>

std::string JsonReadContext::JoinedWarnings() const {
    std::string out;
    for (const std::string& w : warnings) {
        if (!out.empty()) out += "; ";
        out += w;
    }
    return out;
}

const JsonReadContext::Json* JsonReadContext::Member(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string JsonReadContext::PathOf(std::string_view path, std::string_view key) {
    std::string out(path);
    if (!out.empty()) out += '.';
    out += key;
    return out;
}

std::optional<int32_t> JsonReadContext::AsInt32(const Json& v) {
    // is_number_integer is also true for unsigned values, so they get their own branch: read as
    // int64_t, 18446744073709551615 would turn into -1 and pass the range check.
    if (v.is_number_integer() && !v.is_number_unsigned()) {
        int64_t i = v.get<int64_t>();
        if (i >= INT32_MIN && i <= INT32_MAX) return static_cast<int32_t>(i);
        return std::nullopt;
    }
    if (v.is_number_unsigned()) {
        uint64_t u = v.get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT32_MAX)) return static_cast<int32_t>(u);
        return std::nullopt;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float counts only when it is whole and in range, so 3.0 gives 3 and 3.5 gives nothing.
        // The range test must precede the cast, which is undefined for values that do not fit.
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

void JsonReadContext::ReadInt32(const Json& obj, std::string_view key, int32_t& target, std::string_view path) {
    const Json* v = Member(obj, key);
    if (!v) return;
    if (auto i = AsInt32(*v)) {
        target = *i;
        return;
    }
    Warn(PathOf(path, key) + ": not a 32-bit integer");
}

void JsonReadContext::ReadBool(const Json& obj, std::string_view key, bool& target, std::string_view path) {
    const Json* v = Member(obj, key);
    if (!v) return;
    if (v->is_boolean()) {
        target = v->get<bool>();
        return;
    }
    Warn(PathOf(path, key) + ": not true or false");
}

void JsonReadContext::ReadFloat(const Json& obj, std::string_view key, float& target, std::string_view path) {
    const Json* v = Member(obj, key);
    if (!v) return;
    if (v->is_number()) {
        double d = v->get<double>();
        float f = static_cast<float>(d);
        // Tested after narrowing, because 1e39 is finite as a double but too large for a float.
        if (std::isfinite(f)) {
            target = f;
            return;
        }
    }
    Warn(PathOf(path, key) + ": not a finite 32-bit number");
}

void JsonReadContext::ReadString(const Json& obj, std::string_view key, std::optional<std::string>& target,
                                 std::string_view path) {
    const Json* v = Member(obj, key);
    if (!v) return;
    // Here null is a valid value that clears the target; the other readers warn about it.
    if (v->is_null()) {
        target.reset();
        return;
    }
    if (v->is_string()) {
        target = v->get<std::string>();
        return;
    }
    Warn(PathOf(path, key) + ": not a string");
}
