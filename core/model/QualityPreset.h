#pragma once
// QualityPreset: the graphics quality presets.
// Stored in save files by name, so names and numbers never change.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class QualityPreset : int32_t {
    Low = 0,
    Medium = 1,
    High = 2,
};

inline constexpr std::array<engine::EnumName<QualityPreset>, 3> kQualityPresetNames{{
    {QualityPreset::Low, "Low"},
    {QualityPreset::Medium, "Medium"},
    {QualityPreset::High, "High"},
}};

ENGINE_ENUM_TABLE(QualityPreset, kQualityPresetNames)

}  // namespace tilehop
