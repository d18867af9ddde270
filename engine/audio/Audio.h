#pragma once
// The process-wide audio output and its clock. Main thread only (the mixer's render side runs
// on the device's thread).
//
//   engine::Audio::OpenDevice();     // window builds: the sound card, or headless + one warning
//   engine::Audio::OpenHeadless({}); // tests: offline rendering, call log on
//   double t = engine::Audio::DspTime();
//
// Without an explicit open, the first use opens a headless output that follows real time
// (the call log stays off then). The environment variable TILEHOP_AUDIO=headless makes
// OpenDevice choose the headless output without a warning (CI); SDL_AUDIODRIVER=disk or
// dummy picks SDL's file or silent driver.
//
// Command time: every voice command is stamped with CommandFrame(): "as soon as possible"
// (a device: the next buffer; headless: the clock frame), or, inside a
// ScopedAudioCommandTime, the frame of that audio clock time, so that a caller who knows when
// a beat falls can put a start on its sample. A time already rendered starts at once, skipped
// forward so the sound stays aligned to its time.
#include <cstdint>
#include <memory>

#include "engine/audio/AudioCallLog.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/HeadlessAudioOutput.h"

namespace engine {

class Audio {
  public:
    static AudioOutput& Output();
    static bool IsOpen();
    // Open through OpenDevice or OpenHeadless (not the implicit default of a first use).
    static bool IsOpenedOnPurpose();
    // The headless output when that is what plays, else nullptr.
    static HeadlessAudioOutput* Headless();

    // Opens the sound card (SDL2; 48 kHz float stereo requested, the granted format read
    // back). Without a device: the headless output and one warning. Replaces an open output.
    static AudioOutput& OpenDevice(const AudioDeviceOptions& options = {});
    // Replaces the output with a headless one and switches the call log on.
    static HeadlessAudioOutput& OpenHeadless(const HeadlessAudioOptions& options = {});
    // Closes the output (voices die with its mixer; holders see their voices as ended);
    // recorded in the call log as ("output", "close").
    static void Close();

    static Mixer& GetMixer() { return Output().GetMixer(); }
    static int OutputFrequency() { return Output().Frequency(); }
    // Incremented whenever the output is replaced: voice ids of an older output are void.
    static uint32_t OutputSerial();

    // The audio clock: frames since the output opened (on a device: frames rendered; on the
    // headless output: its clock), and the same in seconds.
    static int64_t DspFrames();
    static double DspTime();
    static int64_t FrameOf(double dspTime);
    // The frame a command made now is aimed at (see above); brings the output up to date.
    static int64_t CommandFrame();

    static AudioCallLog& Calls();

  private:
    friend class ScopedAudioCommandTime;
    static int64_t& ScopedFrame();
};

// Commands made while alive are aimed at the given audio clock time. Nests.
class ScopedAudioCommandTime {
  public:
    explicit ScopedAudioCommandTime(double dspTime);
    ~ScopedAudioCommandTime();
    ScopedAudioCommandTime(const ScopedAudioCommandTime&) = delete;
    ScopedAudioCommandTime& operator=(const ScopedAudioCommandTime&) = delete;

  private:
    int64_t previous_;
};

}  // namespace engine
