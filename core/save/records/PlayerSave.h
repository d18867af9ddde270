/*
 * Stores the player's state as plain fields with new-game defaults, and lists them for a visitor
 * through Visit.
 */
#pragma once
#include <cstdint>

#include "core/model/CharacterId.h"
#include "core/save/GameSaveData.h"

namespace tilehop {

// The player: wallet, tutorial state, selected character and the stage the world map
// centres on.
struct GameSaveData::PlayerSave {
    static constexpr bool kSaveRecord = true;

    int32_t coins = 0;
    bool tutorialCompleted = false;
    CharacterId selectedCharacter = CharacterId::Blob;
    // Pack and level form one stage and are set together by SetLastPlayedStage. The default (0, 0)
    // is the stage Is100Percent opens without a predecessor.
    int32_t lastPlayedPack = 0;
    int32_t lastPlayedLevel = 0;
    int32_t tutorialSection = 0;
    int32_t diamonds = 0;

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("coins", s.coins);
        v("tutorialCompleted", s.tutorialCompleted);
        v("selectedCharacter", s.selectedCharacter);
        v("lastPlayedPack", s.lastPlayedPack);
        v("lastPlayedLevel", s.lastPlayedLevel);
        v("tutorialSection", s.tutorialSection);
        v("diamonds", s.diamonds);
    }
};

}  // namespace tilehop
