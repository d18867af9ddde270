/*
 * Cuts, amplifies, joins and shortens clips, and paints waveforms into RGBA pixel buffers. The
 * editing methods work out a range in frames, multiply it by the channel count to index the
 * interleaved samples, and hand the resulting list to Make, which builds the new clip or returns
 * nullptr when no whole frame is left. The drawing methods fill a byte buffer, change it through
 * SetPixel, and move it into a new texture at the end. They read a clip's sample buffer without a
 * null check, so a clip passed in must have one.
 */
#include "audio/voice/AudioUtility.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace tilehop {

namespace {
int64_t FramesOf(const engine::AudioClip& clip) { return clip.Frames(); }

// Maps 0..1 to 0..255 with rounding, so 0.5 (127.5) becomes 128; values outside the range are
// clamped first, as the cast to a byte would otherwise wrap.
uint8_t Byte(float c) { return static_cast<uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

// Opaque: the cutter's textures have no alpha.
void Fill(std::vector<uint8_t>& rgba, const engine::Color& color) {
    const uint8_t px[4] = {Byte(color.r), Byte(color.g), Byte(color.b), 255};
    for (size_t i = 0; i + 3 < rgba.size(); i += 4)
        std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
}

// The bounds check lets DrawLine run past the edges without writing outside the buffer. Pixels are
// stored row by row, four bytes each: at width 10, the pixel (3, 2) starts at byte (2 * 10 + 3) *
// 4 = 92.
void SetPixel(std::vector<uint8_t>& rgba, int width, int height, int x, int y, const engine::Color& color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4u;
    rgba[at] = Byte(color.r);
    rgba[at + 1] = Byte(color.g);
    rgba[at + 2] = Byte(color.b);
    rgba[at + 3] = 255;
}
}  // namespace

std::shared_ptr<engine::AudioClip> AudioUtility::Make(const char* name, std::vector<float> samples, int channels,
                                                      int frequency) {
    engine::SampleBuffer b;
    b.channels = std::max(channels, 1);
    b.frequency = frequency;
    // Drops an incomplete last frame, so that frames times channels equals the number of samples:
    // 7 values in stereo become 6, or 3 frames. Fewer values than one frame leave an empty list
    // and give nullptr.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(b.channels));
    if (samples.empty()) return nullptr;
    // Must be computed before the list is moved into the buffer on the next line.
    b.frames = static_cast<int64_t>(samples.size()) / b.channels;
    b.samples = std::move(samples);
    return engine::AudioClip::FromSamples(name, std::move(b));
}

std::optional<std::vector<float>> AudioUtility::CutSamples(const engine::AudioClip& clip, float start, float end) {
    start = std::clamp(start, 0.0f, 1.0f);
    end = std::clamp(end, 0.0f, 1.0f);
    const float n = static_cast<float>(FramesOf(clip));
    const float length = end * n - start * n;
    // Equal fractions and an empty clip also end here. A positive length below one frame passes,
    // floors to 0 frames and returns an empty list, which Make then turns into nullptr.
    if (length <= 0.0f) return std::nullopt;
    const int64_t frames = static_cast<int64_t>(std::floor(length));
    const int64_t from = static_cast<int64_t>(std::floor(start * n));
    const size_t c = static_cast<size_t>(clip.Channels());
    const std::vector<float>& all = clip.Samples()->samples;
    const size_t begin = static_cast<size_t>(from) * c;
    // A float holds whole numbers exactly only up to 16777216, so a longer clip's frame count may
    // be rounded up; limiting both ends to the real size keeps the iterators inside the list.
    const size_t stop = std::min(all.size(), begin + static_cast<size_t>(frames) * c);
    return std::vector<float>(all.begin() + static_cast<std::ptrdiff_t>(std::min(begin, all.size())),
                              all.begin() + static_cast<std::ptrdiff_t>(stop));
}

std::shared_ptr<engine::AudioClip> AudioUtility::Cut(const engine::AudioClip& clip, float start, float end) {
    auto samples = CutSamples(clip, start, end);
    if (!samples) return nullptr;
    return Make("CuttedAudio", std::move(*samples), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::AmplifiersAndCut(const engine::AudioClip& clip, float start, float end,
                                                                  float multiplier) {
    auto samples = CutSamples(clip, start, end);
    if (!samples) return nullptr;
    // The samples are already a copy, so the clip keeps its own values. The clamp holds loud
    // results at full scale: 0.6 with a multiplier of 2 gives 1.0, not 1.2.
    for (float& v : *samples) v = std::clamp(v * multiplier, -1.0f, 1.0f);
    return Make("CuttedAudio", std::move(*samples), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::AppendClips(const std::vector<const engine::AudioClip*>& clips) {
    std::vector<float> all;
    int channels = 0;
    int frequency = 0;
    for (const engine::AudioClip* c : clips) {
        if (c == nullptr) continue;
        const std::vector<float>& s = c->Samples()->samples;
        all.insert(all.end(), s.begin(), s.end());
        channels = std::max(channels, c->Channels());
        frequency = std::max(frequency, c->Frequency());
    }
    // No clip with a channel was found, for example when every pointer is null. Clips that are
    // present but hold no samples pass this check, and Make returns nullptr for them.
    if (channels == 0) return nullptr;
    return Make("audio", std::move(all), channels, frequency);
}

std::vector<float> AudioUtility::GetClipData(const engine::AudioClip& clip, int offsetSamples) {
    std::vector<float> out = clip.Samples()->samples;
    const size_t shift = static_cast<size_t>(std::max(offsetSamples, 0)) * static_cast<size_t>(clip.Channels());
    // A shift as long as the data or longer leaves the copy unchanged. Copying forward within one
    // list works because the destination lies before the source: {1, 2, 3, 4} in mono with offset
    // 1 becomes {2, 3, 4, 4}.
    if (shift > 0 && shift < out.size()) {
        std::copy(out.begin() + static_cast<std::ptrdiff_t>(shift), out.end(), out.begin());
    }
    return out;
}

std::shared_ptr<engine::AudioClip> AudioUtility::RemoveDataRange(const engine::AudioClip& clip, float fromRatio,
                                                                 float toRatio) {
    const int64_t n = FramesOf(clip);
    const size_t c = static_cast<size_t>(clip.Channels());
    const int64_t from = std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * fromRatio)), 0, n);
    // The limit n - from keeps the erased range inside the clip. For 1000 frames, 0.25 to 0.5
    // removes frames 250 to 499 and leaves 750. A toRatio below fromRatio gives a count of 0, so
    // the result is a full copy.
    const int64_t count = std::clamp<int64_t>(
        static_cast<int64_t>(std::floor((toRatio - fromRatio) * static_cast<float>(n))), 0, n - from);
    std::vector<float> s = clip.Samples()->samples;
    s.erase(s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from) * c),
            s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from + count) * c));
    return Make("audio", std::move(s), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::AudioClip> AudioUtility::RemoveDataExceptRange(const engine::AudioClip& clip, float fromRatio,
                                                                       float toRatio) {
    const int64_t n = FramesOf(clip);
    const size_t c = static_cast<size_t>(clip.Channels());
    // The end comes first because it is the upper limit for the start; this way the iterator pair
    // below can never be reversed. With the ratios swapped the range is empty and Make returns
    // nullptr.
    const int64_t to = std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * toRatio)), 0, n);
    const int64_t from =
        std::clamp<int64_t>(static_cast<int64_t>(std::floor(static_cast<float>(n) * fromRatio)), 0, to);
    const std::vector<float>& s = clip.Samples()->samples;
    std::vector<float> kept(s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(from) * c),
                            s.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(to) * c));
    return Make("audio", std::move(kept), clip.Channels(), clip.Frequency());
}

std::shared_ptr<engine::Texture> AudioUtility::DrawOnePixelTexture(const engine::Color& color) {
    auto tex = std::make_shared<engine::Texture>("OnePixel", 1, 1);
    std::vector<uint8_t> rgba(4);
    Fill(rgba, color);
    tex->SetPixels32(std::move(rgba));
    return tex;
}

std::shared_ptr<engine::Texture> AudioUtility::DrawWaveForm(const engine::AudioClip& clip, int width, int height,
                                                            const engine::Color& waveColor,
                                                            const engine::Color& waveBackColor, int samplesStep,
                                                            int channelIndex) {
    if (width < 1 || height < 1) {
        engine::Log::Error("AudioUtility.DrawWaveForm: no picture of " + std::to_string(width) + "x" +
                           std::to_string(height));
        return nullptr;
    }
    const int channels = clip.Channels();
    if (channelIndex < 0 || channelIndex >= channels) {
        engine::Log::Error("AudioUtility.DrawWaveForm: clip '" + clip.Name() + "' has no channel " +
                           std::to_string(channelIndex));
        return nullptr;
    }
    const int step = std::max(samplesStep, 1);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    Fill(rgba, waveBackColor);
    const std::vector<float>& samples = clip.Samples()->samples;
    const int64_t n = static_cast<int64_t>(samples.size()) / channels;
    // Whole frames per column: 1000 frames at width 300 give 3 each, so the columns cover the
    // first 900. With fewer frames than columns this is 0, and the inner loop never runs.
    const int64_t perColumn = n / width;
    for (int x = 0; x < width; ++x) {
        const int64_t end = perColumn * (x + 1);
        float lo = 0.0f, hi = 0.0f;
        bool any = false;
        for (int64_t c = perColumn * x; c < end; c += step) {
            const float v = samples[static_cast<size_t>(c * channels + channelIndex)];
            // The first sample sets both limits instead of being compared with 0, so a column
            // whose samples all lie above zero is not stretched down to the middle.
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
        if (!any) continue;
        // Maps -1..1 to 0..height: at height 100, silence lands on row 50 and 0.5 on row 75. A
        // full-scale 1.0 gives row 100, just outside the image, which SetPixel skips.
        const auto top = static_cast<int>(std::floor(static_cast<float>(height) * 0.5f * (hi + 1.0f)));
        const auto bottom = static_cast<int>(std::floor(static_cast<float>(height) * 0.5f * (lo + 1.0f)));
        DrawLine(rgba, width, height, {x, top}, {x, bottom}, waveColor);
    }
    auto tex = std::make_shared<engine::Texture>("WaveForm", width, height);
    tex->SetPixels32(std::move(rgba));
    return tex;
}

void AudioUtility::DrawLine(std::vector<uint8_t>& rgba, int width, int height, IntPoint2D point0, IntPoint2D point1,
                            const engine::Color& color) {
    int x = point0.x, y = point0.y;
    SetPixel(rgba, width, height, x, y, color);
    const int dx = point1.x - x, dy = point1.y - y;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const int ddx = 2 * std::abs(dx), ddy = 2 * std::abs(dy);
    // Steps along the longer axis; the doubled distances let the half-step threshold stay an
    // integer. From (0, 0) to (4, 2), ddx is 8, ddy is 4 and error starts at 0, which sets (0, 0),
    // (1, 1), (2, 1) and (3, 2).
    if (ddx > ddy) {
        int error = ddy - ddx / 2;
        while (std::abs(x - point1.x) > 1) {
            if (error >= 0) {
                y += sy;
                error -= ddx;
            }
            x += sx;
            error += ddy;
            SetPixel(rgba, width, height, x, y, color);
        }
    } else {
        // Also takes diagonals and single points. For the vertical lines of DrawWaveForm ddx is 0,
        // so error stays negative throughout the loop and x never moves.
        int error = ddx - ddy / 2;
        while (std::abs(y - point1.y) > 1) {
            if (error >= 0) {
                x += sx;
                error -= ddy;
            }
            y += sy;
            error += ddx;
            SetPixel(rgba, width, height, x, y, color);
        }
    }
}

}  // namespace tilehop
