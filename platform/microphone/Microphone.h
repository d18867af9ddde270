#pragma once
// The microphone as the game reaches it: the engine's recorder (engine::AudioCapture) behind
// the permission service. Start refuses, logs and returns nullptr unless the microphone
// permission (Permissions::kRecordAudio) is granted; the refusal is recorded in the audio call
// log as the operation "refused" of the area "microphone", and the recorder is not touched.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace platform {

class Microphone {
  public:
    static std::vector<std::string> devices();
    // A mono clip of lengthSeconds x frequency frames filling from frame 0 (see
    // engine::AudioCapture); nullptr when refused or when there is no device ("" = default).
    static std::shared_ptr<engine::AudioClip> Start(const std::string& device, bool loop, int lengthSeconds,
                                                    int frequency);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    static int64_t GetPosition(const std::string& device);
};

}  // namespace platform
