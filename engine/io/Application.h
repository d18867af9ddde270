#pragma once
// Process-wide application facts: where the packaged resources live, where the player's
// data lives, whether the program runs as the game or inside a tool, and the quit request.
#include <string>

namespace engine {

class Application {
  public:
    // The read-only resource root. Default: env TILEHOP_ASSETS, else the source tree's
    // "assets" folder.
    static std::string DataPath();
    static void SetDataPath(const std::string& path);

    // The writable per-user data folder. Default: env TILEHOP_DATA_DIR, else
    // $XDG_DATA_HOME/tilehop, else $HOME/.local/share/tilehop. Created on first use with
    // owner-only permissions.
    static std::string PersistentDataPath();
    static void SetPersistentDataPath(const std::string& path);

    // True while the game is running (tools that only load data may switch it off).
    static bool IsPlaying();
    static void SetIsPlaying(bool playing);
    static bool IsEditor() { return false; }

    // Requests the main loop to end after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuitRequest();

    static std::string Platform() { return "Linux"; }

    // Forgets the paths set by code so the defaults are computed again (for tests).
    static void ResetPathsForTests();
};

}  // namespace engine
