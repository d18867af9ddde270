/*
 * Runs the main menu from its creation to the start of a game. Awake sets the language before it
 * fills the labels and wires the mode toggles, and Start schedules the verification and sign-in
 * panels. Each opening rebuilds the character preview and the daily challenge display, and each
 * closing remembers the selected mode for the next opening. A play press goes through Play, which
 * may put a trial popup in front, to doPlay, which acts on the selected toggle. Progress, coins
 * and one-time flags are kept in SaveManager and written out with explicit Save calls.
 */
#include "meta/menu/MainMenuControllerPanel.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <vector>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/LocalizedLabel.h"
#include "core/gui/files/OpenFilePopup.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "engine/io/Preferences.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/World.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/EndlessData.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/daily/DailyEventController.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MenuPlay.h"
#include "meta/menu/MenuToggle.h"
#include "meta/menu/SignIn_Seven.h"
#include "meta/options/FontManager.h"
#include "meta/rewards/PhysicalStrength.h"
#include "platform/localization/Localization.h"
#include "platform/time/DateTime.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::PanelMessages;

namespace {

constexpr int kPreviewLayer = 30;
constexpr float kPreviewScale = 200.0f;

// Setting an object's layer here covers that object alone, so the function calls itself for each
// child until the whole tree carries the layer.
void SetLayerRecursive(engine::GameObject& object, int layer) {
    object.SetLayer(layer);
    engine::Transform* transform = object.transform();
    for (size_t i = 0; i < transform->ChildCount(); ++i)
        SetLayerRecursive(*transform->GetChild(i)->gameObject(), layer);
}

}  // namespace

void MainMenuControllerPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("gameModeText", gameModeText);
    v.Field("playToggleGroup", playToggleGroup);
    v.Field("raceModeToggle", raceModeToggle);
    v.Field("adventureModeToggle", adventureModeToggle);
    v.Field("endlessModeToggle", endlessModeToggle);
    v.Field("relayModeToggle", relayModeToggle);
    v.Field("selectedCharacterPosition", selectedCharacterPosition);
    v.Field("SignButton", SignButton);
    v.Field("dailyChallengeDifficultyText", dailyChallengeDifficultyText);
    v.Field("dailyChallengePercentText", dailyChallengePercentText);
    v.Field("dailyChallengeCountdownText", dailyChallengeCountdownText);
    v.Field("adCoinsReward", adCoinsReward);
    v.Field("newMusicText", newMusicText);
    v.Field("GameCountTimeText", GameCountTimeText);
    v.Field("PhysicalValuesText", PhysicalValuesText);
}

// Seven significant digits without trailing zeros: 12.5f gives "12.5" and 60.0f gives "60". Very
// large or small values switch to an exponent, and even those fit well inside the 32 bytes.
std::string MainMenuControllerPanel::BestTimeText(float seconds) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(seconds));
    return buffer;
}

// The result is also the last part of a localisation key, as in "MainMenu.Mode." + "race", so
// changing a name here means changing the key in the language data too.
std::string MainMenuControllerPanel::ModeName(GameMode mode) {
    switch (mode) {
        case GameMode::race: return "race";
        case GameMode::adventure: return "adventure";
        case GameMode::endless: return "endless";
        case GameMode::relay: return "relay";
        case GameMode::none: break;
    }
    return "none";
}

void MainMenuControllerPanel::Awake() {
    GiuPanel::Awake();
    SaveManager* save = SaveManager::Instance();
    // The language is set before the mode label is refreshed further down, so that the label's
    // first text is already in the saved language. Without a save manager the default language is
    // used.
    platform::Localization::Shared().SetLanguageOrDefault(
        save != nullptr ? save->GetLanguageCode(platform::Localization::kDefaultLanguage)
                        : std::string(platform::Localization::kDefaultLanguage));
    FontManager::Instance();  // the labels take their language's font from it
    engine::ShaderGlobals::DisableKeyword(kWorldMapKeyword);
    if (MyToggleGroup* group = playToggleGroup.Get()) {
        for (MenuToggle* toggle : Toggles())
            if (toggle != nullptr) group->Add(toggle);
    }
    // The mode line is a label, so it follows a change of language like the others.
    if (engine::Text* text = gameModeText.Get()) {
        LocalizedLabel* label = text->gameObject()->GetComponent<LocalizedLabel>();
        // The label component is added when the text object has none, so the mode listener below
        // can find it later through GetComponent.
        if (label == nullptr) label = text->gameObject()->AddComponent<LocalizedLabel>();
        label->key = "MainMenu.Mode.SelectGameMode";
        label->upperCase = true;
        label->Refresh();
    }
    const engine::Handle<engine::Text> modeText = gameModeText;
    // The listener captures a handle to the text and looks the label up at each call, so a mode
    // change after the text is destroyed returns early. It changes just the key; upperCase stays
    // as set above.
    onModeSelection.Add([modeText](GameMode mode) {
        engine::Text* text = modeText.Get();
        LocalizedLabel* label = text != nullptr ? text->gameObject()->GetComponent<LocalizedLabel>() : nullptr;
        if (label == nullptr) return;
        label->key = "MainMenu.Mode." + ModeName(mode);
        label->Refresh();
    });
    // Gives the first OnOpened a toggle to select; from then on OnWillClosed overwrites it with
    // the player's own choice.
    lastPlayedModeToggle = adventureModeToggle;
    if (engine::Text* reward = adCoinsReward.Get()) {
        const ConfigDatabase* config = ConfigDatabase::Instance();
        // Shows the same configured amount that onWatchAd grants, for example "+50" for a
        // coinsReward of 50, or "+0" without a configuration.
        reward->SetText("+" + std::to_string(config != nullptr ? config->adConfig.coinsReward : 0));
    }
    // The button goes once the sign number has passed the last day: a number equal to kDays still
    // shows it, kDays + 1 hides it.
    if (save != nullptr && save->GetSignNumber() > SignIn_Seven::kDays) {
        if (engine::GameObject* button = SignButton.Get()) button->SetActive(false);
        Logger::LogError("关闭签到按钮：");
    }
    InitialiseListOnce();
}

// Seeds the sign-in section a single time. The flag under kListInitialisedKey is tested for
// presence, not for its text, so removing it would make the next start write the starting list
// over the stored one.
void MainMenuControllerPanel::InitialiseListOnce() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr || save->GetSignIn(kListInitialisedKey)) return;
    save->SetSignIn(kListInitialisedKey, "Frist");
    // Entry 0 of number is not stored; the keys run from kBestListKey + "1" up to the last index,
    // so a reader of the list must count from 1 as well.
    for (size_t i = 1; i < number.size(); ++i)
        save->SetSignIn(kBestListKey + std::to_string(i), BestTimeText(number[i]));
    save->SetSignIn(kAdCoinMultipleKey, "0");
    save->Save(SaveDataType::SignIn, false);
}

void MainMenuControllerPanel::OnEnable() {
    GiuPanel::OnEnable();
    Logger::LogError("是否到达主界面！");
    // The text handles are handed over on every enable, so PhysicalStrength is pointed at this
    // panel's texts again after another screen has been shown.
    if (PhysicalStrength* stamina = PhysicalStrength::Instance())
        stamina->ShowStaminaOn(GameCountTimeText, PhysicalValuesText);
}

void MainMenuControllerPanel::Start() {
    GiuPanel::Start();
    // Both conditions are read once, before either routine waits, so a verification completed in
    // the meantime does not change the order chosen here.
    verificationDue = !AuthenticationPanel::IsVerified();
    SaveManager* save = SaveManager::Instance();
    signInDue = save != nullptr && SignIn_Seven::IsDue(*save, platform::DateTime::Now());
    if (verificationDue) StartCoroutine(OpenVerification());
    if (signInDue) {
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) {
            // The sign-in routine may have to wait until the player is done with the verification
            // panel, so it runs on the manager and not on this menu panel. The fallback without a
            // manager passes false, because there is then no verification panel to wait for.
            manager->StartCoroutine(OpenSignIn(verificationDue));
        } else {
            StartCoroutine(OpenSignIn(false));
        }
    }
}

engine::Routine MainMenuControllerPanel::OpenVerification() {
    co_await engine::WaitForSeconds(kAutoPanelDelay);
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPanel(AuthenticationPanel::kPanelId);
    Logger::LogError("自动认证！");
}

// Both routines start with the same delay. When verification is due as well, this one continues
// past the delay until that panel is gone, so the two panels are not requested on top of each
// other.
engine::Routine MainMenuControllerPanel::OpenSignIn(bool afterVerification) {
    co_await engine::WaitForSeconds(kAutoPanelDelay);
    if (afterVerification) {
        // One frame for the verification request to be taken, then until it has closed.
        co_await engine::NextFrame();
        co_await engine::WaitUntil([] {
            GuiPanelManager* manager = GuiPanelManager::Instance();
            if (manager == nullptr) return true;
            // A pending open request counts as not closed, whichever panel it names: between the
            // request and the panel becoming current, the tests below would otherwise take the
            // panel for closed.
            if (manager->CurrentPanel() == AuthenticationPanel::kPanelId || manager->requestToOpenPanelId) return false;
            const auto found = manager->loadedPanels.find(AuthenticationPanel::kPanelId);
            // Closed can mean two things here: the panel is no longer loaded or its handle is
            // empty, or it is still loaded but inactive. Either ends the wait.
            if (found == manager->loadedPanels.end() || found->second.Get() == nullptr) return true;
            engine::GameObject* panel = found->second->gameObject();
            return !panel->ActiveInHierarchy();
        });
    }
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPanel(SignIn_Seven::kPanelId);
    Logger::LogError("自动打开签到界面！");
}

void MainMenuControllerPanel::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(std::move(messages));
    SaveManager* save = SaveManager::Instance();
    // The trial character is cleared before SpawnCharacter asks the save for the used character,
    // so keep this ahead of the preview.
    if (save != nullptr) save->EmptyTrialCharacter();
    PostRenderEffect::RefreshNormalEffect();
    // The metal keyword is off while the menu is open; OnWillClosed turns it on again. The two
    // calls must stay paired.
    engine::ShaderGlobals::DisableKeyword(kMetalKeyword);
    if (MenuToggle* toggle = lastPlayedModeToggle.Get()) toggle->OnOpenedSelect();
    SpawnCharacter();
    InitDailyChallengeStuff();
    if (engine::GameObject* badge = newMusicText.Get())
        badge->SetActive(save != nullptr && save->IsNewMusicAvailable());
}

void MainMenuControllerPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    engine::ShaderGlobals::EnableKeyword(kMetalKeyword);
    MyToggleGroup* group = playToggleGroup.Get();
    // The group hands back its general toggle type, hence the cast. With nothing selected the
    // result is null, and the next OnOpened then leaves the selection alone.
    lastPlayedModeToggle = group != nullptr ? dynamic_cast<MenuToggle*>(group->GetSelected()) : nullptr;
}

// Gives a result only when at least one day has passed since the stored launch time, so a second
// opening on the same day reports nothing. When both difficulties are waiting, Medium comes first
// and Hard stays flagged for a later call.
std::optional<DailyChallengeDifficulty> MainMenuControllerPanel::DueUnlockNotification() const {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return std::nullopt;
    const bool newDay = DailyEventController::DaysSincePreviousTime(save->GetLastGameLaunchTime().ToBinary()) > 0;
    if (!newDay) return std::nullopt;
    for (DailyChallengeDifficulty difficulty : {DailyChallengeDifficulty::Medium, DailyChallengeDifficulty::Hard}) {
        if (save->GetDailyChallengeUnlockedNotificationIsNeededToShow(difficulty)) return difficulty;
    }
    return std::nullopt;
}

// The order matters: DueUnlockNotification measures from the previous launch time, so it has to
// run before RegisterGameLaunch is given the present one. The other way round, no day would appear
// to have passed and the popup would not come up.
void MainMenuControllerPanel::InitDailyChallengeStuff() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    if (const std::optional<DailyChallengeDifficulty> unlocked = DueUnlockNotification()) {
        const bool medium = *unlocked == DailyChallengeDifficulty::Medium;
        Logger::Log(medium ? "Need medium daily challenge unlocked popup" : "Need hard daily challenge unlocked popup",
                    engine::Color{1.0f, 0.92f, 0.016f, 1.0f});
        const char* key = medium ? "DailyChallenge.MediumDifficultyUnlocked" : "DailyChallenge.HardDifficultyUnlocked";
        PanelMessages messages = GenericMessageData::New()
                                     ->Header(GuiText::UpperLocalized("DailyChallenge.DifficultyUnlocked"))
                                     ->Message({GuiText::UpperLocalized(key)})
                                     ->Okay(nullptr)
                                     ->Closeable(nullptr)
                                     ->ToDictionary();
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPopup(kGenericPopup, messages);
        // Clearing the flag keeps the same difficulty from being announced again on the next new
        // day.
        save->SetDailyChallengeUnlockedNotification(*unlocked, false);
    }
    save->ClearOldDailyChallengeProgress();
    save->RegisterGameLaunch(platform::DateTime::Now());
    Logger::Log("Next Save coming from | MainMenuControllerPanel", engine::Color::Green());
    // One save after the notification flag, the old progress and the launch time have all been
    // updated, instead of one for each.
    save->Save(SaveDataType::InGameSaveData, false);
    SetupDailyChallengeIndicator();
    StartCoroutine(DailyEventController::CountDownCoroutine(dailyChallengeCountdownText));
}

void MainMenuControllerPanel::SetupDailyChallengeIndicator() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    const DailyChallengeDifficulty difficulty = save->GetDailyChallengeDifficulty();
    if (engine::Text* text = dailyChallengeDifficultyText.Get()) {
        // Without a chosen difficulty the text becomes a prompt to select one; otherwise the
        // difficulty's own name completes the key.
        const std::string key = difficulty == DailyChallengeDifficulty::Unselected
                                    ? std::string("DailyChallenge.SelectDifficulty")
                                    : "DailyChallenge." + std::string(ToName(difficulty));
        text->SetText(GuiText::UpperLocalized(key));
    }
    if (engine::Text* text = dailyChallengePercentText.Get())
        text->SetText(std::to_string(save->GetDailyChallengePercentage()) + "%");
}

void MainMenuControllerPanel::DeactivateSelectedLaserBeforeMenuAnimation() {
    if (MenuToggle* toggle = lastPlayedModeToggle.Get())
        if (engine::GameObject* beam = toggle->laser.Get()) beam->SetActive(false);
}

// Replaces the preview from scratch on each opening. The old model is removed before anything is
// checked, so if the anchor, a manager or the prefab is missing the spot stays empty and does not
// show an outdated character.
void MainMenuControllerPanel::SpawnCharacter() {
    if (engine::GameObject* old = selectedCharaterObject.Get()) engine::Destroy(old);
    selectedCharaterObject = nullptr;
    engine::Transform* anchor = selectedCharacterPosition.Get();
    SaveManager* save = SaveManager::Instance();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (anchor == nullptr || save == nullptr || registry == nullptr) return;
    engine::GameObject* model = registry->GetBallPrefab(save->GetUsedCharacter());
    if (model == nullptr) return;
    // A model takes its parent's layer once it has dressed itself, so the anchor carries it too.
    anchor->gameObject()->SetLayer(kPreviewLayer);
    engine::GameObject* preview = gameObject()->world().Instantiate(*model, anchor);
    // The preview is made from the same prefab the game plays with, so its Ball component is
    // switched off to keep it a mere display model.
    if (Ball* ball = preview->GetComponent<Ball>()) ball->SetEnabled(false);
    preview->transform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Multiplies the prefab's own scale instead of replacing it, so differences between models
    // survive: a scale of 0.5 becomes 100, and 1 becomes 200.
    preview->transform()->SetLocalScale(preview->transform()->LocalScale() * kPreviewScale);
    SetLayerRecursive(*preview, kPreviewLayer);
    // Whole particle objects are deactivated, so anything else attached to those objects or below
    // them disappears from the preview too.
    for (engine::ParticleSystem* particles : preview->GetComponentsInChildren<engine::ParticleSystem>()) {
        particles->gameObject()->SetActive(false);
    }
    selectedCharaterObject = preview;
}

// The order is fixed and entries may be null, since a toggle need not be assigned; callers test
// each one. SelectedMode takes the first that is on.
std::array<MenuToggle*, 4> MainMenuControllerPanel::Toggles() const {
    return {raceModeToggle.Get(), adventureModeToggle.Get(), endlessModeToggle.Get(), relayModeToggle.Get()};
}

MainMenuControllerPanel::GameMode MainMenuControllerPanel::SelectedMode() const {
    for (MenuToggle* toggle : Toggles())
        if (toggle != nullptr && toggle->isOn) return toggle->gameMode;
    return GameMode::none;
}

// Goes through the toggle's Select, so the selection changes as it would by the toggle itself. A
// mode without a toggle leaves the current selection as it is.
void MainMenuControllerPanel::SelectMode(GameMode mode) {
    for (MenuToggle* toggle : Toggles()) {
        if (toggle != nullptr && toggle->gameMode == mode) {
            toggle->Select();
            return;
        }
    }
}

// Collects every unowned entry first and then draws one index, so each entry is equally likely.
// None means that a manager is missing or that everything is owned, and Play then starts without a
// trial.
CharacterId MainMenuControllerPanel::GetRandUnownedCharacter() {
    SaveManager* save = SaveManager::Instance();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (save == nullptr || registry == nullptr) return CharacterId::None;
    std::vector<CharacterId> unowned;
    for (const auto& entry : registry->ballPrefabEntries) {
        if (!save->HasOwnedCharacter(entry.id)) unowned.push_back(entry.id);
    }
    // This must come before the draw: with an empty list, size() - 1 would wrap round to the
    // largest size_t and the index would be out of bounds.
    if (unowned.empty()) return CharacterId::None;
    static std::mt19937 random{std::random_device{}()};
    return unowned[std::uniform_int_distribution<size_t>(0, unowned.size() - 1)(random)];
}

void MainMenuControllerPanel::Play() {
    static std::mt19937 random{std::random_device{}()};
    // drawPercent, when set, takes the place of the random number, which makes the choice between
    // trial and direct start predictable.
    const int r = drawPercent ? drawPercent() : std::uniform_int_distribution<int>(0, 99)(random);
    const ConfigDatabase* config = ConfigDatabase::Instance();
    const int chance = config != nullptr ? config->adConfig.trialRoleChance : 0;
    const CharacterId trial = r <= chance ? GetRandUnownedCharacter() : CharacterId::None;
    if (trial != CharacterId::None) {
        auto messages = Varel::GuiManager::NewMessages();
        const engine::Handle<MainMenuControllerPanel> self(this);
        // With a trial on offer the game does not start here; the popup's OnClose starts it
        // through doPlay. The handle guards against the menu having been destroyed while the popup
        // was up.
        messages->Set("OnClose", std::function<void()>([self] {
                          if (MainMenuControllerPanel* panel = self.Get()) panel->doPlay();
                      }));
        messages->Set("TrialRole", trial);
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPopup(kTrialPopup, messages);
    } else {
        doPlay();
    }
    SaveManager* save = SaveManager::Instance();
    // Reports the first press of all and then stores a flag, whose presence alone is tested, so
    // later presses and later sessions skip the block. It runs whether or not a trial popup was
    // opened.
    if (save != nullptr && !save->GetSignIn(kFirstClickKey)) {
        if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent(kFirstClickKey);
        save->SetSignIn(kFirstClickKey, "Frist");
        save->Save(SaveDataType::SignIn, false);
    }
}

// Adventure is the one mode that starts a game. Race, endless and relay log their line and open
// the message popup with type "comingsoon", and with no toggle selected nothing happens.
void MainMenuControllerPanel::doPlay() {
    GuiPanelManager* manager = GuiPanelManager::Instance();
    auto comingSoon = [manager](const char* line) {
        Logger::Log(line);
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set("type", std::string("comingsoon"));
        if (manager != nullptr) manager->OpenPopup(kMessagePopup, messages);
    };
    switch (SelectedMode()) {
        case GameMode::race: comingSoon("PLAY RACE"); break;
        case GameMode::adventure:
            Logger::Log("PLAY ADVENTURE");
            MenuPlay::Adventure();
            break;
        case GameMode::endless: comingSoon("PLAY ENDLESS"); break;
        case GameMode::relay: comingSoon("PLAY RELAY"); break;
        case GameMode::none: break;
    }
}

void MainMenuControllerPanel::PlayDailyChallenge() {
    if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPanel("Daily Challenge Controller Panel");
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent("EnterDailyChallengePanel");
}

void MainMenuControllerPanel::onWatchAd() {
    Logger::Log("主界面看广告代码点！");
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    ads->rewardOwner = engine::Handle<engine::Object>(this);
    // The owner and the callback are set before ShowRewardVideo, so a result that arrives at once
    // already finds them. The callback captures nothing and looks up each manager when it runs, so
    // it does not touch this panel.
    ads->onRewardVideoResult = [](bool result) {
        if (!result) return;
        if (AnalysisManager* analytics = AnalysisManager::Instance()) {
            analytics->onEvent("AdComplete", nlohmann::json{{"point", "GetCoins"}});
        }
        const ConfigDatabase* config = ConfigDatabase::Instance();
        const int coins = config != nullptr ? config->adConfig.coinsReward : 0;
        if (SaveManager* save = SaveManager::Instance()) {
            save->AddCoinsOutsideOfStage(coins);
            // The coins are saved before the reward popup opens, so closing the program while it
            // is shown does not lose them.
            save->Save(SaveDataType::InGameSaveData, false);
        }
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set("coins", coins);
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) manager->OpenPopup("WatchAdReward", messages);
    };
    ads->ShowRewardVideo();
    if (AnalysisManager* analytics = AnalysisManager::Instance()) {
        analytics->onEvent("ClickAd", nlohmann::json{{"point", "GetCoins"}});
    }
}

void MainMenuControllerPanel::DEBUG_GiveMoney() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    save->AddCoinsOutsideOfStage(1000);
    save->AddDiamonds(1000);
    save->Save(SaveDataType::MainMenuSaveData, false);
}

// Marks each level that has a progress entry as finished at 100 percent and skips the rest. Saving
// happens once after both loops, not per level.
void MainMenuControllerPanel::UnlockLevels() {
    SaveManager* save = SaveManager::Instance();
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (save == nullptr || registry == nullptr) return;
    for (int32_t pack = 0; pack < registry->LevelPackCount(); ++pack) {
        const auto levels = static_cast<int32_t>(registry->levelPacks[static_cast<size_t>(pack)].levelResources.size());
        for (int32_t level = 0; level < levels; ++level) {
            if (auto progress = save->GetLevelProgress(pack, level)) {
                progress->percent = 1.0f;
                progress->finished = true;
            }
        }
    }
    save->Save(SaveDataType::MainMenuSaveData, false);
}

// Offers the names of the enabled segments; without a database the list is simply empty. The
// chosen name goes to the static OnOpenSegment, so the popup needs no reference back to this
// panel.
void MainMenuControllerPanel::SelectSegment() {
    std::vector<std::string> names;
    if (SegmentDatabase* segments = SegmentDatabase::Instance()) {
        for (const Segment& segment : segments->segments)
            if (segment.enabled) names.push_back(segment.name);
    }
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(OpenFilePopup::LIST_OF_OPTIONS, std::move(names));
    messages->Set(OpenFilePopup::OKAY_DELEGATE,
                  OpenFilePopup::NameAction([](const std::string& s) { OnOpenSegment(s); }));
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPopup(kSegmentListPopup, messages);
}

// The segment name travels to the in-game scene as EndlessData in the load payload. The table is
// moved into the loader, so it must be filled before the call.
void MainMenuControllerPanel::OnOpenSegment(const std::string& segment) {
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kEndlessData, EndlessData(segment));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
}

// The names come from the buttons' action data and are matched exactly, including case. The result
// tells the caller whether the name is known, not whether the action achieved anything: "Play"
// returns true even with no mode selected.
bool MainMenuControllerPanel::OnAction(std::string_view method) {
    if (method == "Play") {
        Play();
    } else if (method == "PlayDailyChallenge") {
        PlayDailyChallenge();
    } else if (method == "onWatchAd") {
        onWatchAd();
    } else if (method == "Physical_AD") {
        if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD();
    } else if (method == "DeactivateSelectedLaserBeforeMenuAnimation") {
        DeactivateSelectedLaserBeforeMenuAnimation();
    } else if (method == "UnlockLevels") {
        UnlockLevels();
    } else if (method == "SelectSegment") {
        SelectSegment();
    } else if (method == "DEBUG_GiveMoney") {
        DEBUG_GiveMoney();
    } else if (method == "PopTestTimeIsOverTip") {
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop
