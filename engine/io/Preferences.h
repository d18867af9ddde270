#pragma once
// The key-value preference store: ints, floats and strings by key, kept in "prefs.json" in
// the persistent data folder. The file is read on first use; Save() writes it atomically.
// A broken file is logged, moved aside as "prefs.json.corrupt", and the store starts empty.
// A key holds one type at a time; reading it as another type gives the default.
#include <string>

namespace engine {

class Preferences {
  public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store to disk. False (and logged) when the file could not be written.
    static bool Save();

    // Drops the in-memory store; the next call reads the file of the current persistent
    // data folder again (for tests and after the folder changes).
    static void Reset();

    static constexpr const char* kFileName = "prefs.json";
};

}  // namespace engine
