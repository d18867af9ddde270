#pragma once
// VoiceType: the recordable voices; a name containing "Jump" is a jump voice.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class VoiceType : int32_t {
    BallKilled = 1,
    BallBorn = 2,
    Jump001 = 40,
    Jump002 = 41,
    Jump003 = 42,
    Jump004 = 43,
};

inline constexpr std::array<engine::EnumName<VoiceType>, 6> kVoiceTypeNames{{
    {VoiceType::BallKilled, "BallKilled"},
    {VoiceType::BallBorn, "BallBorn"},
    {VoiceType::Jump001, "Jump001"},
    {VoiceType::Jump002, "Jump002"},
    {VoiceType::Jump003, "Jump003"},
    {VoiceType::Jump004, "Jump004"},
}};

ENGINE_ENUM_TABLE(VoiceType, kVoiceTypeNames)

}  // namespace tilehop
