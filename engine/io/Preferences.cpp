/*
 * Serves typed reads and writes from one in-memory map shared by the whole process, and turns that
 * map into a JSON object on disk and back. Each public method takes the same mutex, and all but
 * DeleteAll and Reset then call LoadLocked, which fills the map on first use. Changes stay in
 * memory until Save writes the whole map, and Reset discards unsaved ones. The path is worked out
 * anew at each load and save, so both follow the current persistent data folder.
 */
#include "engine/io/Preferences.h"

#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

// The mutex guards both other fields. An empty map does not by itself cause a read; only loaded
// decides that.
struct PrefState {
    std::mutex mutex;
    bool loaded = false;
    std::map<std::string, Value> values;  // sorted: the file is written in a stable order
};

// A function-local static is built on first use and in a thread-safe way, so it does not depend on
// the initialization order of other source files.
PrefState& State() {
    static PrefState s;
    return s;
}

std::string FilePath() { return FileSystem::Combine(Application::PersistentDataPath(), Preferences::kFileName); }

// An earlier ".corrupt" file is replaced, so only the latest broken one is kept. Once the move
// succeeds, a later Save cannot overwrite the broken content.
void MoveAside(const std::string& path) {
    std::string aside = path + ".corrupt";
    if (FileSystem::MoveFile(path, aside)) Log::Error("The broken preference file was kept as \"" + aside + "\"");
}

// The caller must hold s.mutex. It is not recursive, so locking it again in here would deadlock.
void LoadLocked(PrefState& s) {
    if (s.loaded) return;
    // Set before the file is touched, so a missing or broken file also counts as loaded and is not
    // tried again on every call.
    s.loaded = true;
    s.values.clear();
    std::string path = FilePath();
    if (!FileSystem::Exists(path)) return;
    auto text = FileSystem::ReadAllText(path);
    if (!text) {
        Log::Error("Could not read the preferences; starting with none");
        return;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(*text);
    } catch (const std::exception& e) {
        Log::Error(std::string("The preference file is broken (") + e.what() + "); starting with none");
        MoveAside(path);
        return;
    }
    if (!doc.is_object()) {
        Log::Error("The preference file does not hold an object; starting with none");
        MoveAside(path);
        return;
    }
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const auto& v = it.value();
        // The parser stores non-negative integers as unsigned and negative ones as signed, hence
        // the two tests. 2147483647 is kept; 2147483648 is skipped and so never enters the map.
        if (v.is_number_integer()) {
            // An unsigned number above the signed range would wrap when read as a signed one.
            const bool inRange = v.is_number_unsigned()
                                     ? v.get<unsigned long long>() <= INT32_MAX
                                     : v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
            if (!inRange) {
                Log::Warning("Preference \"" + it.key() + "\" is out of range; ignored");
                continue;
            }
            s.values[it.key()] = static_cast<int>(v.get<long long>());
        } else if (v.is_number_float()) {
            // A number beyond the float range would read as infinite, which no file can hold.
            const double d = v.get<double>();
            // 1e39 fits a double but exceeds the largest float, about 3.4e38, so it is skipped.
            if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
                Log::Warning("Preference \"" + it.key() + "\" is out of range; ignored");
                continue;
            }
            s.values[it.key()] = static_cast<float>(d);
        } else if (v.is_string()) {
            s.values[it.key()] = v.get<std::string>();
        } else {
            Log::Warning("Preference \"" + it.key() + "\" has an unsupported value; ignored");
        }
    }
}

// T must be one of the alternatives of Value. Nothing is converted: with an int stored under the
// key, Get<float> finds a different alternative and returns def.
template <typename T>
T Get(const std::string& key, const T& def) {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    LoadLocked(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return def;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

void Set(const std::string& key, Value value) {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The load has to come first because it clears the map; a value stored before it would be lost
    // at the next call.
    LoadLocked(s);
    s.values[key] = std::move(value);
}

}  // namespace

int Preferences::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }
float Preferences::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Preferences::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no form for these; keeping them would make the file unreadable.
        Log::Error("Preference \"" + key + "\" set to a non-finite number; stored as 0");
        value = 0.0f;
    }
    Set(key, value);
}
std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void Preferences::SetString(const std::string& key, const std::string& value) { Set(key, value); }

bool Preferences::HasKey(const std::string& key) {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    LoadLocked(s);
    return s.values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    LoadLocked(s);
    s.values.erase(key);
}

void Preferences::DeleteAll() {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Marking the store as loaded without reading keeps the next call from bringing the file's
    // entries back. The file itself keeps them until Save.
    s.loaded = true;
    s.values.clear();
}

bool Preferences::Save() {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Without this, a Save made as the first call would replace the existing file with an empty
    // object.
    LoadLocked(s);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& entry : s.values) {
        const std::string& key = entry.first;
        // The visitor receives the value in its held type, so a float of 2 is written as 2.0 and
        // loads as a float again, not as an int.
        std::visit([&doc, &key](const auto& v) { doc[key] = v; }, entry.second);
    }
    std::string text;
    try {
        // Invalid UTF-8 in a key or value is replaced rather than failing the whole save.
        text = doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const std::exception& e) {
        Log::Error(std::string("Could not encode the preferences: ") + e.what());
        return false;
    }
    if (!FileSystem::WriteAllText(FilePath(), text + "\n")) {
        Log::Error("Could not save the preferences");
        return false;
    }
    return true;
}

void Preferences::Reset() {
    PrefState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.loaded = false;
    s.values.clear();
}

}  // namespace engine
