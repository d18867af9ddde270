#pragma once
// The microphone permission as the voice maker asks for it: a permission type mapped to the
// platform's permission name, checked and requested through the platform's permission service
// (platform/permissions: granted, denied or asked, kept across runs).
#include <cstdint>
#include <map>
#include <string>

namespace tilehop {

enum class PermissionType : int32_t { RECORD_AUDIO = 1 };

class AndroidPermissions {
  public:
    static bool CheckPermission(const std::string& permission);
    // Fire and forget: the answer is not waited for; callers check again before they record.
    static void RequestPermissions(const std::string& permission);
};

class ApplicationPermissions {
  public:
    static const std::map<PermissionType, std::string>& androidPermissions();
    static bool CheckPermission(PermissionType permission);
    static void RequestPermissions(PermissionType permission);
};

}  // namespace tilehop
