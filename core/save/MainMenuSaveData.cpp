#include "core/save/MainMenuSaveData.h"

namespace tilehop {

std::shared_ptr<MainMenuSaveData> MainMenuSaveData::CreateEmpty() { return std::make_shared<MainMenuSaveData>(); }

GameSaveData::VoiceMakerSave& MainMenuSaveData::VoiceMakerSettingsSave() {
    if (!voiceMakerSettingsSave) voiceMakerSettingsSave = std::make_shared<VoiceMakerSave>();
    if (!voiceMakerSettingsSave->existsVoiceType) voiceMakerSettingsSave->existsVoiceType.emplace();
    return *voiceMakerSettingsSave;
}

GameSaveData::SelectedMusicSave& MainMenuSaveData::SelectedMusic() {
    if (!selectedMusic) selectedMusic = std::make_shared<SelectedMusicSave>();
    return *selectedMusic;
}

std::vector<std::shared_ptr<GameSaveData::MusicSave>>& MainMenuSaveData::OwnedMusicList() {
    if (!ownedMusicList) ownedMusicList.emplace();
    return *ownedMusicList;
}

std::vector<std::shared_ptr<GameSaveData::Hat>>& MainMenuSaveData::OwnedHats() {
    if (!ownedHats) ownedHats.emplace({std::make_shared<Hat>(HatId::None)});
    return *ownedHats;
}

std::vector<std::shared_ptr<GameSaveData::Hand>>& MainMenuSaveData::OwnedHands() {
    if (!ownedHands) ownedHands.emplace({std::make_shared<Hand>(HandId::None)});
    return *ownedHands;
}

std::vector<std::shared_ptr<GameSaveData::CharacterSave>>& MainMenuSaveData::OwnedCharacters() {
    if (!ownedCharacters) {
        ownedCharacters.emplace({std::make_shared<CharacterSave>(CharacterId::Blob, false)});
    }
    return *ownedCharacters;
}

}  // namespace tilehop
