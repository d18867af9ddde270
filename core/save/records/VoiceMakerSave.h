#pragma once
#include <optional>
#include <vector>

#include "core/model/VoiceType.h"
#include "core/save/GameSaveData.h"

namespace tilehop {

// The voices that have a recording. The list is absent (null) only when a file says so;
// MainMenuSaveData::VoiceMakerSettingsSave() gives such a record an empty list.
struct GameSaveData::VoiceMakerSave {
    static constexpr bool kSaveRecord = true;

    std::optional<std::vector<VoiceType>> existsVoiceType = std::vector<VoiceType>{};

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("existsVoiceType", s.existsVoiceType);
    }
};

}  // namespace tilehop
