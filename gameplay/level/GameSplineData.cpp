/*
 * Converts spline descriptions to JSON and back. ToJson writes enumerations by name and each
 * control point as an object. FromJson starts from a default-constructed GameSplineData and
 * overwrites only what reads correctly, so small mistakes are added to the error list while the
 * spline survives. Only a wrong overall shape (document, point list or point) gives a null result.
 * Serialize and Deserialize are separate from this path and pass straight through to
 * LevelEnvironmentData.
 */
#include "gameplay/level/GameSplineData.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

namespace tilehop {

namespace {

using Json = GameSplineData::Json;

// A name's index is its enumerator's number: ToJson indexes the table with the enum value and
// ReadEnum casts the index back. The order must therefore follow SplineInterpolation, and the
// table below SplineUpdateMethod, with a name for each value that can be written.
constexpr std::array<std::string_view, 4> kInterpolationNames = {"Linear", "CatmullRom", "TCB", "Bezier"};
constexpr std::array<std::string_view, 3> kUpdateMethodNames = {"EveryFrame", "AfterFrame", "PhysicsStep"};

Json Vec(const engine::Vector3& v) { return Json{{"x", v.x}, {"y", v.y}, {"z", v.z}}; }
Json Quat(const engine::Quaternion& q) { return Json{{"x", q.x}, {"y", q.y}, {"z", q.z}, {"w", q.w}}; }

// A number of the float range; a larger one would read as infinite and spoil the curve.
std::optional<float> Number(const Json& j) {
    if (!j.is_number()) return std::nullopt;
    double d = j.get<double>();
    // The range is tested as a double, before the cast: 1e39 is finite here but lies above the
    // float maximum of about 3.4e38. NaN needs the isfinite test, because it would pass the
    // comparison.
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(d);
}

// Reads the named components of an object into out; false (and out untouched) when the value
// is no object of finite numbers.
template <size_t N>
bool Components(const Json& j, const std::array<const char*, N>& keys, std::array<float, N>& out) {
    if (!j.is_object()) return false;
    // Work goes into a copy seeded with the caller's values, so a missing key keeps its component
    // and a failure leaves out unchanged. With {"x": 2, "y": "a"}, x is read into the copy and
    // then dropped when y fails.
    std::array<float, N> read = out;
    for (size_t i = 0; i < N; ++i) {
        auto it = j.find(keys[i]);
        if (it == j.end()) continue;
        auto n = Number(*it);
        if (!n) return false;
        read[i] = *n;
    }
    out = read;
    return true;
}

void ReadVec(const Json& point, const char* key, engine::Vector3& v, std::vector<std::string>& errors) {
    auto it = point.find(key);
    if (it == point.end()) return;
    // The current vector seeds the read, so {"y": 5} changes only y. If one component is bad, the
    // whole vector keeps its old value and one error is recorded.
    std::array<float, 3> c = {v.x, v.y, v.z};
    if (!Components<3>(*it, {"x", "y", "z"}, c)) {
        errors.push_back(std::string("\"") + key + "\" is not a vector");
        return;
    }
    v = {c[0], c[1], c[2]};
}

template <class E, size_t N>
void ReadEnum(const Json& doc, const char* key, const std::array<std::string_view, N>& names, E& out,
              std::vector<std::string>& errors) {
    auto it = doc.find(key);
    if (it == doc.end()) return;
    if (it->is_string()) {
        const std::string& s = it->get_ref<const std::string&>();
        // The match is exact and case-sensitive: "linear" is not found and ends at the error
        // below.
        for (size_t i = 0; i < N; ++i) {
            if (names[i] == s) {
                out = static_cast<E>(i);
                return;
            }
        }
    } else if (it->is_number_integer()) {
        auto i = it->get<int64_t>();
        // For interpolation N is 4, so 1 selects CatmullRom while 4 and -1 are refused. The check
        // must come before the cast, because ToJson later uses the value as an array index.
        if (i >= 0 && i < static_cast<int64_t>(N)) {
            out = static_cast<E>(i);
            return;
        }
    }
    // Reached by unknown names, numbers out of range and other JSON types, including a float such
    // as 1.0. The output keeps the value it had.
    errors.push_back(std::string("\"") + key + "\" has no known value");
}

}  // namespace

Json GameSplineData::ToJson() const {
    Json doc = Json::object();
    doc["interpolation"] = kInterpolationNames[static_cast<size_t>(interpolation)];
    doc["updateMethod"] = kUpdateMethodNames[static_cast<size_t>(updateMethod)];
    // Created explicitly as an array so that a spline without points is written as [] and not as
    // null, which FromJson would reject as no list.
    Json points = Json::array();
    for (const ControlPoint& c : controlPoints) {
        Json p = Json::object();
        p["position"] = Vec(c.position);
        p["localScale"] = Vec(c.localScale);
        p["rotation"] = Quat(c.rotation);
        p["handleIn"] = Vec(c.handleIn);
        p["handleOut"] = Vec(c.handleOut);
        p["autoHandles"] = c.autoHandles;
        points.push_back(std::move(p));
    }
    doc["controlPoints"] = std::move(points);
    return doc;
}

std::shared_ptr<GameSplineData> GameSplineData::FromJson(const Json& document, std::vector<std::string>& errors) {
    if (!document.is_object()) {
        errors.push_back("the spline description is not a JSON object");
        return nullptr;
    }
    auto data = std::make_shared<GameSplineData>();
    ReadEnum(document, "interpolation", kInterpolationNames, data->interpolation, errors);
    ReadEnum(document, "updateMethod", kUpdateMethodNames, data->updateMethod, errors);
    auto it = document.find("controlPoints");
    // A document without the key is still valid and yields a spline with no points, whereas a key
    // of the wrong type fails the whole read.
    if (it == document.end()) return data;
    if (!it->is_array()) {
        errors.push_back("\"controlPoints\" is not a list");
        return nullptr;
    }
    for (const Json& p : *it) {
        // One entry that is no object rejects the whole spline. A bad field inside a point is
        // milder: it is recorded, and the point is still added with that field's default.
        if (!p.is_object()) {
            errors.push_back("a control point is not an object");
            return nullptr;
        }
        ControlPoint c;
        ReadVec(p, "position", c.position, errors);
        ReadVec(p, "localScale", c.localScale, errors);
        ReadVec(p, "handleIn", c.handleIn, errors);
        ReadVec(p, "handleOut", c.handleOut, errors);
        if (auto r = p.find("rotation"); r != p.end()) {
            // Seeded from the point's default rotation, so components left out of the file keep
            // their default values.
            std::array<float, 4> q = {c.rotation.x, c.rotation.y, c.rotation.z, c.rotation.w};
            if (Components<4>(*r, {"x", "y", "z", "w"}, q)) {
                c.rotation = engine::Quaternion{q[0], q[1], q[2], q[3]};
            } else {
                errors.push_back("\"rotation\" is not a quaternion");
            }
        }
        if (auto a = p.find("autoHandles"); a != p.end()) {
            if (a->is_boolean()) {
                c.autoHandles = a->get<bool>();
            } else {
                errors.push_back("\"autoHandles\" is not true or false");
            }
        }
        data->controlPoints.push_back(c);
    }
    return data;
}

std::string GameSplineData::Serialize(const LevelEnvironmentData& serializedData) {
    return LevelEnvironmentData::SerializeCompact(serializedData);
}

std::optional<LevelEnvironmentData> GameSplineData::Deserialize(std::string_view content) {
    return LevelEnvironmentData::Deserialize(content);
}

}  // namespace tilehop
