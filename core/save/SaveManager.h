#pragma once
// The single facade through which the game reads and changes the player's saved state:
// currency, owned characters, accessories and tracks, settings and volumes, the recorded
// voices, the text key-value store of the sign-in section, and the progress rules of
// adventure levels, the tutorial and the daily challenge (SaveManagerProgress.cpp,
// SaveManagerDaily.cpp).
//
// Operations change the live sections only; the caller saves the section it changed with
// Save(section, false). The operations that write files themselves are Save,
// SaveAllBackup, ResetSave, ResetAllProgress, SetExistsVoiceMakers and initWatchAd; each
// reports whether every write succeeded.
//
// Instance: the cached manager; else one active in a loaded scene; else one made from the
// template "Save Manager" and kept across scene changes. Whichever it is, its save storage
// is created (loading the five sections) before it is handed out.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/model/CharacterId.h"
#include "core/model/DailyChallengeDifficulty.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/model/MusicType.h"
#include "core/model/NativeAudioType.h"
#include "core/model/Position.h"
#include "core/model/QualityPreset.h"
#include "core/model/VoiceType.h"
#include "core/save/ISaveContentHost.h"
#include "core/save/ISaveRunHost.h"
#include "core/save/SaveDataType.h"
#include "core/save/SaveDatabase.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/InterfaceHandle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "platform/time/DateTime.h"

namespace tilehop {

struct PlayStats;

class SaveManager : public engine::Component {
    ENGINE_COMPONENT(SaveManager)

  public:
    using CharacterSave = GameSaveData::CharacterSave;
    using Hat = GameSaveData::Hat;
    using Hand = GameSaveData::Hand;
    using AdSave = GameSaveData::AdSave;
    using LevelProgressSave = GameSaveData::LevelProgressSave;
    using TutorialProgressSave = GameSaveData::TutorialProgressSave;

    static constexpr const char* kTemplateResource = "Save Manager";

    // The template of the save storage, instantiated once as the manager's child.
    engine::TemplateRef saveDatabasePrefab;
    // The live save storage.
    engine::Handle<SaveDatabase> saveDatabase;
    // Raised with the kind of volume that changed.
    engine::Event<NativeAudioType> onChangeVolumeEvent;
    // An analytics event of the progress rules (an identifier and its parameters); the
    // analytics facade listens (AnalysisManager::ListenTo).
    engine::Event<const std::string&, const nlohmann::json&> onAnalyticsEvent;
    // Read by Syncronizing(); nothing sets it.
    bool syncronizing = false;
    // The character lent for the current play; never saved.
    CharacterId trialCharacter = CharacterId::None;

    // Raised when coins, diamonds or the sign-in day change.
    static inline engine::Event<> onCurrencyChanged;
    // The hosts of the content and run facts the progress rules use, registered by the hosts
    // themselves and held weakly (a destroyed host reads as none; see the interfaces).
    static void SetContentHost(engine::InterfaceHandle<ISaveContentHost> host) { contentHost = host; }
    static void SetRunHost(engine::InterfaceHandle<ISaveRunHost> host) { runHost = host; }
    static const ISaveContentHost* ContentHost() { return contentHost.Get(); }
    static const ISaveRunHost* RunHost() { return runHost.Get(); }

    static SaveManager* Instance();
    // The manager in use, without looking for or creating one (null when none).
    static SaveManager* CurrentInstance() { return instance.Get(); }

    // Creates the save storage when it is missing: the template saveDatabasePrefab as a
    // child of the manager (a plain SaveDatabase child when the template cannot be had);
    // creating it loads all sections.
    void Init();
    // Whether the storage exists and holds all five sections.
    bool IsLoaded() const;
    bool Syncronizing() const { return syncronizing; }

    // ---- persistence
    bool Save(SaveDataType saveDataType, bool doBackup = false);
    bool SaveAllBackup();
    // The sections written as one change: on disk they hold all of it or none of it, even
    // when the program stops between two of the writes (SaveDatabase::SaveTogether).
    bool SaveTogether(const std::vector<SaveDataType>& types);
    // What a purchase changed: the item (main-menu section) and the payment (in-game section).
    bool SavePurchase() { return SaveTogether({SaveDataType::MainMenuSaveData, SaveDataType::InGameSaveData}); }
    bool ResetSave();
    bool ResetAllProgress();

    // ---- currency
    int32_t GetTotalCollectedCoins();
    int32_t GetDiamonds();
    void AddCoinsOutsideOfStage(int32_t amount);
    void SetCoinsToAmount(int32_t amount);
    void AddDiamonds(int32_t amount);
    void SetDiamonds(int32_t amount);
    // No lower bound: callers check the balance first.
    void ReduceCoins(int32_t amount);
    void ReduceDiamonds(int32_t amount);
    // Checks the balance and spends in one step: false, and nothing spent, when the balance
    // is below the price or the price is negative.
    bool TrySpendCoins(int32_t price);
    bool TrySpendDiamonds(int32_t price);

    // ---- key-value store and seven-day sign-in
    // The value stored under the key; a missing key is added with no value. None for both.
    std::optional<std::string> GetSignIn(const std::string& packNumber);
    void SetSignIn(const std::string& packNumber, const std::string& levelNumber);
    int32_t GetSignNumber();
    void SetSignNumber(int32_t amount);  // adds amount

    // ---- characters
    CharacterId GetUsedCharacter();
    void SetUsedCharacter(CharacterId character);
    void SetTrialCharacter(CharacterId character) { trialCharacter = character; }
    void EmptyTrialCharacter() { trialCharacter = CharacterId::None; }
    bool HasUsedCharacter(CharacterId character);
    bool HasOwnedCharacter(CharacterId character);
    void AddOwnedCharacter(CharacterId character);
    void AddTrialCharacter(CharacterId character);
    std::vector<CharacterId> GetAllOwnedCharacters();
    // The first entry of the character; without one, a new Blob entry that is not stored
    // (and the used character becomes Blob).
    std::shared_ptr<CharacterSave> GetCharacter(CharacterId characterId);

    // ---- accessories
    bool HasOwnedAccesory(HatId hat);
    bool HasOwnedAccesory(HandId hand);
    void AddOwnedAccesory(HatId hat);
    void AddOwnedAccesory(HandId hand);
    std::vector<HatId> GetAllOwnedHatAccesories();
    std::vector<HandId> GetAllOwnedHandAccesories();
    // The owned entry, else a new None entry that is not stored.
    std::shared_ptr<Hat> GetAccessory(HatId id);
    std::shared_ptr<Hand> GetAccessory(HandId id);

    // ---- tracks
    bool HasMusic(MusicType type);
    void AddOwnedMusic(MusicType type);
    std::vector<MusicType> GetOwnedMusicList();
    void SetSelectedMusic(MusicType music);
    MusicType GetSelectedMusic();
    void SetNewMusicAvailable(bool value);
    bool IsNewMusicAvailable();
    AdSave& GetWatchAds();

    // ---- voice maker
    // The live list of recorded voices (callers change it in place).
    std::vector<VoiceType>& ExistsVoiceMakers();
    // Stores the list and writes section 0 with its backup.
    bool SetExistsVoiceMakers(std::vector<VoiceType> voices);

    // ---- settings
    void ChangeLanguage(const std::string& languageCode);
    std::string GetLanguageCode(const std::string& defaultLanguage);
    float MasterVolume();
    void SetMasterVolume(float value);
    float MusicVolume();
    void SetMusicVolume(float value);
    float SoundVolume();
    void SetSoundVolume(float value);
    bool TapIndicator();
    void SetTapIndicator(bool value);
    QualityPreset GetQualityPreset();
    void SetQualityPreset(QualityPreset settings);

    // ---- level progress
    std::shared_ptr<LevelProgressSave> GetLevelProgress(int32_t levelPack, int32_t levelNumber);
    bool IsLevelUnlcokked(int32_t levelPack, int32_t levelNumber);
    // Stage (0, 0) always; otherwise whether the previous stage is finished. A first level
    // of a pack whose previous pack is unknown (or that has none) is locked.
    bool Is100Percent(int32_t levelPack, int32_t levelNumber);
    void GetLastPlayedStage(int32_t& pack, int32_t& level);
    void SetLastPlayedStage(int32_t pack, int32_t level);
    void IncrementNumberOfTries(int32_t levelPackNumber, int32_t levelNumber);
    void CoinCollected(int32_t levelPackNumber, int32_t levelNumber, const Position& position);
    bool IsCoinCollected(int32_t levelPackNumber, int32_t levelNumber, const Position& position);
    void BallKilled(int32_t levelPackNumber, int32_t levelNumber, const Position& position);
    void GameEnded(int32_t levelPackNumber, int32_t levelNumber, PlayStats& playStats, bool success);
    bool IsUnlockBlockerConditionCompleted(int32_t packNumber, int32_t levelNumber);
    void SetUnlockBlockerConditionCompleted(int32_t packNumber, int32_t levelNumber);
    // The lane record: when the record's recordsPerLane holds lane 0 and that entry lies
    // before the position, the entry becomes the position.
    static void UpdateLaneRecord(LevelProgressSave& progress, const Position& position);

    // The stage after (pack, level) among the known packs, if any.
    static std::optional<std::pair<int32_t, int32_t>> NextStage(int32_t pack, int32_t level);
    static int LevelPackSize(int32_t pack);

    // ---- tutorial
    std::shared_ptr<TutorialProgressSave> GetTutorialProgress(int32_t tutorialSection);
    void IncrementTutorialTries(int32_t tutorialSeciton);
    void SetTutorialSection(int32_t section);
    int32_t GetTutorialSection();
    bool IsTutorialCompleted();
    void RegisterTutorialCompleted();
    int32_t GetCurrentTutorialSection(int32_t firstSection, int32_t lastSection);

    // ---- daily challenge
    std::shared_ptr<LevelProgressSave> GetDailyChallengeProgress();
    DailyChallengeDifficulty GetDailyChallengeDifficulty();
    void SetDailyChallengeDifficulty(DailyChallengeDifficulty difficulty);
    int32_t GetDailyChallengeRecordForDifficutly(DailyChallengeDifficulty difficulty);
    int32_t GetDailyChallengeCompletions(DailyChallengeDifficulty difficulty);
    int32_t GetDailyChallengePercentage();
    int32_t GetDailyChallengeWinStreak();
    bool IsDailyChallengeDifficultyUnlocked(DailyChallengeDifficulty diff);
    void UnlockDailyChallengeDifficulty(DailyChallengeDifficulty diff);
    void SetDailyChallengeUnlockedNotification(DailyChallengeDifficulty diff, bool needToShow);
    bool GetDailyChallengeUnlockedNotificationIsNeededToShow(DailyChallengeDifficulty diff);
    bool GetDailyChallengeIsFreshlyUnlocked(DailyChallengeDifficulty diff);
    void IncrementDailyTries();
    void IncrementDailyChallengeCompletions(DailyChallengeDifficulty difficulty);
    void BallKilledOnDaily(DailyChallengeDifficulty difficulty, const Position& position, int32_t percent);
    void DailyChallengeEnded(PlayStats& playStats, bool success);
    void ClearOldDailyChallengeProgress();
    void ClearDailyChallengeProgress();
    void RegisterGameLaunch(const platform::DateTime& time);
    platform::DateTime GetLastGameLaunchTime();
    void DailyCoinCollected(const Position& position);
    bool IsDailyCoinCollected(const Position& position);
    int32_t GetDailyChallengeCollectedCoinsThisDay();

    // ---- ad launch counter
    // Stores 07:00 of today when that is later than the stored time, counts the launch and
    // saves section 2.
    bool initWatchAd();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    SaveDatabase& Storage();
    MainMenuSaveData& MainMenu();
    OptionsSaveData& Options();
    InGameSaveData& InGame();
    WorldMapSaveData& WorldMap();
    SingInSaveData& SignInSection();

    static inline engine::Handle<SaveManager> instance;

  private:
    static inline engine::InterfaceHandle<ISaveContentHost> contentHost;
    static inline engine::InterfaceHandle<ISaveRunHost> runHost;
};

}  // namespace tilehop
