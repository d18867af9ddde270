#pragma once
// The ball sounds of one character: rows of sounds (and pitches) per ball action.
#include <cstddef>
#include <vector>

#include "core/model/BallActionType.h"
#include "core/model/CharacterId.h"
#include "core/model/SoundType.h"

namespace tilehop {

// Normal: sequential; Random; PingPong (gives no sound).
enum class SoundPlayMode : int32_t { Normal = 0, Random = 1, PingPong = 2 };

struct CharacterSound {
    BallActionType eventType = BallActionType::Step;
    SoundPlayMode playMode = SoundPlayMode::Normal;
    std::vector<SoundType> sound;
    bool applyPitchList = false;
    std::vector<float> pitchList;
};

struct CharacterSounds {
    CharacterId characterID = CharacterId::Blob;
    std::vector<CharacterSound> characterSoundList;

    int GetCount() const { return static_cast<int>(characterSoundList.size()); }
    std::vector<SoundType> GetAll() const;
    std::vector<SoundType> GetAllForAction(BallActionType action, SoundPlayMode playMode) const;
    // The same into `out` (its contents replaced, its storage kept).
    void GetAllForAction(BallActionType action, SoundPlayMode playMode, std::vector<SoundType>& out) const;
    // One group per row of the action (any play mode) with sounds.
    std::vector<std::vector<SoundType>> GetAllGroupForAction(BallActionType action) const;
    // The number of those groups, and group `index` of them (nullptr past the last).
    size_t GroupCountForAction(BallActionType action) const;
    const std::vector<SoundType>* GroupForAction(BallActionType action, size_t index) const;
    std::vector<float> GetAllPitchForAction(BallActionType action, SoundPlayMode playMode) const;
    void GetAllPitchForAction(BallActionType action, SoundPlayMode playMode, std::vector<float>& out) const;
    // The flag of the first row of the action whose sound range (inclusive at its top) holds index.
    bool IsApplyPitchList(BallActionType action, int index) const;
};

}  // namespace tilehop
