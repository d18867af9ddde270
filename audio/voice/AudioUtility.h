#pragma once
// The audio cutter's editing side: cut a part of a clip (by fractions of its frames), amplify,
// join clips and remove a range of frames. Every result is a new clip; the input is unchanged.
// A cut whose end lies before its start gives nothing.
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioClip.h"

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

  private:
    static std::shared_ptr<engine::AudioClip> Make(const char* name, std::vector<float> samples, int channels,
                                                   int frequency);
};

}  // namespace tilehop
