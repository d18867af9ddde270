#pragma once

namespace tilehop {

// Whether the world map's extra unlock condition of a level has been met.
struct LevelUnlock {
    static constexpr bool kSaveRecord = true;

    bool isUnlockedExtraConditionMet = false;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("isUnlockedExtraConditionMet", s.isUnlockedExtraConditionMet);
    }
};

}  // namespace tilehop
