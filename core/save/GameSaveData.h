#pragma once
// The base of the five save sections. It holds nothing itself; the records of the sections
// are its nested types (GameSaveData::PlayerSave, ...), each defined in core/save/records/.
// Records are shared objects owned by their section (a null pointer is an absent record);
// LevelId and PositionForSave are small values.
#include <memory>

namespace tilehop {

class GameSaveData {
  public:
    // Suffix of a section's backup file.
    static constexpr const char* backupName = "_backup";

    virtual ~GameSaveData() = default;

    // A new base record with nothing in it.
    static std::shared_ptr<GameSaveData> GetCreateEmpty();

    struct SettingsSave;
    struct SelectedMusicSave;
    struct MusicSave;
    struct Hat;
    struct Hand;
    struct CharacterSave;
    struct PlayerSave;
    struct VoiceMakerSave;
    struct PositionForSave;
    struct PositionSet;
    struct LevelId;
    struct LevelProgressSave;
    struct DailyChallengeSave;
    struct DailyChallengeRecord;
    struct TutorialProgressSave;
    struct AdSave;
    struct SignInSeven;
};

}  // namespace tilehop
