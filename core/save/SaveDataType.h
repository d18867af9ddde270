#pragma once
// The five save sections. A value's name is also the name of the section's file.
#include <array>
#include <cstdint>

#include "engine/template/EnumNames.h"

namespace tilehop {

enum class SaveDataType : int32_t {
    MainMenuSaveData = 0,
    OptionsSaveData = 1,
    InGameSaveData = 2,
    WorldMapSaveData = 3,
    SignIn = 4,
};

inline constexpr std::array<engine::EnumName<SaveDataType>, 5> kSaveDataTypeNames{{
    {SaveDataType::MainMenuSaveData, "MainMenuSaveData"},
    {SaveDataType::OptionsSaveData, "OptionsSaveData"},
    {SaveDataType::InGameSaveData, "InGameSaveData"},
    {SaveDataType::WorldMapSaveData, "WorldMapSaveData"},
    {SaveDataType::SignIn, "SignIn"},
}};

ENGINE_ENUM_TABLE(SaveDataType, kSaveDataTypeNames)

// The five types in enum order.
inline constexpr std::array<SaveDataType, 5> kAllSaveDataTypes{
    SaveDataType::MainMenuSaveData, SaveDataType::OptionsSaveData, SaveDataType::InGameSaveData,
    SaveDataType::WorldMapSaveData, SaveDataType::SignIn};

}  // namespace tilehop
