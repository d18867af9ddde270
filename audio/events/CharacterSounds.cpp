#include "audio/events/CharacterSounds.h"

namespace tilehop {

std::vector<SoundType> CharacterSounds::GetAll() const {
    std::vector<SoundType> out;
    for (const CharacterSound& row : characterSoundList) out.insert(out.end(), row.sound.begin(), row.sound.end());
    return out;
}

std::vector<SoundType> CharacterSounds::GetAllForAction(BallActionType action, SoundPlayMode playMode) const {
    std::vector<SoundType> out;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && row.playMode == playMode)
            out.insert(out.end(), row.sound.begin(), row.sound.end());
    }
    return out;
}

std::vector<std::vector<SoundType>> CharacterSounds::GetAllGroupForAction(BallActionType action) const {
    std::vector<std::vector<SoundType>> out;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && !row.sound.empty()) out.push_back(row.sound);
    }
    return out;
}

std::vector<float> CharacterSounds::GetAllPitchForAction(BallActionType action, SoundPlayMode playMode) const {
    std::vector<float> out;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && row.playMode == playMode) {
            out.insert(out.end(), row.pitchList.begin(), row.pitchList.end());
        }
    }
    return out;
}

bool CharacterSounds::IsApplyPitchList(BallActionType action, int index) const {
    int sum = 0;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType != action) continue;
        const int count = static_cast<int>(row.sound.size());
        if (sum <= index && index <= sum + count) return row.applyPitchList;
        sum += count;
    }
    return false;
}

}  // namespace tilehop
