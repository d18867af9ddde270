/*
 * Holds the one saved music choice, with a starting track as default; the templated Visit serves
 * const and mutable records alike.
 */
#pragma once
#include "core/model/MusicType.h"
#include "core/save/GameSaveData.h"

namespace tilehop {

// The track chosen for runs.
struct GameSaveData::SelectedMusicSave {
    static constexpr bool kSaveRecord = true;

    MusicType music = MusicType::Laboratory001;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("music", s.music);
    }
};

}  // namespace tilehop
