/*
 * Turns a source's settings and its place relative to the active listener into commands for one
 * mixer voice. Play and PlayScheduled both go through StartVoice, which replaces the current voice
 * and notes which gains, rate and looping it was given. LateUpdate then calls ApplySettings, which
 * compares fresh values with those notes and sends just the differences. A time set while no voice
 * is alive waits in startPosition_ for the next start. Record logs commands with the settings of
 * the moment.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"

namespace engine {
namespace {

// One key of the custom roll-off curve as a template record.
struct CurveKey {
    float time = 0.0f, value = 0.0f, inTangent = 0.0f, outTangent = 0.0f;
    void Reflect(FieldVisitor& v) {
        v.Field("time", time);
        v.Field("value", value);
        v.Field("inTangent", inTangent);
        v.Field("outTangent", outTangent);
    }
};

}  // namespace

void AudioSource::Reflect(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("volume", volume);
    v.Field("pitch", pitch);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("mute", mute);
    v.Field("panStereo", panStereo);
    v.Field("spatialBlend", spatialBlend);
    v.Field("reverbZoneMix", reverbZoneMix);
    v.Field("dopplerLevel", dopplerLevel);
    v.Field("minDistance", minDistance);
    v.Field("maxDistance", maxDistance);
    v.Field("rolloffMode", rolloffMode);
    std::vector<CurveKey> keys;
    for (const Keyframe& k : customRolloffCurve.Keys()) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    const size_t before = keys.size();
    v.Field("customRolloffCurve", keys);
    // A changed key count settles it and skips the loop, so i never runs past the curve's own
    // keys. An unchanged curve is not rebuilt.
    bool changed = keys.size() != before;
    for (size_t i = 0; !changed && i < keys.size(); ++i) {
        const Keyframe& k = customRolloffCurve[static_cast<int>(i)];
        changed = k.time != keys[i].time || k.value != keys[i].value || k.inTangent != keys[i].inTangent ||
                  k.outTangent != keys[i].outTangent;
    }
    if (changed) {
        std::vector<Keyframe> out;
        for (const CurveKey& k : keys) out.emplace_back(k.time, k.value, k.inTangent, k.outTangent);
        customRolloffCurve.SetKeys(out);
    }
}

// A negative pitch becomes 0, which holds the position still; there is no reverse playback.
float AudioSource::EffectiveRate() const { return std::clamp(pitch, 0.0f, 3.0f); }

AudioSource::Gains AudioSource::ComputeGains() const {
    float pan = std::clamp(panStereo, -1.0f, 1.0f);
    float attenuation = 1.0f;
    const float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    if (blend > 0.0f) {
        // With no active listener a 3D source keeps its 2D pan and is not attenuated.
        if (AudioListener* listener = AudioListener::Active()) {
            const Vector3 offset = transform()->Position() - listener->transform()->Position();
            const float d = offset.Magnitude();
            float a = 1.0f;
            switch (rolloffMode) {
                case AudioRolloffMode::Custom:
                    a = customRolloffCurve.Empty() || maxDistance <= 0.0f
                            ? 1.0f
                            : customRolloffCurve.Evaluate(std::clamp(d / maxDistance, 0.0f, 1.0f));
                    break;
                case AudioRolloffMode::Linear:
                    // With min 1 and max 5, distance 4 gives (5 - 4) / 4 = 0.25. If max does not
                    // exceed min, the division is avoided and the sound cuts off at minDistance.
                    a = maxDistance > minDistance
                            ? std::clamp((maxDistance - d) / (maxDistance - minDistance), 0.0f, 1.0f)
                            : (d <= minDistance ? 1.0f : 0.0f);
                    break;
                case AudioRolloffMode::Logarithmic:
                    // With min 1 and max 500, distance 4 gives 0.25, and beyond 500 it stays at
                    // 0.002 rather than fading to silence.
                    a = d <= minDistance || minDistance <= 0.0f ? 1.0f : minDistance / std::min(d, maxDistance);
                    break;
            }
            a = std::clamp(a, 0.0f, 1.0f);
            float pan3d = 0.0f;
            // At the listener's own position there is no direction to work out, so the 3D pan
            // stays centred.
            if (d > 1e-6f)
                pan3d = std::clamp(listener->transform()->InverseTransformDirection(offset).x / d, -1.0f, 1.0f);
            pan = pan + (pan3d - pan) * blend;
            // A factor of 0.25 at blend 0.5 becomes 1 - 0.75 * 0.5 = 0.625.
            attenuation = 1.0f + (a - 1.0f) * blend;
        }
    }
    const float g = mute ? 0.0f : std::max(volume, 0.0f) * attenuation;
    // Balance lowers the far side and leaves the near one full: pan 0.5 gives left 0.5 and right
    // 1, both times g.
    return Gains{g * std::min(1.0f, 1.0f - pan), g * std::min(1.0f, 1.0f + pan)};
}

void AudioSource::Record(const char* op, std::string args, int64_t targetFrame) const {
    if (!Audio::Calls().Enabled()) return;
    Transform* p = transform()->Parent();
    char buf[256];
    std::snprintf(buf, sizeof buf,
                  "clip=%s volume=%g pitch=%g loop=%d spatialBlend=%g maxDistance=%g rolloff=%d parent=",
                  clip ? clip->Name().c_str() : "", volume, pitch, loop ? 1 : 0, spatialBlend, maxDistance,
                  static_cast<int>(rolloffMode));
    std::string all = buf;
    all += p ? p->gameObject()->Name() : "";
    if (!args.empty()) all += " " + args;
    Audio::Calls().Record("source", gameObject()->Name(), op, std::move(all), "",
                          targetFrame == AudioVoice::kCommandTime ? Audio::CommandFrame() : targetFrame);
}

void AudioSource::StartVoice(int64_t frame, const char* op, double dspTime) {
    // AudioVoice::Start drops the old id without stopping it, so the old voice must be stopped
    // first. That stop is aimed at now even when the new start lies in the future.
    voice_.Stop();
    paused_ = false;
    if (!clip) {
        Record(op, "noclip", frame);
        return;
    }
    VoiceParams p;
    const Gains g = ComputeGains();
    p.gainLeft = g.left;
    p.gainRight = g.right;
    p.rate = EffectiveRate();
    p.loops = loop ? -1 : 0;
    p.startPosition = std::clamp<int64_t>(startPosition_, 0, clip->Frames() - 1);
    startPosition_ = 0;
    startedFrom_ = p.startPosition;
    voice_.Start(clip->Samples(), p, frame);
    sentGains_ = g;
    sentRate_ = p.rate;
    sentLoop_ = loop;
    Record(op, dspTime >= 0.0 ? "at=" + std::to_string(dspTime) : std::string(), frame);
}

void AudioSource::Play() {
    // paused_ alone is not enough: a paused voice whose output was replaced is no longer alive and
    // needs a fresh start.
    if (paused_ && voice_.Alive()) {
        UnPause();
        return;
    }
    StartVoice(AudioVoice::kCommandTime, "play", -1.0);
}

void AudioSource::PlayScheduled(double dspTime) { StartVoice(Audio::FrameOf(dspTime), "playScheduled", dspTime); }

void AudioSource::Pause() {
    Record("pause", {});
    if (!voice_.Alive()) return;
    voice_.Pause();
    paused_ = true;
}

void AudioSource::UnPause() {
    Record("unpause", {});
    if (!paused_) return;
    paused_ = false;
    voice_.Resume();
}

void AudioSource::Stop() {
    if (voice_.Id().Valid()) Record("stop", {});
    // Stop needs the id that Forget clears, so the order matters.
    voice_.Stop();
    voice_.Forget();
    paused_ = false;
    startPosition_ = 0;
}

// The flag answers at once, while the voice's own state changes only when the mixer renders the
// pause.
bool AudioSource::IsPlaying() const { return !paused_ && voice_.Alive(); }

int64_t AudioSource::TimeSamples() const {
    const VoiceStatus s = voice_.Status();
    if (s.state == VoiceState::Playing || s.state == VoiceState::Paused) return s.position;
    if (s.state == VoiceState::Scheduled) return startedFrom_;
    return startPosition_;
}

void AudioSource::SetTimeSamples(int64_t frames) {
    if (frames < 0) frames = 0;
    if (voice_.Alive()) {
        voice_.Seek(frames);
    } else {
        startPosition_ = frames;
    }
}

float AudioSource::Time() const {
    if (!clip) return 0.0f;
    return static_cast<float>(static_cast<double>(TimeSamples()) / clip->Frequency());
}

void AudioSource::SetTime(float seconds) {
    if (!clip) return;
    // Rounding matters because 0.7f lies just below 0.7: at 48000 Hz the product is about
    // 33599.9994, which must become 33600, while a plain cast would give 33599.
    SetTimeSamples(
        static_cast<int64_t>(std::llround(static_cast<double>(std::max(seconds, 0.0f)) * clip->Frequency())));
}

void AudioSource::ApplySettings() {
    if (!voice_.Id().Valid()) return;
    const Gains g = ComputeGains();
    // Compared with the last gains sent, not the last computed, so a slow drift adds up until it
    // passes the threshold.
    if (std::fabs(g.left - sentGains_.left) > 1e-5f || std::fabs(g.right - sentGains_.right) > 1e-5f) {
        voice_.SetGains(g.left, g.right);
        sentGains_ = g;
    }
    const float rate = EffectiveRate();
    if (rate != sentRate_) {
        voice_.SetRate(rate);
        sentRate_ = rate;
    }
    if (loop != sentLoop_) {
        voice_.SetLoops(loop ? -1 : 0);
        sentLoop_ = loop;
    }
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    if (voice_.Id().Valid()) Stop();
}

void AudioSource::OnDestroy() {
    // Bypasses Stop(), so nothing is logged and neither transform() nor gameObject() is used
    // during destruction.
    voice_.Stop();
    voice_.Forget();
}

void AudioSource::LateUpdate() {
    if (voice_.Id().Valid()) ApplySettings();
}

}  // namespace engine
