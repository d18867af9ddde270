#pragma once
#include <memory>

#include "core/model/CharacterId.h"
#include "core/save/GameSaveData.h"
#include "core/save/SaveIdentity.h"
#include "core/save/records/Hand.h"
#include "core/save/records/Hat.h"

namespace tilehop {

// An owned character (or one owned only for a trial) with its worn accessories. Made by the
// game with a character, it wears no hat and no hand accessory; read from a file, fields
// whose keys are missing stay none (accessories null, character None).
struct GameSaveData::CharacterSave {
    static constexpr bool kSaveRecord = true;

    bool trial = false;
    CharacterId character = CharacterId::None;
    std::shared_ptr<Hat> hatAccesory;
    std::shared_ptr<Hand> handAccesory;

    CharacterSave() = default;
    CharacterSave(CharacterId character_, bool trial_)
        : CharacterSave(character_, std::make_shared<Hat>(HatId::None), std::make_shared<Hand>(HandId::None), trial_) {}
    CharacterSave(CharacterId character_, std::shared_ptr<Hat> hat, std::shared_ptr<Hand> hand, bool trial_)
        : trial(trial_), character(character_), hatAccesory(std::move(hat)), handAccesory(std::move(hand)) {}

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("trial", s.trial);
        v("character", s.character, SaveJson::kIdentity);
        v("hatAccesory", s.hatAccesory);
        v("handAccesory", s.handAccesory);
    }
};

}  // namespace tilehop
