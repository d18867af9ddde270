#pragma once
#include <string>

#include "core/model/QualityPreset.h"
#include "core/save/GameSaveData.h"

namespace tilehop {

// The options: volumes 0 to 1, the chosen language code ("" = none), the tap indicator
// switch and the quality preset.
struct GameSaveData::SettingsSave {
    static constexpr bool kSaveRecord = true;

    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float soundVolume = 1.0f;
    std::string language;
    bool tapIndicator = true;
    QualityPreset qualityPreset = QualityPreset::High;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("masterVolume", s.masterVolume);
        v("musicVolume", s.musicVolume);
        v("soundVolume", s.soundVolume);
        v("language", s.language);
        v("tapIndicator", s.tapIndicator);
        v("qualityPreset", s.qualityPreset);
    }
};

}  // namespace tilehop
