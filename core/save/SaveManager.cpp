/*
 * Looks up or builds the single manager and serves reads and edits of the live save sections.
 * Nearly every operation goes through Storage(), which calls Init while the database is missing or
 * incomplete, then through a section accessor to a record held in memory. Owned characters, hats,
 * hands and tracks sit in the main-menu section, while balances, the selected character and the ad
 * record sit in the in-game section, so an action touching both needs both saved. Setters with an
 * event write the value first and raise the event afterwards, so listeners read the new state.
 */
#include "core/save/SaveManager.h"

#include <algorithm>

#include "core/util/Logger.h"
#include "engine/core/Log.h"
#include "engine/math/Saturating.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"

namespace tilehop {

namespace {

const engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

}  // namespace

// ---- creation

void SaveManager::Reflect(engine::FieldVisitor& v) {
    v.Field("saveDatabasePrefab", saveDatabasePrefab);
    v.Field("saveDatabase", saveDatabase);
    v.Field("syncronizing", syncronizing);
}

// The manager woken last becomes the one in use, replacing whichever was cached before.
void SaveManager::Awake() { instance = this; }

// The cached handle is cleared only when it points at this object, so destroying a second manager
// does not drop the one in use.
void SaveManager::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

// Tries the cheap path first: a cached manager is returned at once only if all its sections are
// loaded. Otherwise it reuses the cached one, searches the world, and creates one as a last
// resort. Returns null only when there is no current world, so code running outside a world must
// check the result.
SaveManager* SaveManager::Instance() {
    if (SaveManager* cached = instance.Get(); cached && cached->IsLoaded()) return cached;
    if (!engine::World::HasCurrent()) {
        Logger::LogError("SaveManager: there is no world to hold the save manager");
        return nullptr;
    }
    engine::World& world = engine::World::Current();
    SaveManager* manager = instance.Get();
    if (manager == nullptr) manager = world.FindObjectOfType<SaveManager>();
    if (manager == nullptr) {
        engine::GameObject* go = nullptr;
        if (engine::GameObject* source = engine::Templates::Load(kTemplateResource)) {
            go = world.Instantiate(*source);
        }
        // The template may be missing, fail to instantiate, or produce an object without a
        // SaveManager. All three end with a null manager here and share the fallback below.
        manager = go ? go->GetComponent<SaveManager>() : nullptr;
        if (manager == nullptr) {
            Logger::LogError(std::string("SaveManager: the resource \"") + kTemplateResource +
                             "\" cannot be instantiated; a save manager is built without it");
            // The object lacking the component is discarded before go is pointed at the
            // replacement, otherwise it would stay behind in the world.
            if (go) world.Destroy(go);
            go = world.CreateGameObject(kTemplateResource);
            manager = go->AddComponent<SaveManager>();
        }
        // Only a manager created here is marked to outlive scene changes; one found in the world
        // keeps the lifetime it already had.
        world.DontDestroyOnLoad(go);
    }
    // Set explicitly as well as in Awake, because a manager found by the search may not be the
    // cached one. It precedes Init so that CurrentInstance() already answers while the storage is
    // being created.
    instance = manager;
    if (!manager->IsLoaded()) manager->Init();
    return manager;
}

// Does nothing when a storage is already attached, so repeated calls never create a second child.
// Otherwise it goes from the template to a plain child object, and storage stays null until one of
// the two has supplied a SaveDatabase.
void SaveManager::Init() {
    if (saveDatabase) return;
    engine::World& world = gameObject()->world();
    SaveDatabase* storage = nullptr;
    if (engine::GameObject* source = saveDatabasePrefab.Get()) {
        engine::GameObject* child = world.Instantiate(*source, transform());
        storage = child ? child->GetComponent<SaveDatabase>() : nullptr;
        if (storage == nullptr) {
            Logger::LogError("SaveManager: the save storage template \"" + saveDatabasePrefab.Path() +
                             "\" carries no SaveDatabase");
            // The useless child is removed immediately rather than later, so it is gone before the
            // substitute is created under the same parent.
            if (child) world.DestroyImmediate(child);
        }
    } else {
        Logger::LogError("SaveManager: the save storage template \"" + saveDatabasePrefab.Path() +
                         "\" cannot be loaded; a save storage is built without it");
    }
    if (storage == nullptr) {
        engine::GameObject* child = world.CreateGameObject("Save Database");
        child->transform()->SetParent(transform(), false);
        storage = child->AddComponent<SaveDatabase>();
    }
    // The handle must be assigned before the check below, since IsLoaded() reads the storage
    // through it.
    saveDatabase = storage;
    // A storage on an inactive object has not been woken, so it has not loaded yet.
    if (!IsLoaded()) storage->Initialise();
}

// True only if every type in kAllSaveDataTypes has a section; one missing section makes the whole
// storage count as not loaded. The section accessors dereference their pointers on the strength of
// this.
bool SaveManager::IsLoaded() const {
    const SaveDatabase* storage = saveDatabase.Get();
    if (storage == nullptr || !storage->gameSaveDatabase) return false;
    for (SaveDataType type : kAllSaveDataTypes) {
        if (!storage->gameSaveDatabase->Get(type)) return false;
    }
    return true;
}

// The gate in front of every section access: loading is attempted on first use, so callers need no
// separate initialisation step.
SaveDatabase& SaveManager::Storage() {
    if (!IsLoaded()) Init();
    return *saveDatabase.Get();
}

// These accessors return references into the live database. Edits through them take effect in
// memory at once and reach the disk only when the section is saved.
MainMenuSaveData& SaveManager::MainMenu() { return *Storage().MainMenuSave(); }
OptionsSaveData& SaveManager::Options() { return *Storage().OptionsSave(); }
InGameSaveData& SaveManager::InGame() { return *Storage().InGameSave(); }
WorldMapSaveData& SaveManager::WorldMap() { return *Storage().WorldMapSave(); }
SingInSaveData& SaveManager::SignInSection() { return *Storage().SinginSave(); }

// ---- persistence

bool SaveManager::Save(SaveDataType saveDataType, bool doBackup) {
    Logger::Log("SaveManager.Save | saveDataType: " + std::string(ToName(saveDataType)), kGreen);
    return Storage().Save(saveDataType, doBackup, true);
}

bool SaveManager::SaveTogether(const std::vector<SaveDataType>& types) {
    std::string names;
    // The separator is added only once names holds something, so the list has no leading comma and
    // an empty vector logs an empty list.
    for (SaveDataType type : types) names += (names.empty() ? "" : ", ") + std::string(ToName(type));
    Logger::Log("SaveManager.SaveTogether | " + names, kGreen);
    return Storage().SaveTogether(types);
}

bool SaveManager::SaveAllBackup() { return Storage().SaveAllBackup(); }

bool SaveManager::ResetSave() { return Storage().CreateEmptySaveOnDisk(); }

bool SaveManager::ResetAllProgress() { return Storage().CreateEmptySaveOnDisk(); }

// ---- currency

int32_t SaveManager::GetTotalCollectedCoins() { return InGame().Player().coins; }

int32_t SaveManager::GetDiamonds() { return InGame().Player().diamonds; }

// The sum saturates instead of wrapping: with 2147483640 coins, adding 10 gives 2147483647, not a
// negative balance.
void SaveManager::AddCoinsOutsideOfStage(int32_t amount) {
    auto& player = InGame().Player();
    player.coins = engine::SaturatingAdd(player.coins, amount);
    engine::Log::Info("增加的金币数是：" + std::to_string(amount) + "  ==>总金币数是：" + std::to_string(player.coins));
    onCurrencyChanged.Invoke();
}

void SaveManager::SetCoinsToAmount(int32_t amount) {
    InGame().Player().coins = amount;
    onCurrencyChanged.Invoke();
}

void SaveManager::AddDiamonds(int32_t amount) {
    auto& player = InGame().Player();
    player.diamonds = engine::SaturatingAdd(player.diamonds, amount);
    onCurrencyChanged.Invoke();
}

void SaveManager::SetDiamonds(int32_t amount) {
    InGame().Player().diamonds = amount;
    onCurrencyChanged.Invoke();
}

// Saturation guards only the integer limits, not zero: 30 coins reduced by 50 become -20. Where
// the balance may be too small, TrySpendCoins is the call that refuses.
void SaveManager::ReduceCoins(int32_t amount) {
    auto& player = InGame().Player();
    player.coins = engine::SaturatingSub(player.coins, amount);
    onCurrencyChanged.Invoke();
}

bool SaveManager::TrySpendCoins(int32_t price) {
    auto& player = InGame().Player();
    // A negative price has to be refused explicitly. With 10 coins and a price of -5 the balance
    // test would pass and the subtraction would raise the balance to 15. After both tests 0 <=
    // price <= coins holds, so the plain subtraction cannot overflow. A price of 0 succeeds and
    // still raises the event.
    if (price < 0 || player.coins < price) return false;
    player.coins -= price;
    onCurrencyChanged.Invoke();
    return true;
}

bool SaveManager::TrySpendDiamonds(int32_t price) {
    auto& player = InGame().Player();
    // Same rule as for coins: a refused purchase leaves the balance untouched and raises no event.
    if (price < 0 || player.diamonds < price) return false;
    player.diamonds -= price;
    onCurrencyChanged.Invoke();
    return true;
}

void SaveManager::ReduceDiamonds(int32_t amount) {
    auto& player = InGame().Player();
    player.diamonds = engine::SaturatingSub(player.diamonds, amount);
    onCurrencyChanged.Invoke();
}

// ---- key-value store and seven-day sign-in

std::optional<std::string> SaveManager::GetSignIn(const std::string& packNumber) {
    return SignInSection().GetProgressForLevel(packNumber, true, std::nullopt);
}

void SaveManager::SetSignIn(const std::string& packNumber, const std::string& levelNumber) {
    // The same section call serves reading and writing. Here the flag is false and a value is
    // passed, whereas GetSignIn passes true and no value.
    SignInSection().GetProgressForLevel(packNumber, false, levelNumber);
}

int32_t SaveManager::GetSignNumber() { return SignInSection().SignIn().signNumber; }

void SaveManager::SetSignNumber(int32_t amount) {
    auto& signIn = SignInSection().SignIn();
    // The argument is a step, not the new day: with 3 stored, an amount of 1 gives 4.
    signIn.signNumber = engine::SaturatingAdd(signIn.signNumber, amount);
    engine::Log::Info("  ==>明天签到数是：" + std::to_string(signIn.signNumber));
    onCurrencyChanged.Invoke();
}

// ---- characters

CharacterId SaveManager::GetUsedCharacter() {
    // A lent character hides the selected one without overwriting it, so EmptyTrialCharacter
    // brings the player's own choice back.
    if (trialCharacter != CharacterId::None) return trialCharacter;
    return InGame().Player().selectedCharacter;
}

void SaveManager::SetUsedCharacter(CharacterId character) { InGame().Player().selectedCharacter = character; }

// Trial entries count here, unlike in HasOwnedCharacter, so this answers whether the character is
// available at all. Blob needs no entry.
bool SaveManager::HasUsedCharacter(CharacterId character) {
    if (character == CharacterId::Blob) return true;
    for (const auto& entry : MainMenu().OwnedCharacters()) {
        if (entry && entry->character == character) return true;
    }
    return false;
}

bool SaveManager::HasOwnedCharacter(CharacterId character) {
    if (character == CharacterId::Blob) return true;
    for (const auto& entry : MainMenu().OwnedCharacters()) {
        if (entry && entry->character == character && !entry->trial) return true;
    }
    return false;
}

// Upgrades a trial entry in place if there is one, which keeps the accessories already set on that
// record and avoids a second entry for the same character. Blob is always owned, so it is never
// added here.
void SaveManager::AddOwnedCharacter(CharacterId character) {
    const bool isNew = !HasOwnedCharacter(character);
    engine::Log::Info(std::string("角色签到获取 ：") + (isNew ? "True" : "False"));
    if (!isNew) return;
    auto& list = MainMenu().OwnedCharacters();
    for (const auto& entry : list) {
        if (entry && entry->character == character && entry->trial) {
            entry->trial = false;
            return;
        }
    }
    list.push_back(std::make_shared<CharacterSave>(character, false));
}

// Any existing entry, owned or trial, ends the call, so an owned character is never turned back
// into a trial.
void SaveManager::AddTrialCharacter(CharacterId character) {
    auto& list = MainMenu().OwnedCharacters();
    for (const auto& entry : list) {
        if (entry && entry->character == character) return;
    }
    list.push_back(std::make_shared<CharacterSave>(character, true));
}

// Lists stored entries only: Blob appears when it has a non-trial entry, although
// HasOwnedCharacter accepts it without one.
std::vector<CharacterId> SaveManager::GetAllOwnedCharacters() {
    std::vector<CharacterId> out;
    for (const auto& entry : MainMenu().OwnedCharacters()) {
        if (entry && !entry->trial) out.push_back(entry->character);
    }
    return out;
}

std::shared_ptr<SaveManager::CharacterSave> SaveManager::GetCharacter(CharacterId characterId) {
    for (const auto& entry : MainMenu().OwnedCharacters()) {
        if (entry && entry->character == characterId) {
            // A record read from a file may lack its accessories; callers change them in place.
            if (!entry->hatAccesory) entry->hatAccesory = std::make_shared<Hat>(HatId::None);
            if (!entry->handAccesory) entry->handAccesory = std::make_shared<Hand>(HandId::None);
            return entry;
        }
    }
    // Reached when no entry matches. The selection is moved to Blob so that it agrees with the
    // record handed back; changes made to that record are not kept in the save.
    Logger::Log("WARNING! GetDefaultCharacter! ", kRed);
    SetUsedCharacter(CharacterId::Blob);
    return std::make_shared<CharacterSave>(CharacterId::Blob, false);
}

// ---- accessories

bool SaveManager::HasOwnedAccesory(HatId hat) {
    if (hat == HatId::None) return true;
    for (const auto& entry : MainMenu().OwnedHats()) {
        if (entry && entry->hatId == hat) return true;
    }
    return false;
}

bool SaveManager::HasOwnedAccesory(HandId hand) {
    if (hand == HandId::None) return true;
    for (const auto& entry : MainMenu().OwnedHands()) {
        if (entry && entry->handId == hand) return true;
    }
    return false;
}

void SaveManager::AddOwnedAccesory(HatId hat) {
    // This check prevents duplicates and also keeps HatId::None out of the list, since None always
    // counts as owned.
    if (HasOwnedAccesory(hat)) return;
    MainMenu().OwnedHats().push_back(std::make_shared<Hat>(hat));
    Logger::Log("Hat added to ownedHats: " + std::string(ToName(hat)));
}

void SaveManager::AddOwnedAccesory(HandId hand) {
    if (HasOwnedAccesory(hand)) return;
    MainMenu().OwnedHands().push_back(std::make_shared<Hand>(hand));
    Logger::Log("Hand added to ownedHands: " + std::string(ToName(hand)));
}

std::vector<HatId> SaveManager::GetAllOwnedHatAccesories() {
    std::vector<HatId> out;
    for (const auto& entry : MainMenu().OwnedHats()) {
        if (entry) out.push_back(entry->hatId);
    }
    return out;
}

std::vector<HandId> SaveManager::GetAllOwnedHandAccesories() {
    std::vector<HandId> out;
    for (const auto& entry : MainMenu().OwnedHands()) {
        if (entry) out.push_back(entry->handId);
    }
    return out;
}

std::shared_ptr<SaveManager::Hat> SaveManager::GetAccessory(HatId id) {
    for (const auto& entry : MainMenu().OwnedHats()) {
        if (entry && entry->hatId == id) return entry;
    }
    return std::make_shared<Hat>(HatId::None);
}

std::shared_ptr<SaveManager::Hand> SaveManager::GetAccessory(HandId id) {
    for (const auto& entry : MainMenu().OwnedHands()) {
        if (entry && entry->handId == id) return entry;
    }
    return std::make_shared<Hand>(HandId::None);
}

// ---- tracks

bool SaveManager::HasMusic(MusicType type) {
    // The track held in the ad record's unlockMusic counts as available without an entry in the
    // owned list, so GetOwnedMusicList can omit a track for which this returns true.
    if (type == InGame().WatchAds().unlockMusic) return true;
    for (const auto& entry : MainMenu().OwnedMusicList()) {
        if (entry && entry->type == type) return true;
    }
    return false;
}

void SaveManager::AddOwnedMusic(MusicType type) {
    auto& section = MainMenu();
    section.OwnedMusicList().push_back(std::make_shared<GameSaveData::MusicSave>(type));
    // Flags the new track for IsNewMusicAvailable; SetNewMusicAvailable(false) lowers it again.
    section.newMusicAvailable = true;
}

std::vector<MusicType> SaveManager::GetOwnedMusicList() {
    std::vector<MusicType> out;
    for (const auto& entry : MainMenu().OwnedMusicList()) {
        if (entry) out.push_back(entry->type);
    }
    return out;
}

void SaveManager::SetSelectedMusic(MusicType music) { MainMenu().SelectedMusic().music = music; }

MusicType SaveManager::GetSelectedMusic() { return MainMenu().SelectedMusic().music; }

void SaveManager::SetNewMusicAvailable(bool value) { MainMenu().newMusicAvailable = value; }

bool SaveManager::IsNewMusicAvailable() { return MainMenu().newMusicAvailable; }

SaveManager::AdSave& SaveManager::GetWatchAds() { return InGame().WatchAds(); }

// ---- voice maker

std::vector<VoiceType>& SaveManager::ExistsVoiceMakers() {
    return *MainMenu().VoiceMakerSettingsSave().existsVoiceType;
}

bool SaveManager::SetExistsVoiceMakers(std::vector<VoiceType> voices) {
    MainMenu().VoiceMakerSettingsSave().existsVoiceType = std::move(voices);
    // The section is written right away, and the result is that of the write. The new list is
    // already live in memory even if this returns false.
    return Storage().Save(SaveDataType::MainMenuSaveData, true, true);
}

// ---- settings

void SaveManager::ChangeLanguage(const std::string& languageCode) { Options().Settings().language = languageCode; }

std::string SaveManager::GetLanguageCode(const std::string& defaultLanguage) {
    const std::string& language = Options().Settings().language;
    // An empty code means no language has been stored, so the caller's default applies; the
    // default itself is not stored.
    return language.empty() ? defaultLanguage : language;
}

float SaveManager::MasterVolume() { return Options().Settings().masterVolume; }

// The value is stored as given, without clamping, and before the event, because listeners receive
// only the kind of volume and have to read the level back.
void SaveManager::SetMasterVolume(float value) {
    Options().Settings().masterVolume = value;
    onChangeVolumeEvent.Invoke(NativeAudioType::Master);
}

float SaveManager::MusicVolume() { return Options().Settings().musicVolume; }

void SaveManager::SetMusicVolume(float value) {
    Options().Settings().musicVolume = value;
    onChangeVolumeEvent.Invoke(NativeAudioType::Music);
}

float SaveManager::SoundVolume() { return Options().Settings().soundVolume; }

void SaveManager::SetSoundVolume(float value) {
    Options().Settings().soundVolume = value;
    onChangeVolumeEvent.Invoke(NativeAudioType::Sound);
}

bool SaveManager::TapIndicator() { return Options().Settings().tapIndicator; }

void SaveManager::SetTapIndicator(bool value) { Options().Settings().tapIndicator = value; }

QualityPreset SaveManager::GetQualityPreset() { return Options().Settings().qualityPreset; }

void SaveManager::SetQualityPreset(QualityPreset settings) { Options().Settings().qualityPreset = settings; }

}  // namespace tilehop
