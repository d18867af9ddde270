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
// Reading: see "reading" below. A value that does not read is skipped with a warning in
// the reader's context (JsonReadContext, as the level reader does); the reader of a whole
// section decides what the warnings mean (GameSaveDatabase::Deserialize).
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/Position.h"
#include "core/save/SaveIdentity.h"
#include "core/util/JsonReadContext.h"
#include "engine/core/InsertionOrderedMap.h"

namespace tilehop {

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

// A type with its own shape writes itself: Json ToJson() const (and reads itself, below).
template <typename T>
concept CustomShape = requires(const T& c) {
    { c.ToJson() } -> std::same_as<nlohmann::ordered_json>;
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
    template <typename T>
    void operator()(const char* key, const T& value, const IdentityField&) {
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
//
// A value that does not read is skipped rather than fatal: a record field keeps its value as
// constructed, a list, set or map element is left out, and a warning naming the value by its
// path ("player.coins", "ownedCharacters[2]: character: ...") is added to the reader's
// context. A field marked kIdentity (the id of an owned entry, the cell of a coin) is what its
// record is about: when its value does not read, the record as a whole does not read, so an
// owned character of an id this build does not know is left out of its list instead of being
// kept as no character. (A missing key still keeps the constructed value.)

[[noreturn]] void Fail(const std::string& what);

// Where the reader is in the document, and where the warnings of skipped values go.
class Reader {
  public:
    explicit Reader(JsonReadContext& context_) : context(context_) {}

    JsonReadContext& context;
    std::string path;

    // A warning for the value at the current path.
    void Skip(std::string_view what) {
        context.Warn((path.empty() ? std::string("the section") : path) + ": " + std::string(what));
    }
};

// Appends a member name or an element index to the reader's path while it lives.
class PathScope {
  public:
    PathScope(Reader& reader_, std::string_view key) : reader(reader_), size(reader_.path.size()) {
        if (!reader.path.empty()) reader.path += '.';
        reader.path += key;
    }
    PathScope(Reader& reader_, size_t index) : reader(reader_), size(reader_.path.size()) {
        reader.path += '[' + std::to_string(index) + ']';
    }
    ~PathScope() { reader.path.resize(size); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

  private:
    Reader& reader;
    size_t size;
};

// A type with its own shape also reads itself: void FromJson(const Json&, Reader&).
template <typename T>
concept CustomReadShape = CustomShape<T> && requires(T& m, const Json& j, Reader& r) {
    m.FromJson(j, r);
};

void Read(const Json& j, bool& out, Reader& r);
void Read(const Json& j, int32_t& out, Reader& r);
void Read(const Json& j, int64_t& out, Reader& r);
void Read(const Json& j, float& out, Reader& r);
void Read(const Json& j, std::string& out, Reader& r);
// All three fields or nothing.
void Read(const Json& j, Position& out, Reader& r);

template <NamedEnum E>
void Read(const Json& j, E& out, Reader& r);
template <Record R>
void Read(const Json& j, R& out, Reader& r);
template <CustomReadShape C>
void Read(const Json& j, C& out, Reader& r);
template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out, Reader& r);
template <typename T>
void Read(const Json& j, std::optional<T>& out, Reader& r);
template <typename T>
void Read(const Json& j, std::vector<T>& out, Reader& r);
template <typename K, typename V>
void Read(const Json& j, engine::InsertionOrderedMap<K, V>& out, Reader& r);

template <NamedEnum E>
void Read(const Json& j, E& out, Reader& r) {
    using U = std::underlying_type_t<E>;
    if (j.is_string()) {
        const std::optional<E> v = FromName(j.get_ref<const std::string&>(), static_cast<const E*>(nullptr));
        if (!v) Fail("unknown value name \"" + j.get_ref<const std::string&>() + "\"");
        out = *v;
        return;
    }
    static_assert(sizeof(U) == 4, "stored enumerations are 32-bit");
    int32_t n = 0;
    Read(j, n, r);
    out = static_cast<E>(n);
}

template <CustomReadShape C>
void Read(const Json& j, C& out, Reader& r) {
    out.FromJson(j, r);
}

template <typename T>
void Read(const Json& j, std::shared_ptr<T>& out, Reader& r) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    auto made = std::make_shared<T>();
    Read(j, *made, r);
    out = std::move(made);
}

template <typename T>
void Read(const Json& j, std::optional<T>& out, Reader& r) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    T value{};
    Read(j, value, r);
    out = std::move(value);
}

template <typename T>
void Read(const Json& j, std::vector<T>& out, Reader& r) {
    if (!j.is_array()) Fail("an array was expected");
    std::vector<T> list;
    list.reserve(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        PathScope at(r, i);
        T value{};
        try {
            Read(j[i], value, r);
        } catch (const FormatError& e) {
            r.Skip(std::string(e.what()) + "; the element is left out");
            continue;
        }
        list.push_back(std::move(value));
    }
    out = std::move(list);
}

template <typename K>
K KeyFromText(const std::string& text, Reader& r) {
    if constexpr (std::is_same_v<K, std::string>) {
        return text;
    } else if constexpr (std::is_enum_v<K>) {
        K key{};
        Read(Json(text), key, r);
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
void Read(const Json& j, engine::InsertionOrderedMap<K, V>& out, Reader& r) {
    engine::InsertionOrderedMap<K, V> map;
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            PathScope at(r, it.key());
            try {
                const K key = KeyFromText<K>(it.key(), r);
                V value{};
                Read(it.value(), value, r);
                map.Set(key, std::move(value));
            } catch (const FormatError& e) {
                r.Skip(std::string(e.what()) + "; the entry is left out");
            }
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            PathScope at(r, i);
            const Json& entry = j[i];
            try {
                if (!entry.is_object()) Fail("a {\"Key\", \"Value\"} object was expected");
                auto key = entry.find("Key");
                if (key == entry.end()) Fail("a map entry has no \"Key\"");
                K k{};
                Read(*key, k, r);
                // Enumeration keys are kept by name only (the object form cannot hold others).
                if constexpr (std::is_enum_v<K>) {
                    if (ToName(k).empty()) Fail("unknown key " + key->dump());
                }
                V value{};
                if (auto v = entry.find("Value"); v != entry.end()) {
                    PathScope inValue(r, "Value");
                    Read(*v, value, r);
                }
                map.Set(k, std::move(value));
            } catch (const FormatError& e) {
                r.Skip(std::string(e.what()) + "; the entry is left out");
            }
        }
    } else {
        Fail("a map was expected");
    }
    out = std::move(map);
}

struct FieldReader {
    const Json& object;
    Reader& reader;

    // A value that does not read is skipped with a warning; the field keeps its value.
    template <typename T>
    void operator()(const char* key, T& value) {
        auto it = object.find(key);
        if (it == object.end()) return;
        PathScope at(reader, key);
        try {
            Read(*it, value, reader);
        } catch (const FormatError& e) {
            reader.Skip(e.what());
        }
    }
    // A value that does not read makes the record unreadable.
    template <typename T>
    void operator()(const char* key, T& value, IdentityField) {
        auto it = object.find(key);
        if (it == object.end()) return;
        try {
            Read(*it, value, reader);
        } catch (const FormatError& e) {
            throw FormatError(std::string(key) + ": " + e.what());
        }
    }
};

template <Record R>
void Read(const Json& j, R& out, Reader& r) {
    if (!j.is_object()) Fail("an object was expected");
    // Into a copy, so that a record that turns out unreadable leaves the target as it was.
    R read = out;
    FieldReader reader{j, r};
    R::Visit(read, reader);
    out = std::move(read);
}

}  // namespace SaveJson

}  // namespace tilehop
