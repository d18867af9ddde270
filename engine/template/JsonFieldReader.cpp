/*
 * Walks a JSON document in step with an object's Reflect calls, answering each visited field from
 * the innermost open container. A stack of frames holds the open objects and arrays: the Begin
 * calls push a frame, the End calls pop it, and Next takes each field's value from the top one.
 * Reflect runs over the same JSON once for values and once for references; both passes consume it
 * alike, and the pass decides what is stored. The frames point into the document, so it must
 * outlive the reader.
 */
#include "engine/template/JsonFieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// A JSON number as a float; none beyond the float range (it would read as infinite, or be
// undefined for a double-to-float conversion).
std::optional<float> FloatOf(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// A JSON integer, or a float with an integral value, as a signed 64-bit integer; none beyond
// that range (an unsigned number above it would wrap, a float beyond it is undefined to convert).
std::optional<int64_t> IntegerOf(const Json& j) {
    // Unsigned comes first because is_number_integer is true for unsigned numbers too, and the
    // plain conversion below would wrap a large one: 9223372036854775808 gives none here.
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (j.is_number_integer()) return j.get<int64_t>();
    if (j.is_number_float()) {
        // The range test is negated so that NaN, which fails every comparison, gives none as well.
        // 3.0 gives 3, while 3.5 gives none.
        const double d = j.get<double>();
        // -2^63 is representable; 2^63 is not.
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0) || d != std::trunc(d)) return std::nullopt;
        return static_cast<int64_t>(d);
    }
    return std::nullopt;
}

// Reads minCount to maxCount numbers from an array, or from an object by its keys. Entries the
// JSON leaves out keep what out already held, so callers prefill it. A failure can come after some
// entries were written, which is why callers pass a local array and copy it only on true. With
// bounds 3 and 4, [1, 0, 0] succeeds and leaves out[3] alone, while [1, 0] fails.
bool Floats(const Json& j, float* out, size_t minCount, size_t maxCount, const char* const* keys) {
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > maxCount) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::optional<float> f = FloatOf(j[i]);
            if (!f) return false;
            out[i] = *f;
        }
        return true;
    }
    if (j.is_object()) {
        for (size_t i = 0; i < maxCount; ++i) {
            auto it = j.find(keys[i]);
            // Only keys from minCount on may be absent.
            if (it == j.end()) {
                if (i < minCount) return false;
                continue;
            }
            const std::optional<float> f = FloatOf(*it);
            if (!f) return false;
            out[i] = *f;
        }
        return true;
    }
    return false;
}

const char* const kXyzw[] = {"x", "y", "z", "w"};
const char* const kRgba[] = {"r", "g", "b", "a"};

}  // namespace

JsonFieldReader::JsonFieldReader(const Json& fields, std::string context, Pass pass, const GameObject* referenceRoot)
    : context_(std::move(context)), pass_(pass), root_(referenceRoot) {
    stack_.push_back(Frame{&fields});
}

// No EndRecord closes the outermost object, so its keys are checked here.
void JsonFieldReader::Finish() {
    if (!stack_.empty()) ReportUnknown(stack_.front());
}

// An array frame ignores the name and hands out its elements in order; an object frame looks the
// name up. Field methods call this before they test the pass, because it moves the array cursor
// and marks the key as seen: in [5, "Child"] the reference pass must step over 5 to reach "Child".
// Null means the key is absent or the array has run out, and the field then keeps its value.
const Json* JsonFieldReader::Next(std::string_view name) {
    Frame& f = stack_.back();
    if (f.node->is_array()) {
        if (f.next >= f.node->size()) return nullptr;
        return &(*f.node)[f.next++];
    }
    if (!f.node->is_object()) return nullptr;
    auto it = f.node->find(std::string(name));
    if (it == f.node->end()) return nullptr;
    // Marked before the shape is checked, so a key with a bad value is not reported as unknown
    // too.
    f.seen.emplace_back(name);
    return &*it;
}

// Silent in the reference pass, so a wrong shape met in both passes is logged once.
void JsonFieldReader::Bad(std::string_view name, const char* expected) {
    if (!Values()) return;
    Log::Error(context_ + ": field '" + std::string(name.empty() ? "[element]" : name) + "' is not " + expected +
               "; the default is kept");
}

void JsonFieldReader::OutOfRange(std::string_view name) { Bad(name, "within the field's range"); }

void JsonFieldReader::ReportUnknown(const Frame& f) {
    if (!Values() || !f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        if (std::find(f.seen.begin(), f.seen.end(), it.key()) == f.seen.end()) {
            Log::Warning(context_ + ": unknown field '" + it.key() + "' is ignored");
        }
    }
}

void JsonFieldReader::Value(std::string_view name, bool& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (j->is_boolean())
        v = j->get<bool>();
    else
        Bad(name, "a boolean");
}

void JsonFieldReader::Value(std::string_view name, int64_t& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (const std::optional<int64_t> i = IntegerOf(*j)) {
        v = *i;
    } else {
        Bad(name, "an integer in range");
    }
}

void JsonFieldReader::Value(std::string_view name, float& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (const std::optional<float> f = FloatOf(*j))
        v = *f;
    else
        Bad(name, "a number in the float range");
}

// Has no float range limit, so 1e39 is accepted here but refused by the float overload.
void JsonFieldReader::Value(std::string_view name, double& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (j->is_number())
        v = j->get<double>();
    else
        Bad(name, "a number");
}

void JsonFieldReader::Value(std::string_view name, std::string& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (j->is_string())
        v = j->get<std::string>();
    else
        Bad(name, "a string");
}

void JsonFieldReader::Value(std::string_view name, Vector2& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    float f[2] = {v.x, v.y};
    if (Floats(*j, f, 2, 2, kXyzw))
        v = {f[0], f[1]};
    else
        Bad(name, "a 2-vector");
}

void JsonFieldReader::Value(std::string_view name, Vector3& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    float f[3] = {v.x, v.y, v.z};
    if (Floats(*j, f, 3, 3, kXyzw))
        v = {f[0], f[1], f[2]};
    else
        Bad(name, "a 3-vector");
}

void JsonFieldReader::Value(std::string_view name, Vector4& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    float f[4] = {v.x, v.y, v.z, v.w};
    if (Floats(*j, f, 4, 4, kXyzw))
        v = {f[0], f[1], f[2], f[3]};
    else
        Bad(name, "a 4-vector");
}

void JsonFieldReader::Value(std::string_view name, Quaternion& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    // An array of three is Euler angles; every other form needs four numbers, so an object must
    // carry x, y, z and w.
    float f[4] = {0, 0, 0, 1};
    if (j->is_array() && j->size() == 3 && Floats(*j, f, 3, 3, kXyzw)) {
        v = Quaternion::Euler(f[0], f[1], f[2]);  // Euler degrees
    } else if (Floats(*j, f, 4, 4, kXyzw)) {
        v = Quaternion(f[0], f[1], f[2], f[3]).Normalized();
    } else {
        Bad(name, "a rotation ([x, y, z] degrees or [x, y, z, w])");
    }
}

void JsonFieldReader::Value(std::string_view name, Color& v) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    // Alpha starts at 1, not at the field's own value, so [1, 0, 0] or an object without "a" gives
    // alpha 1.
    float f[4] = {v.r, v.g, v.b, 1.0f};
    if (Floats(*j, f, 3, 4, kRgba))
        v = {f[0], f[1], f[2], f[3]};
    else
        Bad(name, "a colour");
}

void JsonFieldReader::EnumValue(std::string_view name, int64_t& v, std::span<const EnumEntry> names) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    // An integer is taken even if no entry has that value, which lets unnamed values written by
    // JsonFieldWriter be read back. A float such as 2.0 is refused.
    if (j->is_number_integer()) {
        if (const std::optional<int64_t> i = IntegerOf(*j)) {
            v = *i;
            return;
        }
    } else if (j->is_string()) {
        const std::string s = j->get<std::string>();
        for (const EnumEntry& e : names) {
            if (s == e.name) {
                v = e.value;
                return;
            }
        }
    }
    Bad(name, "a known enum name or an integer");
}

// Does its work in the reference pass only; in the value pass the Next call still marks the key as
// seen. Null clears the id, while an absent key or a failed lookup leaves it as it was.
void JsonFieldReader::Reference(std::string_view name, ReferenceSlot& ref) {
    const Json* j = Next(name);
    if (!j || Values()) return;
    if (j->is_null()) {
        ref.id = {};
        return;
    }
    const Transform* t = nullptr;
    if (j->is_string() && root_) t = root_->transform()->Find(j->get<std::string>());
    // The path names only a game object; the slot picks the target that fits its own type from it,
    // or null.
    Object* target = t ? ref.fromGameObject(t->gameObject()) : nullptr;
    if (!target) {
        Log::Error(context_ + ": reference '" + std::string(name) + "' = " + j->dump() +
                   " names no fitting object inside the template; it stays empty");
        return;
    }
    ref.id = target->Id();
}

// Read in the value pass, unlike Reference, because it stores a path and needs no built tree.
void JsonFieldReader::Template(std::string_view name, TemplateRef& ref) {
    const Json* j = Next(name);
    if (!j || !Values()) return;
    if (j->is_null())
        ref.SetPath({});
    else if (j->is_string())
        ref.SetPath(j->get<std::string>());
    else
        Bad(name, "a template path");
}

// A frame is pushed only when this returns true, so EndRecord must follow only then; otherwise it
// would pop the parent's frame. It works in both passes, so that references inside records are
// reached.
bool JsonFieldReader::BeginRecord(std::string_view name) {
    const Json* j = Next(name);
    if (!j) return false;
    if (!j->is_object()) {
        Bad(name, "an object");
        return false;
    }
    stack_.push_back(Frame{j});
    return true;
}

void JsonFieldReader::EndRecord() {
    ReportUnknown(stack_.back());
    stack_.pop_back();
}

// On true, size is the number of JSON elements, and the reads that follow take them one by one. On
// false, size is untouched and EndArray must not be called.
bool JsonFieldReader::BeginArray(std::string_view name, size_t& size) {
    const Json* j = Next(name);
    if (!j) return false;
    if (!j->is_array()) {
        Bad(name, "an array");
        return false;
    }
    size = j->size();
    stack_.push_back(Frame{j});
    return true;
}

void JsonFieldReader::EndArray() { stack_.pop_back(); }

}  // namespace engine
