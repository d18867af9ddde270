/*
 * Owns the single output and the clock that voice commands are timed by. Opening, closing and the
 * implicit first use all go through Replace, which keeps the output, its serial and the on-purpose
 * flag in step. The call log sits beside the output and outlives it. A scoped command time is held
 * as a frame in the same state, with Mixer::kNow standing for no scope.
 */
#include "engine/audio/Audio.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

#if TILEHOP_HAS_WINDOW
#include "engine/sdl/SdlAudioOutput.h"
#endif

namespace engine {
namespace {

struct State {
    std::unique_ptr<AudioOutput> output;
    AudioCallLog calls;
    uint32_t serial = 0;
    int64_t scopedFrame = Mixer::kNow;
    bool onPurpose = false;
};

State& S() {
    // Built on first use, so a call made during static initialisation elsewhere still finds it
    // ready.
    static State state;
    return state;
}

void Replace(std::unique_ptr<AudioOutput> output, bool onPurpose) {
    S().output.reset();
    S().output = std::move(output);
    S().onPurpose = onPurpose && S().output;
    // Counts closing too, so voice ids turn void as soon as the output goes, not when the next one
    // opens.
    ++S().serial;
}

}  // namespace

AudioOutput& Audio::Output() {
    if (!S().output) Replace(std::make_unique<HeadlessAudioOutput>(), false);
    return *S().output;
}

bool Audio::IsOpen() { return S().output != nullptr; }

bool Audio::IsOpenedOnPurpose() { return S().onPurpose; }

HeadlessAudioOutput* Audio::Headless() {
    return S().output && S().output->IsHeadless() ? static_cast<HeadlessAudioOutput*>(S().output.get()) : nullptr;
}

AudioOutput& Audio::OpenDevice(const AudioDeviceOptions& options) {
    const char* forced = std::getenv("TILEHOP_AUDIO");
    if (forced && std::strcmp(forced, "headless") == 0) {
        Replace(std::make_unique<HeadlessAudioOutput>(), true);
        // Only stops recording; entries made before stay readable.
        S().calls.SetEnabled(false);
        return *S().output;
    }
    std::string error = "built without SDL2";
#if TILEHOP_HAS_WINDOW
    if (auto device = SdlAudioOutput::Open(options, &error)) {
        Log::Info(std::string("Audio: playing through ") + device->Name() + " at " +
                  std::to_string(device->Frequency()) + " Hz, " + std::to_string(device->Channels()) + " channels, " +
                  std::to_string(device->BufferFrames()) + " frames per buffer");
        Replace(std::move(device), true);
        S().calls.SetEnabled(false);
        return *S().output;
    }
#else
    (void)options;
#endif
    Log::Warning("Audio: no sound device (" + error + "); the game runs silently on the headless mixer");
    Replace(std::make_unique<HeadlessAudioOutput>(), true);
    S().calls.SetEnabled(false);
    return *S().output;
}

HeadlessAudioOutput& Audio::OpenHeadless(const HeadlessAudioOptions& options) {
    auto output = std::make_unique<HeadlessAudioOutput>(options);
    HeadlessAudioOutput& ref = *output;
    Replace(std::move(output), true);
    S().calls.Clear();
    S().calls.SetEnabled(true);
    return ref;
}

void Audio::Close() {
    // Recorded while the output still exists: the log reads the audio clock, and doing that after
    // Replace would open a new headless output.
    if (S().output && S().calls.Enabled()) S().calls.Record("output", "", "close", "", "", Mixer::kNow);
    Replace(nullptr, false);
    S().scopedFrame = Mixer::kNow;
}

uint32_t Audio::OutputSerial() { return S().serial; }

int64_t Audio::DspFrames() { return Output().ClockFrame(); }

double Audio::DspTime() { return static_cast<double>(DspFrames()) / static_cast<double>(OutputFrequency()); }

int64_t Audio::FrameOf(double dspTime) {
    // Rounds to the nearest frame: at 48000 Hz, 1.00001 s is 48000.48 and gives frame 48000.
    return static_cast<int64_t>(std::llround(dspTime * static_cast<double>(OutputFrequency())));
}

int64_t Audio::CommandFrame() {
    AudioOutput& out = Output();
    // Sync comes before NowFrame is read, so the frame returned is from the updated output.
    out.Sync();
    return S().scopedFrame != Mixer::kNow ? S().scopedFrame : out.NowFrame();
}

AudioCallLog& Audio::Calls() { return S().calls; }

int64_t& Audio::ScopedFrame() { return S().scopedFrame; }

// The old frame is saved before the body overwrites it, so an inner scope hands the outer one its
// time back.
ScopedAudioCommandTime::ScopedAudioCommandTime(double dspTime) : previous_(Audio::ScopedFrame()) {
    Audio::ScopedFrame() = Audio::FrameOf(dspTime);
}

ScopedAudioCommandTime::~ScopedAudioCommandTime() { Audio::ScopedFrame() = previous_; }

}  // namespace engine
