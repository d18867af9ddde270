#include "audio/voice/ApplicationPermissions.h"

#include "engine/io/Preferences.h"

namespace tilehop {

namespace {
std::string Key(const std::string& permission) { return "Permission." + permission; }
}  // namespace

AndroidPermissions::State AndroidPermissions::StateOf(const std::string& permission) {
    const int v = engine::Preferences::GetInt(Key(permission), 0);
    return v == 2 ? State::Granted : v == 1 ? State::Denied : State::NotAsked;
}

bool AndroidPermissions::CheckPermission(const std::string& permission) {
    return StateOf(permission) == State::Granted;
}

void AndroidPermissions::RequestPermissions(const std::string& permission) {
    engine::Preferences::SetInt(Key(permission), static_cast<int>(answer ? State::Granted : State::Denied));
    engine::Preferences::Save();
}

const std::map<PermissionType, std::string>& ApplicationPermissions::androidPermissions() {
    static const std::map<PermissionType, std::string> names{
        {PermissionType::RECORD_AUDIO, "android.permission.RECORD_AUDIO"}};
    return names;
}

bool ApplicationPermissions::CheckPermission(PermissionType permission) {
    auto it = androidPermissions().find(permission);
    return it != androidPermissions().end() && AndroidPermissions::CheckPermission(it->second);
}

void ApplicationPermissions::RequestPermissions(PermissionType permission) {
    auto it = androidPermissions().find(permission);
    if (it != androidPermissions().end()) AndroidPermissions::RequestPermissions(it->second);
}

}  // namespace tilehop
