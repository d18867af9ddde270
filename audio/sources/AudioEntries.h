#pragma once
// The rows of the audio database (see AudioDatabase.h).
#include <memory>
#include <string>

#include "audio/sources/AudioTypes.h"
#include "core/model/MusicType.h"
#include "core/model/SoundType.h"
#include "core/model/VoiceType.h"
#include "engine/audio/AudioClip.h"
#include "engine/math/Vector2.h"

namespace tilehop {

// How the engine audio source of a row is set up.
struct NativeAudioSourceData {
    bool _3DSound = false;
    float maxDistance = 15.0f;
    bool playOnAwake = false;
    bool loop = false;
    MixerChannelTypes mixerChannel = MixerChannelTypes::none;
    float volume = 1.0f;
    float pitch = 1.0f;
    float stereoPan = 0.0f;
    float spatialBlend = 0.0f;
    float reverbZoneMix = 1.0f;
    float dopplerLevel = 0.0f;
};

struct AudioEntry {
    PlayingMode playingMode = PlayingMode::Tolvan_Editor_iOS;
    // Resource key of the clip played on the engine path ("Audio/Music/Menu001"); loaded on
    // first use.
    std::string audioClipKey;
    NativeAudioSourceData audioSourceData;

    // The clip, loaded on first use; nullptr (logged once) when it is missing.
    std::shared_ptr<engine::AudioClip> Clip() const;

  private:
    mutable std::shared_ptr<engine::AudioClip> clip_;
    mutable bool clipTried_ = false;
};

struct MusicEntry : AudioEntry {
    MusicType type = MusicType::Menu001;
    AudioExtension androidMusicCutsExtension = AudioExtension::wav;
    std::string androidMusicCutsFolderName;
    std::string androidMusicCutsPrefix;
    int androidMusicCutsNumber = 0;
};

struct SoundEntry : AudioEntry {
    SoundType type = SoundType::None;
    AudioExtension audioClipExtension = AudioExtension::wav;
    std::string androidSoundName;
    bool randomPitch = false;
    engine::Vector2 minMaxPitch{0.8f, 1.2f};
    bool nativeSound() const { return playingMode == PlayingMode::Native_Android; }
};

struct VoiceEntry {
    VoiceType type = VoiceType::BallKilled;
    VoiceName name = VoiceName::BallKilled;
    AudioExtension extension = AudioExtension::wav;
    SoundType eqvivalentSoundType = SoundType::None;
    float clipSize = 1.0f;
    float minPitch = 1.0f;
    float maxPitch = 1.0f;
    float volume = 1.0f;
};

struct MixerChannel {
    MixerChannelTypes mixerChannelTypes = MixerChannelTypes::none;
    float volume = 1.0f;
};

}  // namespace tilehop
