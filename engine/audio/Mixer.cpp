/*
 * Mixes a fixed pool of voices into stereo, split between the main thread and the audio thread.
 * Main-thread calls put commands on a queue; Render pops them, lets Apply change the voices, mixes
 * block by block through RenderVoice and MixRun, and ends by publishing voice status in atomics,
 * which Status reads back. A voice is named by slot and generation, so an old id cannot reach a
 * later sound in the same slot. The main side holds the sample buffers while the audio side has
 * raw pointers, and Reclaim lets go of a buffer only after the voice has reported its end.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

const char* ToString(VoiceState state) {
    switch (state) {
        case VoiceState::None: return "None";
        case VoiceState::Scheduled: return "Scheduled";
        case VoiceState::Playing: return "Playing";
        case VoiceState::Paused: return "Paused";
        case VoiceState::Ended: return "Ended";
    }
    return "?";
}

namespace {
constexpr int kMaxEvents = 8;
// Rates outside 0-16 (or NaN) would stall or run away: they are held to that range.
double SafeRate(float rate) { return rate >= 0.0f ? std::min(static_cast<double>(rate), 16.0) : 0.0; }
// A non-finite gain becomes silence. Let into a ramp, a NaN would stay there, since each step
// builds on the gain before it.
float SafeGain(float gain) { return std::isfinite(gain) ? gain : 0.0f; }
}  // namespace

// The audio side's state of one voice. Main-thread code does not read it; it sees the copy made by
// Publish.
struct Mixer::VoiceData {
    uint32_t generation = 0;
    bool ended = true;
    bool started = false;
    bool paused = false;
    bool dirty = false;  // status changed since the last publish
    const float* samples = nullptr;
    int64_t frames = 0;
    int32_t channels = 1;
    int32_t frequency = 48000;
    double position = 0.0;
    // Clip frames per output frame: a 24000 Hz clip at rate 1 on a 48000 Hz output steps by 0.5.
    double step = 1.0;
    float gainLeft = 1.0f, gainRight = 1.0f;
    float targetLeft = 1.0f, targetRight = 1.0f;
    // Output frames that remain of the gain ramp; it has nothing to do with the left channel.
    int rampLeft = 0;
    // Repeats still to come: 0 plays once, a negative value repeats without end.
    int32_t loops = 0;
    int32_t passes = 0;
    int64_t startedAt = -1;
    Event events[kMaxEvents];
    int eventCount = 0;

    VoiceState State() const {
        // Ended wins over the other flags, and a voice paused before its start still reads as
        // Scheduled.
        if (ended) return VoiceState::Ended;
        if (!started) return VoiceState::Scheduled;
        return paused ? VoiceState::Paused : VoiceState::Playing;
    }
    // Wraps the position into the clip, counting passes; false (and ended) when a clip that
    // does not loop has run out.
    bool Wrap() {
        const double length = static_cast<double>(frames);
        if (position < length) return true;
        // Whole passes at once: a start that is very late never loops sample by sample.
        const double over = std::floor(position / length);
        if (loops >= 0 && over > static_cast<double>(loops)) {
            ended = true;
            dirty = true;
            return false;
        }
        // With 1000 frames, position 2500 and loops 3, two passes are over: loops drops to 1 and
        // position to 500. With loops 1 the voice has already ended above. A negative count stays
        // as it is.
        if (loops > 0) loops -= static_cast<int32_t>(over);
        passes += static_cast<int32_t>(std::min(over, 1e9));
        position -= over * length;
        if (position >= length || position < 0.0) position = 0.0;  // rounding at the edge
        return true;
    }
};

Mixer::Mixer(int outputFrequency, int voiceCount, size_t queueCapacity)
    : outputFrequency_(outputFrequency > 0 ? outputFrequency : 48000),
      queue_(queueCapacity),
      mainSlots_(static_cast<size_t>(std::max(voiceCount, 1))),
      status_(std::make_unique<SharedStatus[]>(mainSlots_.size())),
      voices_(std::make_unique<VoiceData[]>(mainSlots_.size())),
      mix_(2 * kBlockFrames, 0.0f) {}

Mixer::~Mixer() = default;

// ---- main thread

bool Mixer::Post(const Command& c) {
    if (queue_.Push(c)) return true;
    ++rejected_;
    Log::Error("Audio: the mixer's command queue is full; a command was dropped");
    return false;
}

VoiceId Mixer::Start(SharedSamples samples, const VoiceParams& params, int64_t frame) {
    // MixRun reads samples without bounds checks, so a buffer shorter than frames * channels is
    // refused here.
    if (!samples || samples->frames <= 0 || samples->channels <= 0 ||
        samples->samples.size() < static_cast<size_t>(samples->frames) * static_cast<size_t>(samples->channels)) {
        Log::Error("Audio: cannot start a voice without samples");
        return {};
    }
    size_t slot = mainSlots_.size();
    for (size_t i = 0; i < mainSlots_.size() && slot == mainSlots_.size(); ++i) {
        if (!mainSlots_[i].used) slot = i;
    }
    if (slot == mainSlots_.size()) {
        Reclaim();
        for (size_t i = 0; i < mainSlots_.size() && slot == mainSlots_.size(); ++i) {
            if (!mainSlots_[i].used) slot = i;
        }
    }
    if (slot == mainSlots_.size()) {
        Log::Error("Audio: every mixer voice is busy; a sound was not started");
        return {};
    }
    MainSlot& s = mainSlots_[slot];
    Command c;
    c.op = Op::Start;
    c.slot = static_cast<uint32_t>(slot);
    c.generation = s.generation + 1;
    c.frame = frame;
    // A raw pointer goes to the audio thread. The shared buffer stays alive through the parameter,
    // then through the slot it is moved into below.
    c.samples = samples->samples.data();
    c.frames = samples->frames;
    c.channels = samples->channels;
    c.frequency = samples->frequency;
    c.a = params.gainLeft;
    c.b = params.gainRight;
    c.rate = params.rate;
    c.loops = params.loops;
    c.position = params.startPosition;
    // The slot is claimed after the push succeeds; a full queue leaves it free with its generation
    // unchanged.
    if (!Post(c)) return {};
    s.generation = c.generation;
    s.used = true;
    s.samples = std::move(samples);
    return VoiceId{c.slot, c.generation};
}

bool Mixer::Addressed(VoiceId id, Op op, Command& c) const {
    if (!id.Valid() || id.slot >= mainSlots_.size() || mainSlots_[id.slot].generation != id.generation) return false;
    c.op = op;
    c.slot = id.slot;
    c.generation = id.generation;
    return true;
}

void Mixer::Stop(VoiceId id, int64_t frame) {
    Command c;
    c.frame = frame;
    if (Addressed(id, Op::Stop, c)) Post(c);
}

void Mixer::Pause(VoiceId id, int64_t frame) {
    Command c;
    c.frame = frame;
    if (Addressed(id, Op::Pause, c)) Post(c);
}

void Mixer::Resume(VoiceId id, int64_t frame) {
    Command c;
    c.frame = frame;
    if (Addressed(id, Op::Resume, c)) Post(c);
}

void Mixer::SetGains(VoiceId id, float left, float right) {
    Command c;
    c.a = left;
    c.b = right;
    if (Addressed(id, Op::Gains, c)) Post(c);
}

void Mixer::SetRate(VoiceId id, float rate) {
    Command c;
    c.a = rate;
    if (Addressed(id, Op::Rate, c)) Post(c);
}

void Mixer::SetLoops(VoiceId id, int32_t loops) {
    Command c;
    c.loops = loops;
    if (Addressed(id, Op::Loops, c)) Post(c);
}

void Mixer::Seek(VoiceId id, int64_t position) {
    Command c;
    c.position = position;
    if (Addressed(id, Op::Seek, c)) Post(c);
}

void Mixer::SetMasterGain(float gain) {
    Command c;
    c.op = Op::Master;
    c.a = gain;
    Post(c);
}

VoiceStatus Mixer::Status(VoiceId id) const {
    VoiceStatus out;
    if (!id.Valid() || id.slot >= mainSlots_.size()) return out;
    if (mainSlots_[id.slot].generation != id.generation) {
        out.state = VoiceState::Ended;  // the slot went on to a later start
        return out;
    }
    const SharedStatus& s = status_[id.slot];
    for (int attempt = 0; attempt < 4; ++attempt) {
        // The word is read before and after the other fields, and a state or generation that
        // changed in between causes another try.
        const uint64_t word = s.word.load(std::memory_order_acquire);
        out.position = s.position.load(std::memory_order_acquire);
        out.startedAtFrame = s.startedAt.load(std::memory_order_acquire);
        out.passes = s.passes.load(std::memory_order_acquire);
        if (s.word.load(std::memory_order_acquire) != word) continue;
        const auto generation = static_cast<uint32_t>(word >> 8);
        if (generation != id.generation) {
            // The audio thread has not taken the start yet.
            out = VoiceStatus{};
            out.state = VoiceState::Scheduled;
            return out;
        }
        out.state = static_cast<VoiceState>(word & 0xFF);
        return out;
    }
    out.state = static_cast<VoiceState>(s.word.load(std::memory_order_acquire) & 0xFF);
    return out;
}

int Mixer::BusyVoices() const {
    int n = 0;
    for (size_t i = 0; i < mainSlots_.size(); ++i) {
        if (!mainSlots_[i].used) continue;
        if (Status(VoiceId{static_cast<uint32_t>(i), mainSlots_[i].generation}).state != VoiceState::Ended) ++n;
    }
    return n;
}

void Mixer::Reclaim() {
    for (size_t i = 0; i < mainSlots_.size(); ++i) {
        MainSlot& s = mainSlots_[i];
        if (!s.used) continue;
        // A start still in the queue reads as Scheduled, so its buffer is kept. Once Ended is
        // published, the voice is not mixed again before a new Start, and the samples can go.
        if (Status(VoiceId{static_cast<uint32_t>(i), s.generation}).state == VoiceState::Ended) {
            s.used = false;
            s.samples.reset();
        }
    }
}

Mixer::RenderMark Mixer::LastRender() const {
    RenderMark m;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int64_t frame = markFrame_.load(std::memory_order_acquire);
        m.startNanos = markNanos_.load(std::memory_order_acquire);
        // Render sets the frame to -1 while it changes the pair; an equal, non-negative frame on
        // both reads means no such change was seen.
        if (frame >= 0 && markFrame_.load(std::memory_order_acquire) == frame) {
            m.firstFrame = frame;
            return m;
        }
    }
    m.firstFrame = 0;
    return m;
}

// ---- audio thread

void Mixer::Apply(const Command& c) {
    if (c.op == Op::Master) {
        masterGain_ = SafeGain(c.a);
        return;
    }
    if (c.slot >= mainSlots_.size()) return;
    VoiceData& v = voices_[c.slot];
    if (c.op == Op::Start) {
        v = VoiceData{};
        v.generation = c.generation;
        v.ended = false;
        v.dirty = true;
        v.samples = c.samples;
        v.frames = c.frames;
        v.channels = c.channels;
        v.frequency = c.frequency;
        v.position = static_cast<double>(std::clamp<int64_t>(c.position, 0, c.frames - 1));
        v.step = SafeRate(c.rate) * static_cast<double>(v.frequency) / static_cast<double>(outputFrequency_);
        // Target and current gain start equal, so a new voice does not ramp from the default of 1.
        v.gainLeft = v.targetLeft = SafeGain(c.a);
        v.gainRight = v.targetRight = SafeGain(c.b);
        v.loops = c.loops;
        // The start waits in the event list like a pause or stop, so it takes effect on its own
        // frame.
        v.events[0] = Event{c.frame, Op::Start};
        v.eventCount = 1;
        return;
    }
    // Commands for an earlier sound in this slot, or for one that has ended, are dropped.
    if (v.generation != c.generation || v.ended) return;
    switch (c.op) {
        case Op::Stop:
        case Op::Pause:
        case Op::Resume: {
            if (v.eventCount == kMaxEvents) {
                // Too many pending transitions: the oldest takes effect now.
                ApplyEvent(v, v.events[0], rendered_.load(std::memory_order_relaxed));
                std::memmove(v.events, v.events + 1, sizeof(Event) * static_cast<size_t>(kMaxEvents - 1));
                --v.eventCount;
                if (v.ended) return;
            }
            // With events at 100 and 300, one for 200 goes between them. Equal frames keep the
            // order of the calls, so a pause followed by a resume ends up playing.
            int at = v.eventCount;
            while (at > 0 && v.events[at - 1].frame > c.frame) --at;  // stable by frame
            std::memmove(v.events + at + 1, v.events + at, sizeof(Event) * static_cast<size_t>(v.eventCount - at));
            v.events[at] = Event{c.frame, c.op};
            ++v.eventCount;
            break;
        }
        case Op::Gains:
            v.targetLeft = SafeGain(c.a);
            v.targetRight = SafeGain(c.b);
            // A voice that has not begun takes the gains at once; a started one glides to them,
            // because a jump would click.
            if (!v.started) {
                v.gainLeft = v.targetLeft;
                v.gainRight = v.targetRight;
                v.rampLeft = 0;
            } else {
                v.rampLeft = kGainRampFrames;
            }
            break;
        case Op::Rate:
            v.step = SafeRate(c.a) * static_cast<double>(v.frequency) / static_cast<double>(outputFrequency_);
            break;
        case Op::Loops: v.loops = c.loops; break;
        case Op::Seek:
            v.position = static_cast<double>(std::clamp<int64_t>(c.position, 0, v.frames - 1));
            v.dirty = true;
            break;
        default: break;
    }
}

void Mixer::ApplyEvent(VoiceData& v, const Event& e, int64_t cursor) {
    v.dirty = true;
    switch (e.op) {
        case Op::Start:
            v.started = true;
            // Due at frame 1000 and applied at 1024 with step 0.5, the clip begins 12 frames
            // further in. A kNow start has no intended frame and skips nothing.
            if (e.frame != kNow && e.frame < cursor) {
                // Late: skip what should already have sounded, to stay on the intended frame.
                v.position += static_cast<double>(cursor - e.frame) * v.step;
                v.Wrap();
            }
            break;
        case Op::Pause: v.paused = true; break;
        case Op::Resume: v.paused = false; break;
        case Op::Stop: v.ended = true; break;
        default: break;
    }
}

void Mixer::MixRun(VoiceData& v, int64_t begin, int64_t end, float* mix) {
    const int64_t n = end - begin;
    const float* s = v.samples;
    const int64_t frames = v.frames;
    const int ch = v.channels;
    // A mono clip feeds both sides from its one channel; channels after the second are not read.
    const int right = ch > 1 ? 1 : 0;
    for (int64_t k = 0; k < n; ++k) {
        if (v.position >= static_cast<double>(frames) && !v.Wrap()) return;
        if (v.startedAt < 0) v.startedAt = begin + k;
        const auto i0 = static_cast<int64_t>(v.position);
        const auto frac = static_cast<float>(v.position - static_cast<double>(i0));
        const float* a = s + i0 * ch;
        // On the clip's last frame the neighbour is the first frame if another pass follows, or
        // else the frame itself, so nothing past the buffer is read.
        const float* b = i0 + 1 < frames ? a + ch : (v.loops != 0 ? s : a);
        const float l = a[0] + (b[0] - a[0]) * frac;
        const float r = a[right] + (b[right] - a[right]) * frac;
        if (v.rampLeft > 0) {
            // Dividing by the frames left gives even steps that land on the target: from 0 to 1
            // over 4 frames, 0.25, 0.5, 0.75, 1.
            v.gainLeft += (v.targetLeft - v.gainLeft) / static_cast<float>(v.rampLeft);
            v.gainRight += (v.targetRight - v.gainRight) / static_cast<float>(v.rampLeft);
            --v.rampLeft;
        }
        mix[2 * k] += l * v.gainLeft;
        mix[2 * k + 1] += r * v.gainRight;
        v.position += v.step;
    }
    // A clip that has just run out ends here, not one frame later.
    if (v.position >= static_cast<double>(frames)) v.Wrap();
}

// Cuts the block at each event so that changes fall on exact frames: for frames 1000 to 1100 with
// a pause due at 1040, it mixes 40 frames, applies the pause and leaves the other 60 untouched.
void Mixer::RenderVoice(VoiceData& v, int64_t begin, int64_t end, float* mix) {
    int64_t cursor = begin;
    while (!v.ended) {
        while (v.eventCount > 0 && (v.events[0].frame == kNow || v.events[0].frame <= cursor)) {
            const Event e = v.events[0];
            std::memmove(v.events, v.events + 1, sizeof(Event) * static_cast<size_t>(v.eventCount - 1));
            --v.eventCount;
            ApplyEvent(v, e, cursor);
            if (v.ended) return;
        }
        int64_t segmentEnd = end;
        // Events due by now are gone, so the next one lies after cursor and each round moves
        // forward.
        if (v.eventCount > 0 && v.events[0].frame < segmentEnd) segmentEnd = v.events[0].frame;
        if (v.started && !v.paused) MixRun(v, cursor, segmentEnd, mix + 2 * (cursor - begin));
        cursor = segmentEnd;
        if (cursor >= end) return;
    }
}

void Mixer::Publish(uint32_t slot, const VoiceData& v) {
    SharedStatus& s = status_[slot];
    s.position.store(static_cast<int64_t>(v.position), std::memory_order_release);
    s.startedAt.store(v.startedAt, std::memory_order_release);
    s.passes.store(v.passes, std::memory_order_release);
    // Stored last with release order: a reader that sees this word also sees the fields written
    // above. The state sits in the low 8 bits, the generation above it.
    s.word.store((static_cast<uint64_t>(v.generation) << 8) | static_cast<uint64_t>(v.State()),
                 std::memory_order_release);
}

void Mixer::Render(float* out, int frames, int channels) {
    const auto t0 = std::chrono::steady_clock::now();
    // Gain, rate, loop and seek commands act from the first frame of this buffer, while start,
    // stop, pause and resume wait for their frame.
    Command c;
    while (queue_.Pop(c)) Apply(c);

    const int64_t base = rendered_.load(std::memory_order_relaxed);
    const size_t voiceCount = mainSlots_.size();
    int done = 0;
    while (done < frames) {
        const int n = std::min(kBlockFrames, frames - done);
        std::fill(mix_.begin(), mix_.begin() + 2 * n, 0.0f);
        const int64_t begin = base + done;
        for (size_t i = 0; i < voiceCount; ++i) {
            VoiceData& v = voices_[i];
            if (!v.ended) RenderVoice(v, begin, begin + n, mix_.data());
        }
        float* o = out + static_cast<size_t>(done) * static_cast<size_t>(channels);
        const float g = masterGain_;
        for (int k = 0; k < n; ++k) {
            // std::clamp passes NaN through, as both its comparisons are false, hence the tests
            // below.
            float l = std::clamp(mix_[2 * k] * g, -1.0f, 1.0f);
            float r = std::clamp(mix_[2 * k + 1] * g, -1.0f, 1.0f);
            if (l != l) l = 0.0f;  // NaN never reaches the device
            if (r != r) r = 0.0f;
            if (channels == 1) {
                o[k] = 0.5f * (l + r);
            } else {
                float* f = o + static_cast<ptrdiff_t>(k) * channels;
                f[0] = l;
                f[1] = r;
                for (int extra = 2; extra < channels; ++extra) f[extra] = 0.0f;
            }
        }
        done += n;
    }
    for (size_t i = 0; i < voiceCount; ++i) {
        VoiceData& v = voices_[i];
        if (v.generation == 0) continue;
        // An ended voice is published once more through dirty, so that the main thread learns of
        // its end; after that it is skipped.
        if (!v.ended || v.dirty) {
            Publish(static_cast<uint32_t>(i), v);
            v.dirty = false;
        }
    }
    // The frame goes invalid before the time changes, so LastRender does not pair a new time with
    // an old frame.
    markFrame_.store(-1, std::memory_order_release);
    markNanos_.store(std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count(),
                     std::memory_order_release);
    markFrame_.store(base, std::memory_order_release);
    rendered_.store(base + frames, std::memory_order_release);
    const auto nanos =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
    lastNanos_.store(nanos, std::memory_order_relaxed);
    if (nanos > maxNanos_.load(std::memory_order_relaxed)) maxNanos_.store(nanos, std::memory_order_relaxed);
}

}  // namespace engine
