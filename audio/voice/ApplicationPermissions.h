#pragma once
// The microphone permission. On this desktop build the platform's permission service is a small
// store of our own, kept in the preferences under "Permission." + the permission's name: it is
// not granted until asked for, and a request is answered at once (granted unless a test or the
// player's settings set the answer to "denied"); the answer stays across runs.
#include <map>
#include <string>

namespace tilehop {

enum class PermissionType : int32_t { RECORD_AUDIO = 1 };

class AndroidPermissions {
  public:
    enum class State : int32_t { NotAsked = 0, Denied = 1, Granted = 2 };

    static bool CheckPermission(const std::string& permission);
    static void RequestPermissions(const std::string& permission);
    static State StateOf(const std::string& permission);
    // How the next requests are answered (true: granted).
    static void SetRequestAnswer(bool grant) { answer = grant; }

  private:
    static inline bool answer = true;
};

class ApplicationPermissions {
  public:
    static const std::map<PermissionType, std::string>& androidPermissions();
    static bool CheckPermission(PermissionType permission);
    static void RequestPermissions(PermissionType permission);
};

}  // namespace tilehop
