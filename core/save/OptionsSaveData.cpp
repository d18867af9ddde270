/*
 * Makes the options section and its settings record; only CreateEmpty sets the volumes, so a
 * record that Settings adds later keeps the defaults of SettingsSave.
 */
#include "core/save/OptionsSaveData.h"

namespace tilehop {

std::shared_ptr<OptionsSaveData> OptionsSaveData::CreateEmpty() {
    auto section = std::make_shared<OptionsSaveData>();
    SettingsSave& settings = section->Settings();
    settings.masterVolume = 1.0f;
    settings.musicVolume = 1.0f;
    settings.soundVolume = 1.0f;
    return section;
}

GameSaveData::SettingsSave& OptionsSaveData::Settings() {
    if (!settings) settings = std::make_shared<SettingsSave>();
    return *settings;
}

}  // namespace tilehop
