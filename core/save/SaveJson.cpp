/*
 * Converts the leaf values of a save section, numbers, flags, text and positions, to and from
 * JSON; the templates in SaveJson.h recurse until they reach these overloads. A read checks the
 * JSON type first and assigns its target last, so a value that fails leaves the target unchanged.
 * Failure travels as a FormatError, which the field, list and map readers turn into a warning.
 */
#include "core/save/SaveJson.h"

#include <limits>

namespace tilehop {

namespace SaveJson {

Json Write(float v) {
    // Widening is exact, so narrowing in Read restores the same float: 0.1f is stored as about
    // 0.10000000149 and comes back as 0.1f.
    const double d = static_cast<double>(v);
    // Not-a-number and infinities have no JSON number; they are kept as text.
    if (std::isnan(d)) return Json("NaN");
    if (std::isinf(d)) return Json(d > 0 ? "Infinity" : "-Infinity");
    return Json(d);
}

Json Write(const Position& p) {
    Json object = Json::object();
    object["index"] = p.index;
    object["height"] = p.height;
    object["layer"] = p.layer;
    return object;
}

void Fail(const std::string& what) { throw FormatError(what); }

void Read(const Json& j, bool& out, Reader&) {
    if (!j.is_boolean()) Fail("true or false was expected");
    out = j.get<bool>();
}

namespace {

int64_t ReadInteger(const Json& j, int64_t lo, int64_t hi) {
    // is_number_integer() is also true for unsigned values, which need their own branch: above
    // INT64_MAX they would wrap to negatives.
    if (j.is_number_integer() && !j.is_number_unsigned()) {
        const int64_t v = j.get<int64_t>();
        if (v >= lo && v <= hi) return v;
    } else if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        // Comparing with hi alone is enough while lo is not positive and hi not negative, as both
        // callers ensure.
        if (v <= static_cast<uint64_t>(hi)) return static_cast<int64_t>(v);
    } else if (j.is_number_float()) {
        // Whole numbers written with a fraction part ("3.0") are accepted.
        const double d = j.get<double>();
        // For int64_t, hi rounds up to 2^63 as a double, so the 9.2e18 limit keeps the cast from
        // overflowing.
        if (std::floor(d) == d && d >= static_cast<double>(lo) && d <= static_cast<double>(hi) && d < 9.2e18) {
            return static_cast<int64_t>(d);
        }
    } else {
        Fail("a number was expected");
    }
    // Fractions such as 3.5 also end here.
    Fail("the number " + j.dump() + " is out of range");
}

}  // namespace

void Read(const Json& j, int32_t& out, Reader&) { out = static_cast<int32_t>(ReadInteger(j, INT32_MIN, INT32_MAX)); }

void Read(const Json& j, int64_t& out, Reader&) {
    out = ReadInteger(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

void Read(const Json& j, float& out, Reader&) {
    if (j.is_number()) {
        out = static_cast<float>(j.get<double>());
        return;
    }
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") {
            out = std::numeric_limits<float>::quiet_NaN();
            return;
        }
        if (s == "Infinity" || s == "-Infinity") {
            out = s[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
            return;
        }
    }
    Fail("a number was expected");
}

void Read(const Json& j, std::string& out, Reader&) {
    if (!j.is_string()) Fail("a text was expected");
    out = j.get<std::string>();
}

void Read(const Json& j, Position& out, Reader& r) {
    if (!j.is_object()) Fail("a position object was expected");
    // Starts from a default Position, so a missing key does not keep the old value in out.
    Position p;
    if (auto it = j.find("index"); it != j.end()) Read(*it, p.index, r);
    if (auto it = j.find("height"); it != j.end()) Read(*it, p.height, r);
    if (auto it = j.find("layer"); it != j.end()) Read(*it, p.layer, r);
    out = p;
}

}  // namespace SaveJson

}  // namespace tilehop
