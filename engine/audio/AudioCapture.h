#pragma once
// The microphone recorder (main thread). One recording at a time, into a mono clip:
//
//   auto clip = engine::AudioCapture::Start("", false, 3, 48000);  // "" = the default device
//   ...                                    // each frame (World::Step) polls the device into it
//   engine::AudioCapture::End("");
//
// Start makes a silent clip of lengthSeconds x frequency frames that fills from frame 0 as the
// device delivers; without looping the recording stops by itself when the clip is full, with
// looping it wraps to frame 0. Polling writes into the clip's own samples while nothing else
// holds them (no allocation); should the clip be played meanwhile, its data is copied on write.
//
// Backends (CaptureDevice.h): none by default (no device: Start returns nullptr and logs);
// OpenDevice picks SDL2's capture in window builds (TILEHOP_AUDIO=headless keeps none);
// Use installs another, such as a ScriptedCapture in tests. Every start and end is recorded in
// the audio call log under the area "microphone".
//
// There is no permission check here: the game reaches the microphone through
// platform::Microphone, which asks the permission service first.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/CaptureDevice.h"

namespace engine {

class AudioCapture {
  public:
    static constexpr int kMaxSeconds = 600;

    static CaptureBackend& Backend();
    // Replaces the backend (a recording in progress ends). nullptr means none.
    static void Use(std::unique_ptr<CaptureBackend> backend);
    // The sound card's capture in window builds; none without one (logged once as info).
    static void OpenDevice();
    static void Close() { Use(nullptr); }

    static std::vector<std::string> Devices();
    // nullptr (logged, and the reason in error) when the device does not open or the size is
    // invalid. A new start ends the recording before it.
    static std::shared_ptr<AudioClip> Start(const std::string& device, bool loop, int lengthSeconds, int frequency,
                                            std::string* error = nullptr);
    static void End(const std::string& device);
    static bool IsRecording(const std::string& device);
    // The frame the next captured sample goes to (0 when not recording).
    static int64_t GetPosition(const std::string& device);
    // Moves what the device captured into the clip; the frame loop calls it once per frame.
    static void Poll();
};

}  // namespace engine
