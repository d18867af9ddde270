#pragma once
// The JSON shape of the save sections, written and read generically from each record's
// field list. A record declares
//     static constexpr bool kSaveRecord = true;
//     template <class Self, class V> static void Visit(Self& self, V& v) { v("name", self.name); ... }
// and the writer walks it in that order (the key order of the file), the reader takes the
// keys it knows and ignores the others; a missing key keeps the field as constructed.
//
// Shapes: bool, integers, strings as themselves; floats widened to double ("1.0" for 1);
// enums by value name (a value without a name as its number); null references as null;
// lists and sets as arrays; maps keyed by text or enum as objects; maps with other keys as
// arrays of {"Key", "Value"}; an empty map of any kind as {}.
//
// Reading errors throw SaveJson::FormatError; callers catch it at the parse boundary.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/Position.h"
#include "engine/core/InsertionOrderedMap.h"

namespace SaveJson {

using Json = nlohmann::ordered_json;

class FormatError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

template <typename T>
concept Record = T::kSaveRecord;

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires(T v) {
    ToName(v);
};

// A type with its own shape: Json ToJson() const and void FromJson(const Json&) (which
// throws FormatError on bad input).
template <typename T>
concept CustomShape = requires(const T& c, T& m, const nlohmann::ordered_json& j) {
    { c.ToJson() } -> std::same_as<nlohmann::ordered_json>;
    m.FromJson(j);
};

// ---- writing ---------------------------------------------------------------------------

inline Json Write(bool v) { return Json(v); }
inline Json Write(int32_t v) { return Json(v); }
inline Json Write(int64_t v) { return Json(v); }
inline Json Write(const std::string& v) { return Json(v); }
Json Write(float v);
Json Write(const Position& p);

// Every overload is declared before any is defined, so that they find each other.
template <NamedEnum E>
Json Write(E v);
template <Record R>
Json Write(const R& r);
template <CustomShape C>
Json Write(const C& c);
template <typename T>
Json Write(const std::shared_ptr<T>& p);
template <typename T>
Json Write(const std::optional<T>& v);
template <typename T>
Json Write(const std::vector<T>& list);
template <typename K, typename V>
Json Write(const engine::InsertionOrderedMap<K, V>& map);

template <NamedEnum E>
Json Write(E v) {
    const auto name = ToName(v);
    if (!name.empty()) return Json(std::string(name));
    return Json(static_cast<std::underlying_type_t<E>>(v));
}

template <CustomShape C>
Json Write(const C& c) {
    return c.ToJson();
}

template <typename T>
Json Write(const std::shared_ptr<T>& p) {
    return p ? Write(*p) : Json(nullptr);
}

template <typename T>
Json Write(const std::optional<T>& v) {
    return v ? Write(*v) : Json(nullptr);
}

template <typename T>
Json Write(const std::vector<T>& list) {
    Json array = Json::array();
    for (const T& item : list) array.push_back(Write(item));
    return array;
}

template <typename K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        const auto name = ToName(key);
        if (!name.empty()) return std::string(name);
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    }
}

template <typename K>
constexpr bool kObjectKeyed = std::is_same_v<K, std::string> || std::is_enum_v<K>;

template <typename K, typename V>
Json Write(const engine::InsertionOrderedMap<K, V>& map) {
    if (map.Empty()) return Json::object();
    if constexpr (kObjectKeyed<K>) {
        Json object = Json::object();
        for (const auto& [key, value] : map) object[KeyText(key)] = Write(value);
        return object;
    } else {
        Json array = Json::array();
        for (const auto& [key, value] : map) {
            Json entry = Json::object();
            entry["Key"] = Write(key);
            entry["Value"] = Write(value);
            array.push_back(std::move(entry));
        }
        return array;
    }
}

struct FieldWriter {
    Json& object;
    template <typename T>
    void operator()(const char* key, const T& value) {
        object[key] = Write(value);
    }
};

template <Record R>
Json Write(const R& r) {
    Json object = Json::object();
    FieldWriter writer{object};
    R::Visit(r, writer);
    return object;
}

// ---- reading ---------------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& what);

void Read(const Json& j, bool& out);
void Read(const Json& j, int32_t& out);
void Read(const Json& j, int64_t& out);
void Read(const Json& j, float& out);
void Read(const Json& j, std::string& out);
void Read(const Json& j, Position& out);

template <NamedEnum E>
void Read(const Json& j, E& out);
template <Record R>
void Read(const Json& j, R& out);
template <CustomShape C>
void Read(const Json& j, C& out);
template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out);
template <typename T>
void Read(const Json& j, std::optional<T>& out);
template <typename T>
void Read(const Json& j, std::vector<T>& out);
template <typename K, typename V>
void Read(const Json& j, engine::InsertionOrderedMap<K, V>& out);

template <NamedEnum E>
void Read(const Json& j, E& out) {
    using U = std::underlying_type_t<E>;
    if (j.is_string()) {
        const std::optional<E> v = FromName(j.get_ref<const std::string&>(), static_cast<const E*>(nullptr));
        if (!v) Fail("unknown value name \"" + j.get_ref<const std::string&>() + "\"");
        out = *v;
        return;
    }
    static_assert(sizeof(U) == 4, "stored enumerations are 32-bit");
    int32_t n = 0;
    Read(j, n);
    out = static_cast<E>(n);
}

template <CustomShape C>
void Read(const Json& j, C& out) {
    out.FromJson(j);
}

template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    auto made = std::make_shared<T>();
    Read(j, *made);
    out = std::move(made);
}

template <typename T>
void Read(const Json& j, std::optional<T>& out) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    T value{};
    Read(j, value);
    out = std::move(value);
}

template <typename T>
void Read(const Json& j, std::vector<T>& out) {
    if (!j.is_array()) Fail("an array was expected");
    std::vector<T> list;
    list.reserve(j.size());
    for (const Json& item : j) {
        T value{};
        Read(item, value);
        list.push_back(std::move(value));
    }
    out = std::move(list);
}

template <typename K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        K key{};
        Read(Json(text), key);
        if (!ToName(key).empty()) return key;
        Fail("unknown key \"" + text + "\"");
    } else if constexpr (std::is_same_v<K, int32_t>) {
        size_t used = 0;
        long long v = 0;
        try {
            v = std::stoll(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size() || v < INT32_MIN || v > INT32_MAX) {
            Fail("\"" + text + "\" is not an integer key");
        }
        return static_cast<int32_t>(v);
    } else {
        Fail("a list of key and value pairs was expected");
    }
}

template <typename K, typename V>
void Read(const Json& j, engine::InsertionOrderedMap<K, V>& out) {
    engine::InsertionOrderedMap<K, V> map;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            V value{};
            Read(it.value(), value);
            map.Set(KeyFromText<K>(it.key()), std::move(value));
        }
    } else if (j.is_array()) {
        for (const Json& entry : j) {
            if (!entry.is_object()) Fail("a {\"Key\", \"Value\"} object was expected");
            auto key = entry.find("Key");
            if (key == entry.end()) Fail("a map entry has no \"Key\"");
            K k{};
            Read(*key, k);
            V value{};
            if (auto v = entry.find("Value"); v != entry.end()) Read(*v, value);
            map.Set(k, std::move(value));
        }
    } else {
        Fail("a map was expected");
    }
    out = std::move(map);
}

struct FieldReader {
    const Json& object;
    template <typename T>
    void operator()(const char* key, T& value) {
        auto it = object.find(key);
        if (it == object.end()) return;
        try {
            Read(*it, value);
        } catch (const FormatError& e) {
            throw FormatError(std::string(key) + ": " + e.what());
        }
    }
};

template <Record R>
void Read(const Json& j, R& out) {
    if (!j.is_object()) Fail("an object was expected");
    FieldReader reader{j};
    R::Visit(out, reader);
}

}  // namespace SaveJson
