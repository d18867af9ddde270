/*
 * Checks and requests permissions by PermissionType, looking up the platform's string for it in
 * one table.
 */
#include "audio/voice/ApplicationPermissions.h"

#include "platform/permissions/Permissions.h"

namespace tilehop {

bool AndroidPermissions::CheckPermission(const std::string& permission) {
    return platform::Permissions::Check(permission);
}

void AndroidPermissions::RequestPermissions(const std::string& permission) {
    platform::Permissions::Request(permission);
}

const std::map<PermissionType, std::string>& ApplicationPermissions::androidPermissions() {
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const std::map<PermissionType, std::string> names{
        {PermissionType::RECORD_AUDIO, platform::Permissions::kRecordAudio}};
    return names;
}

bool ApplicationPermissions::CheckPermission(PermissionType permission) {
    auto it = androidPermissions().find(permission);
    // A type missing from the table counts as not granted, without asking the platform.
    return it != androidPermissions().end() && AndroidPermissions::CheckPermission(it->second);
}

void ApplicationPermissions::RequestPermissions(PermissionType permission) {
    auto it = androidPermissions().find(permission);
    // For a type missing from the table, no request is made.
    if (it != androidPermissions().end()) AndroidPermissions::RequestPermissions(it->second);
}

}  // namespace tilehop
