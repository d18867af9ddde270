/*
 * Shows the three daily difficulties with their locks, progress and coins, and starts the level
 * for the one picked. OnOpened starts the countdown and calls ShowState, which writes the unlock
 * progress and then lets SetupCoinTextsAndDisabledImages lay the day's choice over it. Starting
 * goes through Play, which records the difficulty, and PlayChallengeWithParams, which saves and
 * loads the scene. What is shown is read afresh from SaveManager and ConfigDatabase, so calling
 * ShowState again is enough to bring the panel up to date.
 */
#include "meta/daily/DailyChallengeControllerPanel.h"

#include <memory>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/core/AnyTable.h"
#include "gameplay/generation/DailyTrack.h"
#include "meta/daily/DailyEventController.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using D = DailyChallengeDifficulty;
// Leaves out Unselected, which has no widget and no coins of its own.
constexpr D kDifficulties[] = {D::Easy, D::Medium, D::Hard};

// Fills the first "{0}", which is three characters long: "Finish {0} times" with 5 becomes "Finish
// 5 times". A translation without the placeholder is returned unchanged.
std::string WithNumber(std::string text, int32_t number) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(number));
    return text;
}

std::string WithName(std::string text, std::string_view name) {
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, name);
    return text;
}

int32_t Coins(const ConfigDatabase* config, D difficulty) {
    if (config == nullptr) return 0;
    switch (difficulty) {
        case D::Medium: return config->dailyCoinsConfig.mediumCoins;
        case D::Hard: return config->dailyCoinsConfig.hardCoins;
        // Easy takes this branch; the callers do not pass Unselected.
        default: return config->dailyCoinsConfig.easyCoins;
    }
}

}  // namespace

void DailyChallengeControllerPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("easyLock", easyLock);
    v.Field("mediumLock", mediumLock);
    v.Field("hardLock", hardLock);
    v.Field("timeRemainingText", timeRemainingText);
    v.Field("chooseDifficultyForTheDayText", chooseDifficultyForTheDayText);
    v.Field("debugObjects", debugObjects);
}

// Gives null for Unselected and for a widget that is not set or no longer exists, so callers check
// the result.
DailyChallengeDifficultyObject* DailyChallengeControllerPanel::Widget(D difficulty) const {
    switch (difficulty) {
        case D::Easy: return easyLock.Get();
        case D::Medium: return mediumLock.Get();
        case D::Hard: return hardLock.Get();
        default: return nullptr;
    }
}

void DailyChallengeControllerPanel::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(std::move(messages));
    for (const auto& object : debugObjects) {
        if (engine::GameObject* o = object.Get()) o->SetActive(Varel::DebugMode::IsDebug());
    }
    // OnOpened also runs from the debug actions while the panel is open; without the stop, two
    // countdowns would write to the same text.
    if (countdown_) StopCoroutine(countdown_);
    countdown_ = StartCoroutine(DailyEventController::CountDownCoroutine(timeRemainingText));
    ShowState();
}

void DailyChallengeControllerPanel::Awake() {
    GiuPanel::Awake();
    const engine::Handle<DailyChallengeControllerPanel> self(this);
    // The listener holds a handle because the language can change when the panel no longer exists.
    // A hidden panel is skipped, as OnOpened writes its texts again when it is next opened.
    languageToken_ = platform::Localization::Shared().LanguageChanged().Add([self](const platform::Localization&) {
        DailyChallengeControllerPanel* panel = self.Get();
        if (panel != nullptr && panel->gameObject()->ActiveInHierarchy()) panel->ShowState();
    });
}

void DailyChallengeControllerPanel::OnDestroy() {
    platform::Localization::Shared().LanguageChanged().Remove(languageToken_);
}

// Can be called again at any time while the panel is shown. Without a save manager or a
// configuration the counts fall back to 0 and Easy alone is unlocked.
void DailyChallengeControllerPanel::ShowState() {
    SaveManager* save = SaveManager::Instance();
    const ConfigDatabase* config = ConfigDatabase::Instance();
    const int32_t noOfEasy = config ? config->dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfEasy : 0;
    const int32_t noOfMedium = config ? config->dailyNumberOfCompletionNeededToUnlockNextDifficulty.noOfMedium : 0;
    const int32_t easyDone = save ? save->GetDailyChallengeCompletions(D::Easy) : 0;
    const int32_t mediumDone = save ? save->GetDailyChallengeCompletions(D::Medium) : 0;
    if (DailyChallengeDifficultyObject* medium = mediumLock.Get()) {
        // A difficulty shows the progress on the one below it: with one easy completion out of
        // three needed, the medium widget reads "1/3". The hard widget counts medium completions
        // in the same way.
        DailyChallengeDifficultyObject::SetText(medium->completionText,
                                                std::to_string(easyDone) + "/" + std::to_string(noOfEasy));
        DailyChallengeDifficultyObject::SetText(
            medium->completeDescriptionText, WithNumber(GuiText::Localized("DailyChallenge.CompleteEasy"), noOfEasy));
    }
    if (DailyChallengeDifficultyObject* hard = hardLock.Get()) {
        DailyChallengeDifficultyObject::SetText(hard->completionText,
                                                std::to_string(mediumDone) + "/" + std::to_string(noOfMedium));
        DailyChallengeDifficultyObject::SetText(
            hard->completeDescriptionText, WithNumber(GuiText::Localized("DailyChallenge.CompleteMedium"), noOfMedium));
    }
    for (D d : kDifficulties) {
        DailyChallengeDifficultyObject* widget = Widget(d);
        if (widget == nullptr) continue;
        // Easy needs no unlocking, so it stays open even without a save manager.
        widget->IsUnlocked(d == D::Easy || (save != nullptr && save->IsDailyChallengeDifficultyUnlocked(d)));
    }
    // Comes last because it replaces some of the description texts written above.
    SetupCoinTextsAndDisabledImages();
}

// Works in layers: first all widgets go back to their neutral look, then the day's choice is
// applied, and last the notes on new unlocks. A later layer overwrites the texts of an earlier
// one, so the order matters.
void DailyChallengeControllerPanel::SetupCoinTextsAndDisabledImages() {
    SaveManager* save = SaveManager::Instance();
    const ConfigDatabase* config = ConfigDatabase::Instance();
    const int32_t collected = save ? save->GetDailyChallengeCollectedCoinsThisDay() : 0;
    for (D d : kDifficulties) {
        DailyChallengeDifficultyObject* widget = Widget(d);
        if (widget == nullptr) continue;
        DailyChallengeDifficultyObject::SetText(widget->coinText, "+ " + std::to_string(Coins(config, d)));
        DailyChallengeDifficultyObject::SetText(widget->percentText, "");
        // Undoes the disabling from an earlier call, for example when the day's progress has been
        // cleared since.
        widget->IsDisabled(false);
    }
    // A missing save manager counts as Unselected, so the else branch below can use save without a
    // check.
    const D chosen = save ? save->GetDailyChallengeDifficulty() : D::Unselected;
    if (chosen == D::Unselected) {
        DailyChallengeDifficultyObject::SetText(chooseDifficultyForTheDayText,
                                                GuiText::UpperLocalized("DailyChallenge.ChooseDifficultyForTheDay"));
    } else {
        if (DailyChallengeDifficultyObject* widget = Widget(chosen)) {
            // Replaces the plain reward with the day's progress: "+ 50" becomes "20 / 50" once 20
            // coins are collected.
            DailyChallengeDifficultyObject::SetText(
                widget->coinText, std::to_string(collected) + " / " + std::to_string(Coins(config, chosen)));
            DailyChallengeDifficultyObject::SetText(widget->percentText,
                                                    std::to_string(save->GetDailyChallengePercentage()) + "%");
        }
        for (D d : kDifficulties) {
            if (d == chosen) continue;
            // Difficulties that are still locked are passed over, so they keep the text on how to
            // unlock them; the open ones are disabled because the day's choice is made.
            const bool open = d == D::Easy || save->IsDailyChallengeDifficultyUnlocked(d);
            DailyChallengeDifficultyObject* widget = Widget(d);
            if (!open || widget == nullptr) continue;
            widget->IsDisabled(true);
            DailyChallengeDifficultyObject::SetText(widget->completeDescriptionText,
                                                    GuiText::Localized("DailyChallenge.DifficultyAlreadySelected"));
        }
        DailyChallengeDifficultyObject::SetText(
            chooseDifficultyForTheDayText,
            GuiText::Upper(WithName(GuiText::Localized("DailyChallenge.DifficultyForTheDay"), ToName(chosen))));
    }
    // The neutral texts above are written even without a save manager, but the unlock notes need
    // one.
    if (save == nullptr) return;
    for (D d : {D::Medium, D::Hard}) {
        DailyChallengeDifficultyObject* widget = Widget(d);
        // Runs after the disabling step, so for a difficulty that is both passed over today and
        // newly unlocked the unlock note is the text that stays.
        if (widget != nullptr && save->GetDailyChallengeIsFreshlyUnlocked(d)) {
            DailyChallengeDifficultyObject::SetText(widget->completeDescriptionText,
                                                    GuiText::Localized("DailyChallenge.DifficultyFreshlyUnlocked"));
        }
    }
}

// Records the choice first, so that the save made in PlayChallengeWithParams includes it. Without
// a save manager no level is started.
void DailyChallengeControllerPanel::Play(D difficulty) {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    save->SetDailyChallengeDifficulty(difficulty);
    PlayChallengeWithParams(DailyTrack::MakeData(difficulty, DailyEventController::Now()));
}

void DailyChallengeControllerPanel::PlayChallengeWithParams(DailyChallengeData data) {
    // Written before the scene changes, so the chosen difficulty is handed to the save before the
    // level loads.
    if (SaveManager* save = SaveManager::Instance()) save->Save(SaveDataType::InGameSaveData, false);
    auto payload = std::make_shared<engine::AnyTable>();
    // The level gets its challenge through the payload under this key; data is moved in and must
    // not be used afterwards.
    payload->Set(PayloadKeys::kDailyChallenge, std::move(data));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
}

void DailyChallengeControllerPanel::DEBUG_UnlockAllDifficulty() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    save->UnlockDailyChallengeDifficulty(D::Medium);
    save->UnlockDailyChallengeDifficulty(D::Hard);
    save->Save(SaveDataType::InGameSaveData, false);
    // Runs the opening steps again without messages, so that locks, texts and countdown show the
    // new state.
    OnOpened(nullptr);
}

void DailyChallengeControllerPanel::DEBUG_TimeTravelOneDayForward() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    // Clears the stored progress and leaves the clock alone, so the countdown still runs to the
    // same moment.
    save->ClearDailyChallengeProgress();
    save->Save(SaveDataType::InGameSaveData, false);
    OnOpened(nullptr);
}

// Returns false for an unknown name. A known name gives true even when its action did nothing,
// such as a play without a save manager.
bool DailyChallengeControllerPanel::OnAction(std::string_view method) {
    if (method == "PlayEasy") {
        PlayEasy();
    } else if (method == "PlayMedium") {
        PlayMedium();
    } else if (method == "PlayHard") {
        PlayHard();
    } else if (method == "DEBUG_UnlockAllDifficulty") {
        DEBUG_UnlockAllDifficulty();
    } else if (method == "DEBUG_TimeTravelOneDayForward") {
        DEBUG_TimeTravelOneDayForward();
    } else if (method == "DebugAlwaysRandom") {
        DebugAlwaysRandom();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop
