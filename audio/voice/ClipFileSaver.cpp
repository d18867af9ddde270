/*
 * Prepares a recording for saving and stores it. Save completes the file name, lets Normalize trim
 * and scale a copy of the clip, refuses a result that is too short, and passes the encoded bytes
 * to Pcm16WavFile. The trimming works on a plain list of values, and MakeClip turns such a list
 * back into a clip with at least one whole frame.
 */
#include "audio/voice/ClipFileSaver.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "audio/voice/Pcm16WavFile.h"
#include "core/util/Logger.h"

namespace tilehop {

namespace {

std::vector<float> SamplesOf(const engine::AudioClip& clip) {
    return clip.Samples() ? clip.Samples()->samples : std::vector<float>{};
}

std::shared_ptr<engine::AudioClip> MakeClip(const char* name, std::vector<float> values, int channels, int hz,
                                            bool stream) {
    engine::SampleBuffer b;
    b.channels = std::max(channels, 1);
    b.frequency = hz;
    // Padding comes before the cut to whole frames; in the other order one stereo value would be
    // cut away and then replaced by silence. An empty list becomes one silent frame.
    if (values.size() < static_cast<size_t>(b.channels)) values.resize(static_cast<size_t>(b.channels), 0.0f);
    values.resize(values.size() - values.size() % static_cast<size_t>(b.channels));
    b.frames = static_cast<int64_t>(values.size()) / b.channels;
    b.samples = std::move(values);
    return engine::AudioClip::FromSamples(name, std::move(b), stream);
}

}  // namespace

std::shared_ptr<engine::AudioClip> ClipFileSaver::TrimSilence(std::vector<float>& samples, float min, int channels,
                                                              int hz, bool /*_3D*/, bool stream) {
    size_t i = samples.size();
    for (size_t k = 0; k < samples.size(); ++k) {
        if (std::fabs(samples[k]) > min) {
            i = k;
            break;
        }
    }
    // Stops one short of the first loud value. With min 0.1, {0, 0, 0.5, 0.2, 0} has i = 2 and
    // becomes {0, 0.5, 0.2, 0}; the scan below then finds j = 2 and leaves {0, 0.5}.
    if (i > 0) samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(i - 1));
    size_t j = 0;
    // Index 0 is never tested, so j stays 0 when no later value is loud. The list is then emptied,
    // and MakeClip supplies the silent frame.
    for (size_t k = samples.size(); k-- > 1;) {
        if (std::fabs(samples[k]) > min) {
            j = k;
            break;
        }
    }
    samples.erase(samples.begin() + static_cast<std::ptrdiff_t>(j), samples.end());
    return MakeClip("TempClip", samples, channels, hz, stream);
}

std::shared_ptr<engine::AudioClip> ClipFileSaver::TrimSilence(const engine::AudioClip& clip, float min) {
    std::vector<float> values = SamplesOf(clip);
    return TrimSilence(values, min, clip.Channels(), clip.Frequency(), false, false);
}

std::shared_ptr<engine::AudioClip> ClipFileSaver::Normalize(const engine::AudioClip& clip, int silencePercentage) {
    // The peak is taken from the whole clip before trimming. The silence limit applies to the
    // unscaled samples: a percentage of 5 means 0.05 of full scale, not of the peak.
    float peak = 0.0f;
    for (float v : SamplesOf(clip)) peak = std::max(peak, std::fabs(v));
    std::shared_ptr<engine::AudioClip> t = TrimSilence(clip, static_cast<float>(silencePercentage) * 0.01f);
    std::vector<float> values = SamplesOf(*t);
    // An all-zero clip skips the scaling, which would divide by zero. A peak of 0.5 doubles every
    // value.
    if (peak > 0.0f) {
        for (float& v : values) v = std::clamp(v * (1.0f / peak), -1.0f, 1.0f);
    }
    return MakeClip("TempClip", std::move(values), t->Channels(), t->Frequency(), false);
}

std::vector<uint8_t> ClipFileSaver::Encode(const engine::AudioClip& clip) {
    return Pcm16WavFile::Encode(SamplesOf(clip), clip.Channels(), clip.Frequency());
}

bool ClipFileSaver::Save(std::string filename, const engine::AudioClip* clip, const std::string& filepath,
                         int silencePercentage) {
    // Only this copy is lowercased, so a name such as Take.WAV is kept as given. The length is
    // checked first because size() - 4 would wrap around for shorter names.
    std::string lower = filename;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.size() < 4 || lower.compare(lower.size() - 4, 4, ".wav") != 0) filename += ".wav";
    // Joined without a separator, so a folder in filepath must end with its own slash.
    const std::string path = filepath + filename;
    Logger::Log(path);
    if (clip == nullptr) {
        Logger::LogError("ClipFileSaver: no recording to save as " + path);
        return false;
    }
    std::shared_ptr<engine::AudioClip> c = Normalize(*clip, silencePercentage);
    if (c->Frames() < kMinSavedFrames) {
        Logger::LogError("ClipFileSaver: the recording is silent after trimming; " + path + " is not saved");
        return false;
    }
    return Pcm16WavFile::Write(path, Encode(*c));
}

}  // namespace tilehop
