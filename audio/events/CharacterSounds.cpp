/*
 * Answers which sounds and pitches a character has for an action by walking the rows of
 * characterSoundList in order on each call. The flat lookups filter by action and play mode and
 * join the matching rows; the group lookups ignore the play mode, skip rows without sounds and
 * keep rows apart. Both follow row order, so an index keeps its meaning only while the rows stay
 * unchanged.
 */
#include "audio/events/CharacterSounds.h"

namespace tilehop {

std::vector<SoundType> CharacterSounds::GetAll() const {
    std::vector<SoundType> out;
    for (const CharacterSound& row : characterSoundList) out.insert(out.end(), row.sound.begin(), row.sound.end());
    return out;
}

std::vector<SoundType> CharacterSounds::GetAllForAction(BallActionType action, SoundPlayMode playMode) const {
    std::vector<SoundType> out;
    GetAllForAction(action, playMode, out);
    return out;
}

void CharacterSounds::GetAllForAction(BallActionType action, SoundPlayMode playMode,
                                      std::vector<SoundType>& out) const {
    out.clear();
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && row.playMode == playMode)
            out.insert(out.end(), row.sound.begin(), row.sound.end());
    }
}

size_t CharacterSounds::GroupCountForAction(BallActionType action) const {
    size_t n = 0;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && !row.sound.empty()) ++n;
    }
    return n;
}

const std::vector<SoundType>* CharacterSounds::GroupForAction(BallActionType action, size_t index) const {
    for (const CharacterSound& row : characterSoundList) {
        // index is lowered only when the tests before it hold, so it counts matching rows alone:
        // for index 1 the first match lowers it to 0 and the second is returned. The pointer leads
        // into the row itself.
        if (row.eventType == action && !row.sound.empty() && index-- == 0) return &row.sound;
    }
    return nullptr;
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
    GetAllPitchForAction(action, playMode, out);
    return out;
}

void CharacterSounds::GetAllPitchForAction(BallActionType action, SoundPlayMode playMode,
                                           std::vector<float>& out) const {
    out.clear();
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType == action && row.playMode == playMode) {
            out.insert(out.end(), row.pitchList.begin(), row.pitchList.end());
        }
    }
}

bool CharacterSounds::IsApplyPitchList(BallActionType action, int index) const {
    int sum = 0;
    for (const CharacterSound& row : characterSoundList) {
        if (row.eventType != action) continue;
        const int count = static_cast<int>(row.sound.size());
        // Rows of every play mode are counted. With rows of 2 and 3 sounds, indexes 0 to 2 take
        // the first row's flag, 3 to 5 the second's, and 6 gives false.
        if (sum <= index && index <= sum + count) return row.applyPitchList;
        sum += count;
    }
    return false;
}

}  // namespace tilehop
