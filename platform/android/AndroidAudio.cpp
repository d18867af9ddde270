/*
 * Keeps two process-wide values, the volume-control stream and an optional device model override,
 * in function-local statics that are built on first use. Setting the stream also leaves an entry
 * in the engine's audio call log when that log is enabled.
 */
#include "platform/android/AndroidAudio.h"

#include <cstdlib>
#include <optional>

#include "engine/audio/Audio.h"

namespace platform {
namespace {
int& Stream() {
    static int stream = AndroidAudio::kUseDefaultStreamType;
    return stream;
}
std::optional<std::string>& Model() {
    static std::optional<std::string> model;
    return model;
}
}  // namespace

void AndroidAudio::SetVolumeControlStream(int streamType) {
    Stream() = streamType;
    if (engine::Audio::Calls().Enabled())
        engine::Audio::Calls().Record("activity", "", "setVolumeControlStream", std::to_string(streamType), {},
                                      engine::Mixer::kNow);
}

int AndroidAudio::VolumeControlStream() { return Stream(); }

std::string AndroidAudio::DeviceModel() {
    // The override counts by presence, not content: after SetDeviceModel("") the model is empty,
    // whereas an empty environment variable falls through to "desktop".
    if (Model()) return *Model();
    if (const char* env = std::getenv("TILEHOP_DEVICE_MODEL"); env && *env) return env;
    return "desktop";
}

void AndroidAudio::SetDeviceModel(std::string model) { Model() = std::move(model); }

void AndroidAudio::ResetForTests() {
    Model().reset();
    Stream() = kUseDefaultStreamType;
}

bool AndroidAudio::IsExpansionAssetsPath(std::string_view path) {
    constexpr std::string_view kSuffix = ".obb!/assets";
    // The length test comes first because the subtraction would wrap around for a path shorter
    // than the suffix.
    return path.size() >= kSuffix.size() && path.substr(path.size() - kSuffix.size()) == kSuffix;
}

}  // namespace platform
