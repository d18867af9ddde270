/*
 * Puts a permission check in front of the engine's recorder. Only Start is gated; the other calls
 * pass straight through, so a recording already running can be queried and ended whatever the
 * permission says now.
 */
#include "platform/microphone/Microphone.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioCapture.h"
#include "engine/core/Log.h"
#include "platform/permissions/Permissions.h"

namespace platform {

std::vector<std::string> Microphone::devices() { return engine::AudioCapture::Devices(); }

std::shared_ptr<engine::AudioClip> Microphone::Start(const std::string& device, bool loop, int lengthSeconds,
                                                     int frequency) {
    // Check writes its own entry to the audio call log, so with the log enabled a refused start
    // shows a "check" followed by a "refused".
    if (!Permissions::Check(Permissions::kRecordAudio)) {
        engine::Log::Error("Microphone: the permission to record is not granted; nothing is recorded");
        engine::AudioCallLog& calls = engine::Audio::Calls();
        // An empty device name stands for the default device and is logged under that word.
        if (calls.Enabled()) calls.Record("microphone", device.empty() ? "default" : device, "refused", "", "", 0);
        return nullptr;
    }
    return engine::AudioCapture::Start(device, loop, lengthSeconds, frequency);
}

void Microphone::End(const std::string& device) { engine::AudioCapture::End(device); }

bool Microphone::IsRecording(const std::string& device) { return engine::AudioCapture::IsRecording(device); }

int64_t Microphone::GetPosition(const std::string& device) { return engine::AudioCapture::GetPosition(device); }

}  // namespace platform
