#pragma once
#include <cstdint>

#include "core/save/GameSaveData.h"

namespace tilehop {

// Runs of one tutorial section, and whether it was finished.
struct GameSaveData::TutorialProgressSave {
    static constexpr bool kSaveRecord = true;

    int32_t tries = 0;
    bool finished = false;

    TutorialProgressSave() = default;
    TutorialProgressSave(int32_t tries_, bool finished_) : tries(tries_), finished(finished_) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("tries", s.tries);
        v("finished", s.finished);
    }
};

}  // namespace tilehop
