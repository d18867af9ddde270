/*
 * Keeps the process-wide paths and flags in one object made on first use. Each path is worked out
 * when first asked for, from the environment or a fallback, and remembered until a setter or the
 * reset replaces it, all under one mutex. The playing and quit flags are atomics and need no lock.
 * Since an empty path means unresolved, setting an empty one brings the default back.
 */
#include "engine/io/Application.h"

#include <atomic>
#include <cstdlib>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"

#ifndef TILEHOP_SOURCE_DIR
#define TILEHOP_SOURCE_DIR "."
#endif

namespace engine {
namespace {

struct AppState {
    std::mutex mutex;
    std::string dataPath;        // empty: not resolved yet
    std::string persistentPath;  // empty: not resolved yet
    bool persistentEnsured = false;
    std::atomic<bool> playing{true};
    std::atomic<bool> quit{false};
};

AppState& State() {
    static AppState s;
    return s;
}

// Unset and empty variables look alike to callers, so both fall through to the next choice.
std::string EnvOrEmpty(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

std::string DefaultPersistentPath() {
    std::string dir = EnvOrEmpty("TILEHOP_DATA_DIR");
    if (!dir.empty()) return dir;
    std::string xdg = EnvOrEmpty("XDG_DATA_HOME");
    // The XDG rules ignore relative values.
    if (!xdg.empty() && xdg[0] == '/') return FileSystem::Combine(xdg, "tilehop");
    std::string home = EnvOrEmpty("HOME");
    if (home.empty()) {
        Log::Warning("HOME is not set; the player's data is kept in the working folder");
        return ".tilehop";
    }
    return FileSystem::Combine(home, ".local/share/tilehop");
}

}  // namespace

std::string Application::DataPath() {
    AppState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.dataPath.empty()) {
        std::string env = EnvOrEmpty("TILEHOP_ASSETS");
        // The macro must be a string literal: it is joined to "/assets" at compile time.
        s.dataPath = env.empty() ? std::string(TILEHOP_SOURCE_DIR "/assets") : env;
    }
    return s.dataPath;
}

void Application::SetDataPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().dataPath = path;
}

std::string Application::PersistentDataPath() {
    AppState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.persistentPath.empty()) {
        s.persistentPath = DefaultPersistentPath();
        s.persistentEnsured = false;
    }
    // A failed creation is tried again on the next call; the path is returned either way.
    if (!s.persistentEnsured) {
        s.persistentEnsured = FileSystem::CreateDirectories(s.persistentPath, true);
    }
    return s.persistentPath;
}

void Application::SetPersistentDataPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().persistentPath = path;
    // Makes the next PersistentDataPath call create the new folder, which is not done here.
    State().persistentEnsured = false;
}

bool Application::IsPlaying() { return State().playing.load(); }
void Application::SetIsPlaying(bool playing) { State().playing.store(playing); }

void Application::Quit() { State().quit.store(true); }
bool Application::QuitRequested() { return State().quit.load(); }
void Application::ClearQuitRequest() { State().quit.store(false); }

void Application::ResetPathsForTests() {
    std::lock_guard<std::mutex> lock(State().mutex);
    State().dataPath.clear();
    State().persistentPath.clear();
    State().persistentEnsured = false;
}

}  // namespace engine
