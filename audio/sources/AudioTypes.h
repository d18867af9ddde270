#pragma once
// The audio enumerations of the audio database: file extensions, how a row plays, the mixer
// channels a row's volume is scaled by, and the voice maker's categories.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

// File extensions; the value name is written into file names.
enum class AudioExtension : int32_t { wav = 0, ogg = 1, mp3 = 2 };
inline constexpr std::array<engine::EnumName<AudioExtension>, 3> kAudioExtensionNames{{
    {AudioExtension::wav, "wav"},
    {AudioExtension::ogg, "ogg"},
    {AudioExtension::mp3, "mp3"},
}};
ENGINE_ENUM_TABLE(AudioExtension, kAudioExtensionNames)

// Tolvan_Editor_iOS: an engine audio source plays the row's clip; Native_Android: the files
// play on the sound pools.
enum class PlayingMode : int32_t { Tolvan_Editor_iOS = 0, Native_Android = 1 };
inline constexpr std::array<engine::EnumName<PlayingMode>, 2> kPlayingModeNames{{
    {PlayingMode::Tolvan_Editor_iOS, "Tolvan_Editor_iOS"},
    {PlayingMode::Native_Android, "Native_Android"},
}};
ENGINE_ENUM_TABLE(PlayingMode, kPlayingModeNames)

enum class MixerChannelTypes : int32_t { none = 0, Music = 1, Character = 2, Menu = 3, Environment = 4 };
inline constexpr std::array<engine::EnumName<MixerChannelTypes>, 5> kMixerChannelTypesNames{{
    {MixerChannelTypes::none, "none"},
    {MixerChannelTypes::Music, "Music"},
    {MixerChannelTypes::Character, "Character"},
    {MixerChannelTypes::Menu, "Menu"},
    {MixerChannelTypes::Environment, "Environment"},
}};
ENGINE_ENUM_TABLE(MixerChannelTypes, kMixerChannelTypesNames)

// The voice maker's categories.
enum class VoiceName : int32_t { BallKilled = 0, BallBorn = 1, BallLaneChange = 2, BallJump = 101 };
inline constexpr std::array<engine::EnumName<VoiceName>, 4> kVoiceNameNames{{
    {VoiceName::BallKilled, "BallKilled"},
    {VoiceName::BallBorn, "BallBorn"},
    {VoiceName::BallLaneChange, "BallLaneChange"},
    {VoiceName::BallJump, "BallJump"},
}};
ENGINE_ENUM_TABLE(VoiceName, kVoiceNameNames)

}  // namespace tilehop
