#pragma once
// Save section 1: the options.
#include <memory>

#include "core/save/GameSaveData.h"
#include "core/save/records/SettingsSave.h"

namespace tilehop {

class OptionsSaveData : public GameSaveData {
  public:
    static constexpr bool kSaveRecord = true;

    std::shared_ptr<SettingsSave> settings;

    // A new section with its settings made at once, all three volumes at 1.
    static std::shared_ptr<OptionsSaveData> CreateEmpty();

    SettingsSave& Settings();

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("settings", s.settings);
    }
};

}  // namespace tilehop
