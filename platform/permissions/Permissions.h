#pragma once
// The platform's permission service, for the one permission the game asks for (the
// microphone, kRecordAudio). A permission is NotAsked until the game asks, then Asked until an
// answer comes, then Granted or Denied. The state is kept in the preferences under
// "Permission." + the permission's name, so it stays across runs (written at once).
//
// On this desktop there is no system dialog: the game's own popup asks the player, and the
// player's okay is the consent, so a request is answered at once by the script in force:
//   GrantOnRequest (the default): granted when asked;
//   Granted: granted from the start (the script sets the state);
//   Denied: denied from the start, and every request is denied;
//   Unanswered: a request leaves the permission Asked (a dialog nobody answered).
// Headless runs and tests choose the script with UseScript. Every check and request is
// recorded in the engine's audio call log under the area "permission".
#include <cstdint>
#include <string>

namespace platform {

enum class PermissionState : int32_t { NotAsked = 0, Denied = 1, Granted = 2, Asked = 3 };
enum class PermissionScript { GrantOnRequest, Granted, Denied, Unanswered };

class Permissions {
  public:
    static constexpr const char* kRecordAudio = "android.permission.RECORD_AUDIO";

    static PermissionState State(const std::string& permission);
    // True only when granted.
    static bool Check(const std::string& permission);
    // Asks for it (fire and forget; the answer is in State afterwards).
    static void Request(const std::string& permission);

    // How requests are answered from now on; Granted and Denied also set the states of the
    // permissions they name now (only kRecordAudio exists).
    static void UseScript(PermissionScript script);
    static PermissionScript Script();
    // Sets a state directly (the player's settings, tests).
    static void Set(const std::string& permission, PermissionState state);

    static const char* NameOf(PermissionState state);
};

}  // namespace platform
