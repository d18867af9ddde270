#pragma once
// One selectable music track of the registry's music list and how it is unlocked.
#include <cstdint>
#include <string>

#include "core/model/MusicType.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

enum class MusicUnlock : int32_t {
    Default = 0,               // always available
    LevelPackCompleteion = 2,  // granted when the last level of pack `unlockedByPack` is finished
};

ENGINE_ENUM_NAMES(MusicUnlock, {"Default", 0}, {"LevelPackCompleteion", 2})

struct MusicPrefabEntry {
    MusicType musicType = MusicType::Menu001;
    MusicType sampleType = MusicType::Menu001;  // the short sample played while choosing
    std::string name;
    std::string description;
    engine::TemplateRef prefab;  // shown for the track in the music selection
    MusicUnlock unlock = MusicUnlock::Default;
    int32_t unlockedByPack = 0;

    // True for Default; otherwise whether the save holds the track (false without a save manager).
    bool IsUnlocked() const;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("musicType", musicType);
        v.Field("sampleType", sampleType);
        v.Field("name", name);
        v.Field("description", description);
        v.Field("prefab", prefab);
        v.Field("unlock", unlock);
        v.Field("unlockedByPack", unlockedByPack);
    }
};

}  // namespace tilehop
