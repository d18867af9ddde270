/*
 * Converts a key-binding profile to JSON text and back. Write builds an ordered document from the
 * two binding lists, with enumerations as numbers. Read parses the text, checks the outer shape
 * and hands each entry to ReadEntry, which serves both lists by taking the member names as
 * parameters. The first failure ends the read, and its reason travels back through the `error`
 * pointer, which may be null.
 */
#include <cstdint>

#include <nlohmann/json.hpp>

#include "editor/input/Profile.h"

namespace tilehop::ProfileJson {

namespace {

using Json = nlohmann::ordered_json;

// Starts from an explicit array so that an empty list is written as [] and not as null, which Read
// would refuse.
template <typename T>
Json Numbers(const std::vector<T>& values) {
    Json out = Json::array();
    for (const T& v : values) out.push_back(static_cast<int32_t>(v));
    return out;
}

// The constant false lets the bool helpers fail in one return statement; Read calls it for the
// text alone and returns nullopt itself.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// Range-checks in 64 bits before narrowing, and leaves `out` untouched on failure. 2147483647
// passes, 2147483648 is refused, and 1.0 is refused because the parser stores it as a
// floating-point number.
bool ReadInt(const Json& j, int32_t& out) {
    if (j.is_number_integer()) {
        // The parser keeps non-negative integers as unsigned. Reading them as int64_t could wrap:
        // 18446744073709551615 would turn into -1 and pass the range test.
        if (j.is_number_unsigned()) {
            const auto v = j.get<uint64_t>();
            if (v > static_cast<uint64_t>(INT32_MAX)) return false;
            out = static_cast<int32_t>(v);
            return true;
        }
        const auto v = j.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    return false;
}

// Reads one entry's action, combination list (under `comboMember` / `listMember`) and other data.
template <typename T>
bool ReadEntry(const Json& entry, const char* comboMember, const char* listMember, LevelEditorActionType& action,
               std::vector<T>& list, std::string& otherData, std::string* error) {
    if (!entry.is_object()) return Fail(error, "an entry is not an object");
    int32_t value = 0;
    const auto a = entry.find("actionType");
    if (a == entry.end() || !ReadInt(*a, value)) return Fail(error, "an entry has no integer actionType");
    // Any 32-bit number is accepted here; it is not compared with the known actions.
    action = static_cast<LevelEditorActionType>(value);
    const auto c = entry.find(comboMember);
    if (c == entry.end() || !c->is_object()) return Fail(error, std::string("an entry has no ") + comboMember);
    const auto l = c->find(listMember);
    if (l == c->end() || !l->is_array()) return Fail(error, std::string("a combination has no ") + listMember);
    for (const Json& item : *l) {
        if (!ReadInt(item, value)) return Fail(error, std::string("a value of ") + listMember + " is no integer");
        // Values are appended as they are read, so the caller must pass an empty list, and after a
        // failure the list may be partly filled.
        list.push_back(static_cast<T>(value));
    }
    const auto o = entry.find("otherData");
    // An explicit null counts as absent and gives empty text; a number, object or other non-text
    // value fails the entry.
    if (o == entry.end() || o->is_null()) {
        otherData.clear();
    } else if (o->is_string()) {
        otherData = o->get<std::string>();
    } else {
        return Fail(error, "otherData is not text");
    }
    return true;
}

}  // namespace

std::string Write(const Profile& profile) {
    Json keys = Json::array();
    for (const UserActionWithKey& k : profile.userActionsWithKeys) {
        // ordered_json writes members in the order they are inserted, so the order of these
        // assignments is the order in the file.
        Json e = Json::object();
        e["actionType"] = static_cast<int32_t>(k.actionType);
        e["keyCodeCombination"] = Json::object({{"keyCodes", Numbers(k.keyCodeCombination.keyCodes)}});
        e["otherData"] = k.otherData;
        keys.push_back(std::move(e));
    }
    Json inputs = Json::array();
    for (const UserActionWithEngineInput& k : profile.userActionsWithEngineInputs) {
        Json e = Json::object();
        e["actionType"] = static_cast<int32_t>(k.actionType);
        e["inputCombination"] = Json::object({{"inputTypes", Numbers(k.inputCombination.inputTypes)}});
        e["otherData"] = k.otherData;
        inputs.push_back(std::move(e));
    }
    Json doc = Json::object();
    doc["userActionsWithKeys"] = std::move(keys);
    doc["userActionsWithEngineInputs"] = std::move(inputs);
    // Indent -1 gives the compact form. The replace handler matters because the default one throws
    // on text that is not valid UTF-8.
    return doc.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<Profile> Read(std::string_view text, std::string* error) {
    // The final false turns parse exceptions off, so bad or empty text yields a discarded value
    // that is tested next.
    const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) {
        Fail(error, "not JSON");
        return std::nullopt;
    }
    if (!doc.is_object()) {
        Fail(error, "not an object");
        return std::nullopt;
    }
    const auto keys = doc.find("userActionsWithKeys");
    const auto inputs = doc.find("userActionsWithEngineInputs");
    if (keys == doc.end() || !keys->is_array()) {
        Fail(error, "no userActionsWithKeys list");
        return std::nullopt;
    }
    if (inputs == doc.end() || !inputs->is_array()) {
        Fail(error, "no userActionsWithEngineInputs list");
        return std::nullopt;
    }
    // Filled locally and returned only when both lists are complete, so an error in the last entry
    // never hands out half a profile. Entry order and duplicate entries are kept.
    Profile profile;
    for (const Json& entry : *keys) {
        UserActionWithKey k;
        if (!ReadEntry(entry, "keyCodeCombination", "keyCodes", k.actionType, k.keyCodeCombination.keyCodes,
                       k.otherData, error))
            return std::nullopt;
        profile.userActionsWithKeys.push_back(std::move(k));
    }
    for (const Json& entry : *inputs) {
        UserActionWithEngineInput k;
        if (!ReadEntry(entry, "inputCombination", "inputTypes", k.actionType, k.inputCombination.inputTypes,
                       k.otherData, error))
            return std::nullopt;
        profile.userActionsWithEngineInputs.push_back(std::move(k));
    }
    return profile;
}

}  // namespace tilehop::ProfileJson
