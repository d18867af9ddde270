#pragma once
// The software mixer shared by every audio output. The main thread starts and controls
// voices; the audio thread renders them. The two halves meet only in a lock-free
// single-producer queue of commands (main -> audio) and in per-voice atomic status words
// (audio -> main), so Render never locks, allocates, decodes or frees.
//
// Timing: every command carries a target frame on the output clock (frames rendered since
// the output opened). Start, Stop, Pause and Resume take effect at exactly that frame, also
// in the middle of a buffer; kNow means "at the start of the next buffer". A start whose
// frame has already been rendered begins at once, skipped forward by the missed frames, so
// it stays aligned to the frame it was meant for. Gain, rate and loop changes apply at the
// start of the next buffer; gain changes ramp over 64 frames to avoid clicks.
//
// Resampling: linear interpolation at step = rate x clip frequency / output frequency, our
// own rather than libsamplerate: positions stay exact to the frame (scheduling, playback
// time), it needs no per-voice state to allocate, adds no filter delay to onsets, and for
// short effects at rates 0.5-2 its aliasing is not audible; libsamplerate's sinc converters
// would cost far more per voice for no gain here, and its linear one is this same method.
// The sum of all voices is multiplied by the master gain and clamped to [-1, 1].
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SpscQueue.h"
#include "engine/audio/Voice.h"

namespace engine {

class Mixer {
  public:
    static constexpr int64_t kNow = INT64_MIN;
    static constexpr int kBlockFrames = 512;
    static constexpr int kGainRampFrames = 64;

    explicit Mixer(int outputFrequency, int voiceCount = 64, size_t queueCapacity = 4096);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int OutputFrequency() const { return outputFrequency_; }
    int VoiceCount() const { return static_cast<int>(mainSlots_.size()); }

    // ---- main thread
    // Starts a voice at the given output frame. An invalid id (logged) when every voice is
    // busy, the buffer is empty or the command queue is full. The buffer is kept alive until
    // the voice has ended.
    VoiceId Start(SharedSamples samples, const VoiceParams& params, int64_t frame);
    void Stop(VoiceId id, int64_t frame = kNow);
    void Pause(VoiceId id, int64_t frame = kNow);
    void Resume(VoiceId id, int64_t frame = kNow);
    void SetGains(VoiceId id, float left, float right);
    void SetRate(VoiceId id, float rate);
    void SetLoops(VoiceId id, int32_t loops);
    // Moves the voice to a clip frame (at the next buffer).
    void Seek(VoiceId id, int64_t position);
    void SetMasterGain(float gain);
    // Ended for stale ids, Scheduled for a start the audio thread has not taken yet.
    VoiceStatus Status(VoiceId id) const;
    // Voices started and not yet known to have ended.
    int BusyVoices() const;
    // Frees the slots (and drops the buffers) of ended voices.
    void Reclaim();
    uint64_t RejectedCommands() const { return rejected_; }

    // ---- either thread
    // Frames rendered since the mixer was made (the output clock).
    int64_t RenderedFrames() const { return rendered_.load(std::memory_order_acquire); }
    // Nanoseconds the last Render took, and the most any Render took.
    int64_t LastRenderNanos() const { return lastNanos_.load(std::memory_order_relaxed); }
    int64_t MaxRenderNanos() const { return maxNanos_.load(std::memory_order_relaxed); }
    // When the last Render began (steady clock, nanoseconds since its epoch) and the first
    // frame it rendered: with a device this places every output frame in wall time.
    struct RenderMark {
        int64_t startNanos = 0;
        int64_t firstFrame = 0;
    };
    RenderMark LastRender() const;

    // ---- audio thread
    // Renders the next `frames` frames, interleaved with `channels` channels (1: the mono
    // sum, 2: left/right, more: left/right and silence).
    void Render(float* out, int frames, int channels);

  private:
    enum class Op : uint8_t { Start, Stop, Pause, Resume, Gains, Rate, Loops, Seek, Master };
    struct Command {
        Op op = Op::Start;
        uint32_t slot = 0;
        uint32_t generation = 0;
        int64_t frame = kNow;
        const float* samples = nullptr;
        int64_t frames = 0;
        int32_t channels = 1;
        int32_t frequency = 48000;
        float a = 0.0f, b = 0.0f;
        float rate = 1.0f;
        int32_t loops = 0;
        int64_t position = 0;
    };
    struct Event {
        int64_t frame;
        Op op;
    };
    struct VoiceData;  // audio-thread state of one slot
    struct MainSlot {
        uint32_t generation = 0;
        bool used = false;
        SharedSamples samples;
    };
    struct alignas(64) SharedStatus {
        std::atomic<uint64_t> word{0};  // generation << 8 | state
        std::atomic<int64_t> position{0};
        std::atomic<int64_t> startedAt{-1};
        std::atomic<int32_t> passes{0};
    };

    bool Post(const Command& c);
    // Fills in the address of a live voice; false for a stale or invalid id.
    bool Addressed(VoiceId id, Op op, Command& c) const;
    void Apply(const Command& c);
    void RenderVoice(VoiceData& v, int64_t begin, int64_t end, float* mix);
    void MixRun(VoiceData& v, int64_t begin, int64_t end, float* mix);
    void ApplyEvent(VoiceData& v, const Event& e, int64_t cursor);
    void Publish(uint32_t slot, const VoiceData& v);

    int outputFrequency_;
    SpscQueue<Command> queue_;
    std::vector<MainSlot> mainSlots_;
    std::unique_ptr<SharedStatus[]> status_;
    std::unique_ptr<VoiceData[]> voices_;
    std::vector<float> mix_;  // kBlockFrames stereo frames
    float masterGain_ = 1.0f;
    uint64_t rejected_ = 0;
    std::atomic<int64_t> rendered_{0};
    std::atomic<int64_t> lastNanos_{0};
    std::atomic<int64_t> maxNanos_{0};
    std::atomic<int64_t> markNanos_{0};
    std::atomic<int64_t> markFrame_{-1};  // -1 while Render writes the mark
};

}  // namespace engine
