/*
 * Fills in the missing members of the main menu section when they are first asked for, with the
 * items a new player starts with. Each accessor returns a reference into the section, so changes
 * made through it are changes to what gets saved.
 */
#include "core/save/MainMenuSaveData.h"

#include <algorithm>

namespace tilehop {

std::shared_ptr<MainMenuSaveData> MainMenuSaveData::CreateEmpty() { return std::make_shared<MainMenuSaveData>(); }

GameSaveData::VoiceMakerSave& MainMenuSaveData::VoiceMakerSettingsSave() {
    if (!voiceMakerSettingsSave) voiceMakerSettingsSave = std::make_shared<VoiceMakerSave>();
    // The record can exist while its list is missing, so the two are tested separately.
    if (!voiceMakerSettingsSave->existsVoiceType) voiceMakerSettingsSave->existsVoiceType.emplace();
    // A number that names no voice (a file written by hand, or by a later version) is dropped:
    // only the voice table's values ever name a voice file.
    std::vector<VoiceType>& voices = *voiceMakerSettingsSave->existsVoiceType;
    // Runs at each call, not just after loading, and keeps the order of the remaining voices.
    voices.erase(std::remove_if(voices.begin(), voices.end(), [](VoiceType v) { return !IsNamed(v); }), voices.end());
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
    // The None entry is added only when the list is unset; a list that is present but empty stays
    // empty.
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
