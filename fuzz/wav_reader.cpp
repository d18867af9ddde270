// Feeds arbitrary bytes to the WAV reader. Whatever decodes must be self-consistent and must
// mix: a short render of it at an odd rate stays finite and within [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;

    auto decoded = engine::WavReader::Decode(data, size);
    if (!decoded) return 0;
    if (decoded->channels < 1 || decoded->channels > engine::WavReader::kMaxChannels) std::abort();
    if (decoded->frequency < engine::WavReader::kMinFrequency || decoded->frequency > engine::WavReader::kMaxFrequency)
        std::abort();
    if (decoded->samples.size() != static_cast<size_t>(decoded->frames) * static_cast<size_t>(decoded->channels))
        std::abort();
    if (decoded->frames == 0) return 0;

    engine::Mixer mixer(48000, 2, 16);
    engine::VoiceParams p;
    p.rate = 1.7f;
    p.loops = 1;
    mixer.Start(std::make_shared<const engine::SampleBuffer>(std::move(*decoded)), p, 7);
    float out[2 * 300];
    mixer.Render(out, 300, 2);
    for (float v : out) {
        if (!std::isfinite(v) || v < -1.0f || v > 1.0f) std::abort();
    }
    return 0;
}
