/*
 * Tells whether a music track may be chosen, consulting the save only when it isn't free by
 * default.
 */
#include "gameplay/level/MusicPrefabEntry.h"

#include "core/save/SaveManager.h"

namespace tilehop {

bool MusicPrefabEntry::IsUnlocked() const {
    if (unlock == MusicUnlock::Default) return true;
    SaveManager* save = SaveManager::Instance();
    return save != nullptr && save->HasMusic(musicType);
}

}  // namespace tilehop
