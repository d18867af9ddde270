/*
 * Records from one capture device at a time into a mono clip. Start opens the device through the
 * backend and makes the clip, Poll moves samples across until the device has no more, and End or a
 * full clip finishes the recording. An open device in the shared state is what counts as
 * recording, and Stop clears it together with the clip and position.
 */
#include "engine/audio/AudioCapture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlAudioCapture.h"
#endif

namespace engine {
namespace {

struct Recording {
    std::unique_ptr<CaptureDevice> device;
    std::string deviceName;
    std::shared_ptr<AudioClip> clip;
    int64_t position = 0;
    bool loop = false;
};

struct State {
    // Holds a NullCapture from the start, and Use puts one in for nullptr, so Backend() can
    // dereference it without a check.
    std::unique_ptr<CaptureBackend> backend = std::make_unique<NullCapture>();
    Recording recording;
    std::vector<float> scratch;
};

State& S() {
    static State state;
    return state;
}

void Record(const char* op, const std::string& device, std::string args, std::string result) {
    AudioCallLog& calls = Audio::Calls();
    if (!calls.Enabled()) return;
    calls.Record("microphone", device.empty() ? "default" : device, op, std::move(args), std::move(result),
                 Audio::IsOpen() ? Audio::DspFrames() : 0);
}

bool Matches(const std::string& device) {
    const Recording& r = S().recording;
    // An empty name on either side matches: a recording started on "" answers to any name, while
    // one started on "A" does not answer to "B".
    return r.device && (device.empty() || r.deviceName.empty() || device == r.deviceName);
}

void Stop() {
    Recording& r = S().recording;
    // The name and loop flag can stay behind, because Matches and Poll test the device first.
    r.device.reset();
    r.clip.reset();
    r.position = 0;
}

}  // namespace

CaptureBackend& AudioCapture::Backend() { return *S().backend; }

void AudioCapture::Use(std::unique_ptr<CaptureBackend> backend) {
    // The recording's device came from the old backend, so it is released before that backend is
    // destroyed.
    Stop();
    S().backend = backend ? std::move(backend) : std::make_unique<NullCapture>();
}

void AudioCapture::OpenDevice() {
    const char* forced = std::getenv("TILEHOP_AUDIO");
    if (forced && std::strcmp(forced, "headless") == 0) {
        Use(nullptr);
        return;
    }
#if TILEHOP_HAS_WINDOW
    Use(std::make_unique<SdlAudioCapture>());
#else
    Use(nullptr);
#endif
}

std::vector<std::string> AudioCapture::Devices() { return Backend().Devices(); }

std::shared_ptr<AudioClip> AudioCapture::Start(const std::string& device, bool loop, int lengthSeconds, int frequency,
                                               std::string* error) {
    const std::string args = (device.empty() ? std::string("default") : device) + "," + (loop ? "loop" : "once") + "," +
                             std::to_string(lengthSeconds) + "," + std::to_string(frequency);
    auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
        Log::Error("Microphone: cannot record: " + why);
        if (error) *error = why;
        Record("start", device, args, "failed: " + why);
        return nullptr;
    };
    if (lengthSeconds < 1 || lengthSeconds > kMaxSeconds) return fail("a length of 1 to 600 seconds is needed");
    if (frequency < 8000 || frequency > 96000) return fail("a frequency of 8000 to 96000 Hz is needed");
    // Comes after the size checks, so invalid arguments leave a running recording alone. A device
    // that then fails to open has already cost the old recording.
    Stop();
    std::string why;
    // Held locally until the clip exists, so a failure to make the clip closes the device again on
    // return.
    std::unique_ptr<CaptureDevice> opened = Backend().Open(device, frequency, &why);
    if (!opened) return fail(why.empty() ? "the device did not open" : why);
    auto clip = AudioClip::Create("Microphone", static_cast<int64_t>(lengthSeconds) * frequency, 1, frequency);
    if (!clip) return fail("no clip");
    Recording& r = S().recording;
    r.device = std::move(opened);
    r.deviceName = device;
    r.clip = clip;
    r.position = 0;
    r.loop = loop;
    // A tenth of a second, 4800 samples at 48000 Hz: the most that one read through the copying
    // path below can take.
    S().scratch.resize(static_cast<size_t>(frequency) / 10);
    Record("start", device, args, "recording");
    return clip;
}

void AudioCapture::End(const std::string& device) {
    if (!Matches(device)) return;
    // Brings in what the device still holds, so the tail reaches the clip before the device is
    // released.
    Poll();
    Record("end", device, std::to_string(S().recording.position), "");
    Stop();
}

bool AudioCapture::IsRecording(const std::string& device) { return Matches(device); }

int64_t AudioCapture::GetPosition(const std::string& device) { return Matches(device) ? S().recording.position : 0; }

void AudioCapture::Poll() {
    Recording& r = S().recording;
    if (!r.device || !r.clip) return;
    const int64_t frames = r.clip->Frames();
    std::vector<float>& scratch = S().scratch;
    while (r.position < frames) {
        // A read stops at the clip's end, so a wrap takes two passes: at 47000 of 48000 frames at
        // most 1000 are read, then the position returns to 0.
        const size_t room = static_cast<size_t>(frames - r.position);
        // Asked again on each pass, since SetData swaps the buffer. After one copied write the
        // clip holds a buffer of its own, and later passes can write in place.
        float* direct = r.clip->UnsharedSamples();
        size_t got = 0;
        if (direct != nullptr) {
            got = r.device->Read(direct + r.position, room);
        } else {
            got = r.device->Read(scratch.data(), std::min(room, scratch.size()));
            if (got > 0) r.clip->SetData(scratch.data(), got, r.position);
        }
        if (got == 0) return;
        r.position += static_cast<int64_t>(got);
        if (r.position >= frames && r.loop) r.position = 0;
    }
    // A looping recording leaves through the return above once the device runs dry, so only a full
    // one-shot clip ends here. It is logged before Stop resets the state.
    if (!r.loop) {
        Record("full", r.deviceName, std::to_string(frames), "");
        Stop();
    }
}

}  // namespace engine
