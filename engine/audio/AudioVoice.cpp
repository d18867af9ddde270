/*
 * Forwards a sound owner's commands to the mixer, as long as the output that the voice was started
 * on is still the current one. Start stores the mixer's id with the output's serial; Current
 * checks both for later calls and gives nullptr when they no longer hold, which turns commands
 * into no-ops.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/Audio.h"

namespace engine {
namespace {
int64_t Resolve(int64_t frame) { return frame == AudioVoice::kCommandTime ? Audio::CommandFrame() : frame; }
}  // namespace

Mixer* AudioVoice::Current() const {
    if (!id_.Valid() || serial_ != Audio::OutputSerial()) return nullptr;
    return &Audio::GetMixer();
}

bool AudioVoice::Start(SharedSamples samples, const VoiceParams& params, int64_t frame) {
    const int64_t at = Resolve(frame);
    id_ = Audio::GetMixer().Start(std::move(samples), params, at);
    serial_ = Audio::OutputSerial();
    return id_.Valid();
}

void AudioVoice::Stop(int64_t frame) {
    if (Mixer* m = Current()) m->Stop(id_, Resolve(frame));
}
void AudioVoice::Pause(int64_t frame) {
    if (Mixer* m = Current()) m->Pause(id_, Resolve(frame));
}
void AudioVoice::Resume(int64_t frame) {
    if (Mixer* m = Current()) m->Resume(id_, Resolve(frame));
}
// Gains, like rate, loops and position, are sent without a frame and take effect at the next
// render, so whatever is due before now has to be rendered first.
void AudioVoice::SetGains(float left, float right) {
    if (Mixer* m = Current()) {
        Audio::CommandFrame();  // render up to now first
        m->SetGains(id_, left, right);
    }
}
void AudioVoice::SetRate(float rate) {
    if (Mixer* m = Current()) {
        Audio::CommandFrame();
        m->SetRate(id_, rate);
    }
}
void AudioVoice::SetLoops(int32_t loops) {
    if (Mixer* m = Current()) {
        Audio::CommandFrame();
        m->SetLoops(id_, loops);
    }
}
void AudioVoice::Seek(int64_t position) {
    if (Mixer* m = Current()) {
        Audio::CommandFrame();
        m->Seek(id_, position);
    }
}

VoiceStatus AudioVoice::Status() const {
    VoiceStatus s;
    if (!id_.Valid()) return s;
    Mixer* m = Current();
    // A voice started on an output that was since replaced reads as ended, so owners do not wait
    // on it.
    if (!m) {
        s.state = VoiceState::Ended;
        return s;
    }
    Audio::Output().Sync();
    return m->Status(id_);
}

bool AudioVoice::Alive() const {
    const VoiceState st = Status().state;
    return st == VoiceState::Scheduled || st == VoiceState::Playing || st == VoiceState::Paused;
}

}  // namespace engine
