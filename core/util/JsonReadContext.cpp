#include "core/util/JsonReadContext.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tilehop {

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
        if (std::isfinite(d) && d == std::trunc(d) && d >= INT32_MIN && d <= INT32_MAX) return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

float JsonReadContext::NearestFloat(double d) {
    // The parser gives the double nearest to the text; rounding that again to float can miss the
    // float the text was written from (a few values such as 7.038531e-26). A float written by
    // its shortest text reads back as exactly that double, so the right one is the neighbour
    // whose shortest text parses to d.
    float g = static_cast<float>(d);
    if (!std::isfinite(g)) return g;
    const float candidates[3] = {g, std::nextafter(g, -INFINITY), std::nextafter(g, INFINITY)};
    for (float c : candidates) {
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof(buf) - 1, c);
        *res.ptr = '\0';
        if (std::strtod(buf, nullptr) == d) return c;
    }
    return g;
}

JsonReadContext::Json JsonReadContext::FloatNumber(float f) {
    if (!std::isfinite(f)) return Json(0.0);
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof(buf) - 1, f);
    *res.ptr = '\0';
    // The double nearest to the float's shortest text; the printer writes it back by that text.
    return Json(std::strtod(buf, nullptr));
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
        float f = NearestFloat(v->get<double>());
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

}  // namespace tilehop
