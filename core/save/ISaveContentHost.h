#pragma once
// What the save manager's progress rules need to know of the game's content: the template
// registry implements it and registers itself when it loads (SaveManager::SetContentHost).
// Without a live host no pack is known: every pack reads as having no levels, so a stage has no
// next stage and the first level of a pack no previous one, and completing a pack unlocks no
// track.
#include <vector>

#include "core/model/MusicType.h"

namespace tilehop {

class ISaveContentHost {
  public:
    virtual ~ISaveContentHost() = default;
    // The number of levels of a level pack; 0 for a pack that does not exist.
    virtual int SaveLevelPackSize(int levelPack) const = 0;
    // The tracks, in the registry's music order, that completing the pack unlocks.
    virtual std::vector<MusicType> SavePackCompletionMusic(int levelPack) const = 0;
};

}  // namespace tilehop
