#pragma once
// The audio cutter's editing side: cut a part of a clip (by fractions of its frames), amplify,
// join clips and remove a range of frames, and draw a clip's waveform into a texture an
// interface image can show. Every result is a new clip or texture; the input is unchanged.
// A cut whose end lies before its start gives nothing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace tilehop {

class AudioUtility {
  public:
    static std::optional<std::vector<float>> CutSamples(const engine::AudioClip& clip, float start = 0.0f,
                                                        float end = 1.0f);
    static std::shared_ptr<engine::AudioClip> Cut(const engine::AudioClip& clip, float start = 0.0f, float end = 1.0f);
    static std::shared_ptr<engine::AudioClip> AmplifiersAndCut(const engine::AudioClip& clip, float start = 0.0f,
                                                               float end = 1.0f, float multiplier = 0.25f);
    // Missing clips are skipped; the highest channel count and rate win; samples are joined as
    // they are. nullptr when nothing is left.
    static std::shared_ptr<engine::AudioClip> AppendClips(const std::vector<const engine::AudioClip*>& clips);
    // All samples; with an offset the contents move forward by offset x channels places (the
    // last places keep their values).
    static std::vector<float> GetClipData(const engine::AudioClip& clip, int offsetSamples = 0);
    static std::shared_ptr<engine::AudioClip> RemoveDataRange(const engine::AudioClip& clip, float fromRatio,
                                                              float toRatio);
    static std::shared_ptr<engine::AudioClip> RemoveDataExceptRange(const engine::AudioClip& clip, float fromRatio,
                                                                    float toRatio);

    struct IntPoint2D {
        int x = 0;
        int y = 0;
    };

    // A 1 x 1 opaque texture of the colour.
    static std::shared_ptr<engine::Texture> DrawOnePixelTexture(const engine::Color& color);
    // A width x height opaque texture (row 0 at the bottom) filled with waveBackColor, with one
    // vertical line per column in waveColor from the column's highest to its lowest sample of
    // the channel (every samplesStep-th frame of the column's frames). A column without frames
    // (a clip with fewer frames than the texture is wide) stays empty. nullptr (logged) for a
    // size below 1 or a channel the clip does not have; a step below 1 counts as 1.
    static std::shared_ptr<engine::Texture> DrawWaveForm(const engine::AudioClip& clip, int width, int height,
                                                         const engine::Color& waveColor,
                                                         const engine::Color& waveBackColor, int samplesStep = 20,
                                                         int channelIndex = 0);
    // An integer line with an error term from point0 towards point1; point1 itself is not set.
    // Pixels outside the texture are skipped. Edits RGBA pixels of a width x height image.
    static void DrawLine(std::vector<uint8_t>& rgba, int width, int height, IntPoint2D point0, IntPoint2D point1,
                         const engine::Color& color);

  private:
    static std::shared_ptr<engine::AudioClip> Make(const char* name, std::vector<float> samples, int channels,
                                                   int frequency);
};

}  // namespace tilehop
