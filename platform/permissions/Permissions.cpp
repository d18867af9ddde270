/*
 * Simulates a permission system whose answers come from a script instead of a user. States are
 * stored in the preferences under a key per permission, so they outlast the run, while the script
 * lives only in memory. Check and Request also leave entries in the audio call log when it is
 * enabled.
 */
#include "platform/permissions/Permissions.h"

#include "engine/audio/Audio.h"
#include "engine/io/Preferences.h"

namespace platform {
namespace {

PermissionScript g_script = PermissionScript::GrantOnRequest;

std::string Key(const std::string& permission) { return "Permission." + permission; }

void Record(const char* op, const std::string& permission, const std::string& result) {
    engine::AudioCallLog& calls = engine::Audio::Calls();
    if (calls.Enabled()) calls.Record("permission", permission, op, "", result, 0);
}

}  // namespace

const char* Permissions::NameOf(PermissionState state) {
    switch (state) {
        case PermissionState::Granted: return "granted";
        case PermissionState::Denied: return "denied";
        case PermissionState::Asked: return "asked";
        case PermissionState::NotAsked: break;
    }
    // Shared by NotAsked and by a value outside the enum.
    return "not asked";
}

PermissionState Permissions::State(const std::string& permission) {
    const int v = engine::Preferences::GetInt(Key(permission), 0);
    // The stored number may be anything, so it is range-checked before the cast; a value such as 7
    // counts as not asked.
    return v >= 0 && v <= 3 ? static_cast<PermissionState>(v) : PermissionState::NotAsked;
}

bool Permissions::Check(const std::string& permission) {
    const PermissionState state = State(permission);
    Record("check", permission, NameOf(state));
    return state == PermissionState::Granted;
}

void Permissions::Set(const std::string& permission, PermissionState state) {
    engine::Preferences::SetInt(Key(permission), static_cast<int>(state));
    // Saved at once rather than left for a later save.
    engine::Preferences::Save();
}

// The answer is decided and stored before the call returns. Under the granting scripts it replaces
// an earlier denial.
void Permissions::Request(const std::string& permission) {
    PermissionState answer = PermissionState::Granted;
    switch (g_script) {
        case PermissionScript::GrantOnRequest:
        case PermissionScript::Granted: answer = PermissionState::Granted; break;
        case PermissionScript::Denied: answer = PermissionState::Denied; break;
        case PermissionScript::Unanswered:
            // A request left unanswered does not take back a permission already granted, but it
            // does turn a denied one into asked. State is read directly so that no "check" entry
            // is logged.
            answer = State(permission) == PermissionState::Granted ? PermissionState::Granted : PermissionState::Asked;
            break;
    }
    Set(permission, answer);
    Record("request", permission, NameOf(answer));
}

void Permissions::UseScript(PermissionScript script) {
    g_script = script;
    // These two scripts settle the microphone permission immediately, without a request. The other
    // two leave the stored state alone, so an earlier grant or denial remains until the next
    // request.
    if (script == PermissionScript::Granted) Set(kRecordAudio, PermissionState::Granted);
    if (script == PermissionScript::Denied) Set(kRecordAudio, PermissionState::Denied);
}

PermissionScript Permissions::Script() { return g_script; }

}  // namespace platform
