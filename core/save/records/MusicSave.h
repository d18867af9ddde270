#pragma once
#include "core/model/MusicType.h"
#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"

namespace tilehop {

// One owned track. Made with its track; read from a file without one it holds 0.
struct GameSaveData::MusicSave {
    static constexpr bool kSaveRecord = true;

    MusicType type{};

    MusicSave() = default;
    explicit MusicSave(MusicType type_) : type(type_) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("type", s.type, SaveJson::kIdentity);
    }
};

}  // namespace tilehop
