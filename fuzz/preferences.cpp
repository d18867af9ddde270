// Feeds arbitrary bytes to the preference store as its file. Whatever the store reads from it
// must survive a save and a new read unchanged, key by key.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"

namespace {

struct Read {
    bool has;
    int i;
    float f;
    std::string s;
    bool operator==(const Read& o) const {
        return has == o.has && i == o.i && s == o.s && (f == o.f || (std::isnan(f) && std::isnan(o.f)));
    }
};

Read ReadKey(const std::string& key) {
    return {engine::Preferences::HasKey(key), engine::Preferences::GetInt(key, -7),
            engine::Preferences::GetFloat(key, -7.5f), engine::Preferences::GetString(key, "-")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        // Quiet: the debug-mode set-up switches the log itself back on, so only the console is
        // turned off.
        engine::Log::SetConsoleEnabled(false);
        // In memory where the machine has it: the store syncs every file it writes.
        char shm[] = "/dev/shm/tilehop-fuzz-prefs-XXXXXX";
        char tmp[] = "/tmp/tilehop-fuzz-prefs-XXXXXX";
        const char* made = mkdtemp(shm);
        if (made == nullptr) made = mkdtemp(tmp);
        if (made == nullptr) std::abort();
        engine::Application::SetPersistentDataPath(made);
        std::atexit([] {
            const std::string path = engine::Application::PersistentDataPath();
            for (const char* name : {"prefs.json", "prefs.json.corrupt"}) {
                std::remove(engine::FileSystem::Combine(path, name).c_str());
            }
            rmdir(path.c_str());
        });
        return std::string(made);
    }();
    const std::string file = engine::FileSystem::Combine(folder, engine::Preferences::kFileName);
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!engine::FileSystem::WriteAllText(file, text)) std::abort();
    engine::Preferences::Reset();

    // The keys of the file, when it is an object, and the game's own.
    std::vector<std::string> keys = {"LeftTaps", "RightTaps", "Audio.MenuMusic", "verify"};
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_object()) {
        for (auto it = doc.begin(); it != doc.end() && keys.size() < 64; ++it) keys.push_back(it.key());
    }
    std::vector<Read> before;
    for (const std::string& key : keys) before.push_back(ReadKey(key));

    if (!engine::Preferences::Save()) std::abort();
    engine::Preferences::Reset();
    for (size_t k = 0; k < keys.size(); ++k) {
        if (!(ReadKey(keys[k]) == before[k])) std::abort();
    }
    engine::Preferences::Reset();
    return 0;
}
