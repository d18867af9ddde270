#pragma once
// Save section 0: voices, music, owned accessories and characters.
#include <memory>
#include <optional>
#include <vector>

#include "core/save/GameSaveData.h"
#include "core/save/records/CharacterSave.h"
#include "core/save/records/Hand.h"
#include "core/save/records/Hat.h"
#include "core/save/records/MusicSave.h"
#include "core/save/records/SelectedMusicSave.h"
#include "core/save/records/VoiceMakerSave.h"

namespace tilehop {

class MainMenuSaveData : public GameSaveData {
  public:
    static constexpr bool kSaveRecord = true;

    std::shared_ptr<VoiceMakerSave> voiceMakerSettingsSave;
    std::shared_ptr<SelectedMusicSave> selectedMusic;
    std::optional<std::vector<std::shared_ptr<MusicSave>>> ownedMusicList;
    bool newMusicAvailable = false;
    std::optional<std::vector<std::shared_ptr<Hat>>> ownedHats;
    std::optional<std::vector<std::shared_ptr<Hand>>> ownedHands;
    std::optional<std::vector<std::shared_ptr<CharacterSave>>> ownedCharacters;

    // A section with no members created.
    static std::shared_ptr<MainMenuSaveData> CreateEmpty();

    // Each member, created first when it is missing: an empty voice list, music 20, an empty
    // music list, one hat and one hand accessory of None, one Blob that is not a trial.
    VoiceMakerSave& VoiceMakerSettingsSave();
    SelectedMusicSave& SelectedMusic();
    std::vector<std::shared_ptr<MusicSave>>& OwnedMusicList();
    std::vector<std::shared_ptr<Hat>>& OwnedHats();
    std::vector<std::shared_ptr<Hand>>& OwnedHands();
    std::vector<std::shared_ptr<CharacterSave>>& OwnedCharacters();

    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("voiceMakerSettingsSave", s.voiceMakerSettingsSave);
        v("selectedMusic", s.selectedMusic);
        v("ownedMusicList", s.ownedMusicList);
        v("newMusicAvailable", s.newMusicAvailable);
        v("ownedHats", s.ownedHats);
        v("ownedHands", s.ownedHands);
        v("ownedCharacters", s.ownedCharacters);
    }
};

}  // namespace tilehop
