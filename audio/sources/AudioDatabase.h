#pragma once
// The table of every music track, sound and recordable voice, keyed by MusicType, SoundType and
// VoiceType, and the one template audio source every audio source is copied from.
//
// The rows come from a JSON resource (field "rows", e.g. "Databases/Audio Rows"), checked as
// it loads: unknown names, a row whose file or folder name holds a path separator (dropped),
// a cut-ring music row whose source does not loop (it would never hand a cut to the pool),
// and a voice row that is not wav are logged.
//
// ConfiguredTemplate(row) sets the shared template up for that row and returns it; the caller
// copies it at once, before another row is read.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "audio/sources/AudioEntries.h"
#include "core/gui/IGuiSoundDistance.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace tilehop {

class AudioDatabase : public engine::Component, public IGuiSoundDistance {
    ENGINE_COMPONENT(AudioDatabase)
  public:
    static constexpr const char* musicDirectory = "Music";
    static constexpr const char* soundDirectory = "Sound";

    std::string rows;  // resource path of the rows
    float soundDistanceScale = 0.0f;
    engine::AnimationCurve fallOffCurve;
    std::vector<MusicEntry> musicEntrties;
    std::vector<SoundEntry> soundEntrties;
    std::vector<VoiceEntry> voiceEntrties;
    std::vector<MixerChannel> Mixer;

    static AudioDatabase* Instance();
    // Set by a panel that carries its own audio camera as it opens.
    void SetSoundDistanceScale(float scale) override { soundDistanceScale = scale; }

    void Reflect(engine::FieldVisitor& v) override;

    // Replaces the rows with those of the document. False (logged) when it is not an object;
    // bad rows are logged and skipped, the others kept.
    bool LoadRows(const nlohmann::ordered_json& doc);

    const MusicEntry* GetAudioData(MusicType type) const;
    // A missing row is logged (sounds as a warning, voices as an error).
    const SoundEntry* GetAudioData(SoundType type) const;
    const VoiceEntry* GetAudioData(VoiceType type) const;
    float GetMixerChanelVolume(MixerChannelTypes channel) const;

    // The shared template, configured for the row.
    engine::AudioSource* ConfiguredTemplate(const AudioEntry& entry);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Handle<engine::AudioSource> audioSourcePrefab;
    static engine::Handle<AudioDatabase> instance;
};

}  // namespace tilehop
