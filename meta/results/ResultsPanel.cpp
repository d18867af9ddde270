/*
 * Presents the outcome of a run and offers to multiply its coins for a video. OnOpened fills the
 * texts by game mode, prepares the coin offer, updates the ranking through ListOfRanking and binds
 * the buttons. An offer index kept in the save links the openings: it selects multiplier, colours
 * and caption, rises when the player leaves without taking the offer, and returns to 0 after a
 * rewarded video. The flag ceshi_bool tells the leaving handlers whether the offer still counts as
 * open.
 */
#include "meta/results/ResultsPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/gui/GuiButton.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/anim/Animator.h"
#include "engine/time/Time.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameController.h"
#include "gameplay/stats/PlayStatsController.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/results/SatiricCommentDatabase.h"
#include "meta/rewards/PhysicalStrength.h"

namespace tilehop {

using Varel::GuiManager::GuiButton;
using Varel::GuiManager::PanelMessages;

namespace {

// Reads a stored time. A missing or empty entry is a normal "no record" and stays silent, while
// text without a leading number, or an infinite or NaN value, is logged and then treated the same
// way. Characters after a valid number are ignored.
std::optional<float> ReadSeconds(const std::optional<std::string>& text) {
    if (!text || text->empty()) return std::nullopt;
    char* end = nullptr;
    const float value = std::strtof(text->c_str(), &end);
    if (end == text->c_str() || !std::isfinite(value)) {
        Logger::LogError("ResultsPanel: the stored time \"" + *text + "\" is not a number; ignored");
        return std::nullopt;
    }
    return value;
}

std::string SecondsForStore(float seconds) {
    char text[32];
    // Without a format argument to_chars writes the shortest text that reads back as the same
    // float, so storing a record does not shift it. No terminator is written, which is why the
    // string is built up to result.ptr.
    const auto result = std::to_chars(text, text + sizeof text, seconds);
    return std::string(text, result.ptr);
}

void SetActive(engine::Handle<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

void SetButtonShown(engine::Handle<GuiButton>& button, bool shown) {
    if (GuiButton* b = button.Get()) b->gameObject()->SetActive(shown);
}

void SendAdEvent(const char* eventid) {
    if (AnalysisManager* analytics = AnalysisManager::Instance())
        analytics->onEvent(eventid, nlohmann::json{{"point", "MoreCoins"}});
}

}  // namespace

void ResultsPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("levelNameText", levelNameText);
    v.Field("percentText", percentText);
    v.Field("bestPercentText", bestPercentText);
    v.Field("timeText", timeText);
    v.Field("satiricCommentText", satiricCommentText);
    v.Field("toDoubleCoinText", toDoubleCoinText);
    v.Field("okayButton", okayButton);
    v.Field("restartButton", restartButton);
    v.Field("nextButton", nextButton);
    v.Field("doubleButton", doubleButton);
    v.Field("activeIfdoubleCoins", activeIfdoubleCoins);
    v.Field("activeIfSuccess", activeIfSuccess);
    v.Field("activeIfFail", activeIfFail);
    v.Field("bestLabel", bestLabel);
    v.Field("recordText", recordText);
    v.Field("bestTimeText", bestTimeText);
    v.Field("PersonalBestTxt", PersonalBestTxt);
    v.Field("BestListTxt", BestListTxt);
    v.Field("RankingList", RankingList);
    v.Field("adCoinMultiple", adCoinMultiple);
    v.Field("shine", shine);
    v.Field("shine2", shine2);
    v.Field("purple", purple);
    v.Field("purple2", purple2);
    v.Field("ceshi", ceshi);
    v.Field("GameCountTimeText", GameCountTimeText);
    v.Field("PhysicalValuesText", PhysicalValuesText);
}

// ---- rules

int32_t ResultsPanel::GetLevelNumber(int32_t levelPack, int32_t levelNumber) {
    const PrefabDatabase* registry = PrefabDatabase::Instance();
    if (registry == nullptr || levelPack < 0 || levelNumber < 0) return -1;
    if (levelPack >= registry->LevelPackCount() || levelNumber >= registry->LevelPackSize(levelPack)) return -1;
    int32_t number = 0;
    // Adds the sizes of all earlier packs to the index inside the pack. With packs of 10 levels,
    // pack 1 and level 2 give 10 + 2 = 12, and the very first level gives 0. Indices outside the
    // registry have already returned -1.
    for (int32_t pack = 0; pack < levelPack; ++pack) number += registry->LevelPackSize(pack);
    return number + levelNumber;
}

int32_t ResultsPanel::GetLevelNumber() {
    GameController* game = GameController::Instance();
    if (game == nullptr || !game->stageData) return -1;
    return GetLevelNumber(game->stageData->levelPackNumber, game->stageData->levelNumber);
}

std::string ResultsPanel::PercentText(float fraction) {
    // 0.125 becomes 12.5 and shows "12%", while 0.375 becomes 37.5 and shows "38%". Rounding can
    // also show "100%" for a run that is not finished, such as 0.996, so the text must not be used
    // to decide success.
    const double percent = std::nearbyint(static_cast<double>(fraction) * 100.0);  // halves to even
    return std::to_string(static_cast<int64_t>(percent)) + "%";
}

// Beats divided by beats per minute give minutes, hence the factor 60: at a BPM of 120, 60 beats
// are 30 seconds.
float ResultsPanel::RunSeconds(int32_t beats) { return static_cast<float>(beats) / GameController::BPM * 60.0f; }

std::string ResultsPanel::TimeText(float seconds) {
    // 48 characters hold even the largest float written with two decimals, its sign and the unit.
    char text[48];
    std::snprintf(text, sizeof text, "%.2f s", static_cast<double>(seconds));
    return text;
}

// Reads the stored offer index and always returns a value from 0 to kMaxOfferIndex. Missing, empty
// or unreadable text gives 0, and a number outside the range is moved to the nearer end.
int32_t ResultsPanel::ReadOfferIndex(SaveManager& save) {
    const std::optional<std::string> stored = save.GetSignIn(kAdCoinMultipleKey);
    if (!stored || stored->empty()) return 0;
    int32_t value = 0;
    const auto result = std::from_chars(stored->data(), stored->data() + stored->size(), value);
    if (result.ec != std::errc()) {
        Logger::LogError("ResultsPanel: the offer index \"" + *stored + "\" is not a number; 0 is used");
        return 0;
    }
    return std::clamp(value, 0, kMaxOfferIndex);
}

int32_t ResultsPanel::Multiplier(int32_t offerIndex) const {
    // With no multipliers set the coins count once. An index beyond the list uses its last entry:
    // for the values 2, 3 and 4, index 5 gives 4.
    if (adCoinMultiple.empty()) return 1;
    const int32_t last = static_cast<int32_t>(adCoinMultiple.size()) - 1;
    return adCoinMultiple[static_cast<size_t>(std::clamp(offerIndex, 0, last))];
}

// Updates the stored personal best of a level and returns the two texts to show. The time of an
// unfinished run is never stored, but earlier records are still shown for it.
ResultsPanel::Ranking ResultsPanel::UpdateRanking(SaveManager& save, int32_t levelNumber, float progress,
                                                  float seconds) {
    const std::string personalKey = kPersonalBestKey + std::to_string(levelNumber);
    const std::string listKey = kBestListKey + std::to_string(levelNumber);
    const bool finished = progress == 1.0f;
    std::optional<float> personal = ReadSeconds(save.GetSignIn(personalKey));
    // Only a strictly faster time replaces the record: with 40 s stored, a run of 35 s is written
    // and one of 40 s or 45 s is not.
    if (finished && (!personal || *personal > seconds)) {
        personal = seconds;
        save.SetSignIn(personalKey, SecondsForStore(seconds));
        save.Save(SaveDataType::SignIn);
    }
    Ranking ranking;
    ranking.personalBest = personal ? TimeText(*personal) : kNoRecord;
    const std::optional<float> list = ReadSeconds(save.GetSignIn(listKey));
    // The faster of the stored list time and the personal best is shown. A list time of 30 s beats
    // a personal 35 s, while a list time of 50 s gives way to it. The list entry itself is not
    // rewritten here.
    if (list && (!personal || *list < *personal)) {
        ranking.bestList = TimeText(*list);
    } else if (personal) {
        ranking.bestList = TimeText(*personal);
    } else {
        ranking.bestList = "-";
    }
    return ranking;
}

// ---- the screen

void ResultsPanel::SetObjects(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active) {
    for (const auto& handle : objects) {
        if (engine::GameObject* o = handle.Get()) o->SetActive(active);
    }
}

void ResultsPanel::OnOpened(PanelMessages messages) {
    // Emptied first because only stage and daily runs set a comment; otherwise another mode would
    // start the text of the previous opening again at the end.
    comment.clear();
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) {
        // The texts are handed over before the timer is touched, so that the stamina object
        // already has this screen's texts when it updates. Below the refill maximum a coroutine
        // follows the refill, otherwise the timer is blanked.
        stamina->SetScreenTexts(GameCountTimeText.Get(), PhysicalValuesText.Get());
        if (stamina->PhysicalValues < PhysicalStrength::kRefillMaximum) {
            StartCoroutine(stamina->CheckForResettingQuestData());
        } else {
            stamina->UpdateRefreshTimer("");
        }
    }
    GiuPanel::OnOpened(messages);

    GameController* game = GameController::Instance();
    if (game == nullptr) {
        SetText(levelNameText, "NOPE");
        // Without a game there are no statistics, so the offer, the ranking and the button
        // handlers are left out as well.
        return;
    }
    SaveManager* save = SaveManager::Instance();
    const PlayStats& stats = game->GetPlayStats();
    SetText(satiricCommentText, "");
    if (engine::Text* text = satiricCommentText.Get()) text->gameObject()->SetActive(false);
    // The record marks start hidden, since only the stage and daily blocks below decide about
    // them.
    SetActive(recordText, false);
    SetActive(bestTimeText, false);

    SatiricCommentDatabase* comments = SatiricCommentDatabase::Instance();
    const bool finished = stats.progress >= 1.0f;
    // The mode blocks from here on are separate checks and not an else chain. Where more than one
    // applies, the later block overwrites the texts of the earlier one, so their order matters.
    if (game->IsTutorial()) {
        SetText(levelNameText, "Failed");
        SetText(percentText, PercentText(stats.progress));
        SetText(bestPercentText, "");
        SetActive(bestLabel, false);
        SetButtonShown(nextButton, false);
        // A completed tutorial replaces the "Failed" written just above and hides the restart
        // buttons.
        if (finished) {
            SetText(levelNameText, "Yaaaay!");
            for (auto& button : restartButton) SetButtonShown(button, false);
        }
    }
    if (game->stageData) {
        const int32_t pack = game->stageData->levelPackNumber;
        const int32_t level = game->stageData->levelNumber;
        const int32_t n = GetLevelNumber(pack, level);
        // Marks the offer of this stage run as still open. A rewarded video clears the flag, and
        // RaiseOfferIndexWhenDeclined tests it.
        ceshi_bool = true;
        if (ShowsInterstitial(n)) {
            if (AdvertManager* ads = AdvertManager::Instance()) ads->PlaqueAd();
        }
        // Pack 1 with level number 12 shows the localized text of "Theme1" in upper case followed
        // by " - 12".
        SetText(levelNameText,
                GuiText::Upper(GuiText::Localized("Theme" + std::to_string(pack))) + " - " + std::to_string(n));
        SetText(percentText, PercentText(stats.progress));
        // A level without a stored record, or a missing save, shows a best of 0%.
        const auto progress = save != nullptr ? save->GetLevelProgress(pack, level) : nullptr;
        SetText(bestPercentText, PercentText(progress ? progress->percent : 0.0f));
        SetActive(recordText, stats.wasRecord);
        SetActive(bestTimeText, stats.wasRecordTime);
        if (comments != nullptr) comment = comments->GetNormalStageComment(finished);
        if (engine::Text* text = satiricCommentText.Get()) text->gameObject()->SetActive(true);
        SetButtonShown(nextButton, finished);
        SetObjects(activeIfSuccess, finished);
        SetObjects(activeIfFail, !finished);
        if (stats.progress == 1.0f && (n == 8 || n == 16 || n == 24 || n == 32 || n == 40)) Share();
    }
    if (game->IsEndless()) {
        SetText(levelNameText, "ENDLESS");
        const EndlessController* endless = game->GetEndlessController();
        SetText(percentText,
                "Total " + std::to_string(endless != nullptr ? endless->lastPlayerPos.index : 0) + " tiles");
        SetText(bestPercentText, "");
        SetButtonShown(nextButton, false);
    }
    if (game->IsDailyChallenge()) {
        if (AdvertManager* ads = AdvertManager::Instance()) ads->PlaqueAd();
        SetActive(RankingList, false);
        SetText(levelNameText, GuiText::UpperLocalized("DailyChallenge"));
        SetText(percentText, PercentText(stats.progress));
        SetText(bestPercentText, std::to_string(save != nullptr ? save->GetDailyChallengePercentage() : 0) + "%");
        SetActive(recordText, stats.wasRecord);
        SetActive(bestTimeText, stats.wasRecordTime);
        if (comments != nullptr) comment = comments->GetDailyStageComment(finished);
        if (engine::Text* text = satiricCommentText.Get()) text->gameObject()->SetActive(true);
        SetButtonShown(nextButton, false);
        SetObjects(activeIfSuccess, false);
        SetObjects(activeIfFail, true);
    }

    // A stored "4" starts the cycle again at "0". This has to happen before ReadOfferIndex below,
    // so that amount, colours and caption all belong to the restarted index.
    if (save != nullptr && save->GetSignIn(kAdCoinMultipleKey) == std::optional<std::string>("4")) {
        save->SetSignIn(kAdCoinMultipleKey, "0");
        save->Save(SaveDataType::SignIn);
    }
    const int32_t coins = stats.NumberOfCoinsCollected();
    // With nothing collected there is nothing to multiply, so the whole offer is hidden.
    if (coins == 0) {
        SetButtonShown(doubleButton, false);
        SetObjects(activeIfdoubleCoins, false);
    } else {
        const int32_t k = save != nullptr ? ReadOfferIndex(*save) : 0;
        SetButtonShown(doubleButton, true);
        if (GuiButton* b = doubleButton.Get()) b->SetInteractable(true);
        SetObjects(activeIfdoubleCoins, true);
        // Shows the coins the video would add, not the new balance: 12 coins with a multiplier of
        // 3 show "36". OnDoubleCoinsAdResult pays the same product.
        SetText(toDoubleCoinText, std::to_string(coins * Multiplier(k)));
        // The index is limited to the last colour, so a list shorter than the range of offers
        // repeats its final entry.
        if (!purple.empty() && shine)
            shine->SetColor(purple[static_cast<size_t>(std::min<int32_t>(k, int32_t(purple.size()) - 1))]);
        if (!purple2.empty() && shine2)
            shine2->SetColor(purple2[static_cast<size_t>(std::min<int32_t>(k, int32_t(purple2.size()) - 1))]);
        if (engine::Text* caption = ceshi.Get()) {
            // The caption grows by 5 with each index, so index 2 uses size 60 and the text under
            // "VideoDoubleCoin2".
            caption->fontSize = 50 + 5 * k;
            caption->SetText(GuiText::Localized("VideoDoubleCoin" + std::to_string(k)));
        }
        if (k == 2 || k == 3) {
            if (GuiButton* b = doubleButton.Get())
                if (auto* animator = b->gameObject()->GetComponent<engine::Animator>()) animator->SetBool("zoom", true);
            if (engine::Text* text = toDoubleCoinText.Get())
                if (auto* animator = text->gameObject()->GetComponent<engine::Animator>())
                    animator->SetBool("zoom", true);
        }
    }
    SetText(timeText, TimeText(RunSeconds(stats.numOfBeats)));
    ListOfRanking();
    // Runs after the mode blocks and the offer have decided which buttons are visible and usable.
    AttachHandlers();
    if (!comment.empty()) StartCoroutine(AnimateText(comment));
}

// Passes the time of this run to UpdateRanking and shows the result. Runs without stage data have
// no level number to file a time under and are skipped.
void ResultsPanel::ListOfRanking() {
    GameController* game = GameController::Instance();
    SaveManager* save = SaveManager::Instance();
    if (game == nullptr || save == nullptr || !game->stageData) return;
    const PlayStats& stats = game->GetPlayStats();
    const int32_t n = GetLevelNumber(game->stageData->levelPackNumber, game->stageData->levelNumber);
    const Ranking ranking = UpdateRanking(*save, n, stats.progress, RunSeconds(stats.numOfBeats));
    SetText(PersonalBestTxt, ranking.personalBest);
    SetText(BestListTxt, ranking.bestList);
}

void ResultsPanel::AttachHandlers() {
    // Detaching first keeps one handler per button when the panel is opened again without having
    // closed.
    DetachHandlers();
    engine::Handle<ResultsPanel> self(this);
    // Takes the handler as a member pointer and calls it through a handle, so a click that arrives
    // after the panel is gone does nothing. A missing button is skipped.
    auto bind = [&self](engine::Handle<GuiButton>& button, void (ResultsPanel::*handler)()) {
        GuiButton* b = button.Get();
        engine::Button* engineButton = b != nullptr ? b->buttonComponent.Get() : nullptr;
        if (engineButton == nullptr) return;
        engineButton->onClick.Add([self, handler] {
            if (ResultsPanel* panel = self.Get()) (panel->*handler)();
        });
    };
    bind(okayButton, &ResultsPanel::OnReturnToMainMenuPressed);
    for (auto& button : restartButton) bind(button, &ResultsPanel::RestartGame);
    bind(nextButton, &ResultsPanel::OnNextPressed);
    bind(doubleButton, &ResultsPanel::OnDoublePressed);
}

void ResultsPanel::DetachHandlers() {
    auto clear = [](engine::Handle<GuiButton>& button) {
        GuiButton* b = button.Get();
        if (engine::Button* engineButton = b != nullptr ? b->buttonComponent.Get() : nullptr)
            engineButton->onClick.Clear();
    };
    clear(okayButton);
    for (auto& button : restartButton) clear(button);
    clear(nextButton);
    clear(doubleButton);
}

void ResultsPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    DetachHandlers();
}

// Moves the offer one step up when the player leaves without a rewarded video: index 1 becomes 2,
// and the maximum stays where it is. Nothing changes when no coins were collected, since no offer
// was shown then.
void ResultsPanel::RaiseOfferIndexWhenDeclined() {
    GameController* game = GameController::Instance();
    SaveManager* save = SaveManager::Instance();
    if (game == nullptr || save == nullptr || !ceshi_bool || game->GetPlayStats().NumberOfCoinsCollected() == 0) return;
    save->SetSignIn(kAdCoinMultipleKey, std::to_string(std::min(ReadOfferIndex(*save) + 1, kMaxOfferIndex)));
    save->Save(SaveDataType::SignIn);
}

void ResultsPanel::RestartGame() {
    PhysicalStrength* stamina = PhysicalStrength::Instance();
    GameController* game = GameController::Instance();
    // Without stamina left the press has no effect and the panel stays as it is.
    if (game == nullptr || stamina == nullptr || stamina->PhysicalValues <= 0) return;
    // Level number and stage flag are taken before the restart, so that the charge below is
    // decided by the run shown on this panel.
    const int32_t n =
        game->stageData ? GetLevelNumber(game->stageData->levelPackNumber, game->stageData->levelNumber) : -1;
    const bool stage = game->stageData.has_value();
    game->RestartGame(game->IsTutorial());
    // Replaying a stage costs one stamina, except for level numbers 1 and 2. Runs without stage
    // data cost nothing.
    if (stage && n != 1 && n != 2) {
        stamina->PhysicalValues -= 1;
        stamina->UpCountdownTime();
        Logger::LogError("当前重玩的关卡是！" + std::to_string(n));
    }
    RaiseOfferIndexWhenDeclined();
}

void ResultsPanel::OnNextPressed() {
    // The next-level step raises the offer index itself when the doubling was declined.
    if (GameController* game = GameController::Instance()) game->NextLevel();
}

void ResultsPanel::OnReturnToMainMenuPressed() {
    StartCoroutine(ReturnToMainMenu());
    RaiseOfferIndexWhenDeclined();
}

engine::Routine ResultsPanel::ReturnToMainMenu() {
    GameController* game = GameController::Instance();
    if (game == nullptr) co_return;
    // A test run from the editor goes straight back, without the blanket and the delay.
    if (game->IsEditorTest()) {
        game->ReturnToEditor();
        co_return;
    }
    if (IngameGuiManager* gui = IngameGuiManager::Ingame()) gui->BlanketGameEnded();
    co_await engine::WaitForSeconds(kBackDelay);
    // The instance is fetched again after the wait, because the earlier pointer may no longer be
    // valid by then.
    if (GameController* still = GameController::Instance()) still->ReturnToMainMenu();
}

void ResultsPanel::OnDoublePressed() {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    engine::Handle<ResultsPanel> self(this);
    // The callback is in place before the video is requested, so an immediate answer is not lost.
    // The handle covers a panel that disappears while the video plays.
    ads->onRewardVideoResult = [self](bool result) {
        if (ResultsPanel* panel = self.Get()) panel->OnDoubleCoinsAdResult(result);
    };
    ads->ShowRewardVideo();
    SendAdEvent("WatchAd");
}

// Pays the multiplied coins after a successful video. The callback is released on failure too, and
// in that case the offer stays open and can be tried again.
void ResultsPanel::OnDoubleCoinsAdResult(bool result) {
    SaveManager* save = SaveManager::Instance();
    // The index is read before anything resets it, so the payout uses the multiplier that was
    // advertised.
    const int32_t k = save != nullptr ? ReadOfferIndex(*save) : 0;
    if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->onRewardVideoResult = nullptr;
    if (!result) return;
    SendAdEvent("WatchAdSuccess");
    GameController* game = GameController::Instance();
    if (game == nullptr || save == nullptr) return;
    PlayStatsController* statsController = game->playStatsController.Get();
    // The flag in the run's statistics limits the reward to one payout per run; it is set below
    // once the coins are stored.
    if (statsController == nullptr || statsController->playStats.dailyCoinsDoubled) return;
    const int32_t c = statsController->playStats.NumberOfCoinsCollected();
    const int32_t m = Multiplier(k);
    const int32_t total = save->GetTotalCollectedCoins();
    // The product comes on top of the current balance: 100 coins, 12 collected and a multiplier of
    // 3 give 136.
    const int32_t doubled = total + c * m;
    // The doubled total is stored and saved before the count-up: leaving now keeps it.
    save->SetCoinsToAmount(doubled);
    save->Save(SaveDataType::InGameSaveData);
    Logger::Log("ResultsPanel: coins " + std::to_string(total) + " -> " + std::to_string(doubled));
    StartCoroutine(AnimateCoins(1.0f, total, doubled));
    statsController->playStats.dailyCoinsDoubled = true;
    // A taken offer starts over at index 0. Clearing ceshi_bool afterwards keeps the leaving
    // handlers from raising that fresh index.
    save->SetSignIn(kAdCoinMultipleKey, "0");
    save->Save(SaveDataType::SignIn);
    ceshi_bool = false;
}

engine::Routine ResultsPanel::AnimateText(std::string msg) {
    SetText(satiricCommentText, msg);
    co_return;
}

// Counts the displayed reward down to zero over animTime seconds. It changes only the display, as
// the balance was stored before it started. countingCoins stays true from the first step until the
// text is cleared.
engine::Routine ResultsPanel::AnimateCoins(float animTime, int32_t coin, int32_t maxCoin) {
    countingCoins = true;
    co_await engine::NextFrame();
    const double start = engine::Time::TimeAsDouble();
    const double end = start + animTime;
    onCoinDoubledAnimation.Invoke();
    while (true) {
        const double now = engine::Time::TimeAsDouble();
        // The progress is limited to 0 to 1, and a duration of zero counts as complete at once,
        // which also avoids a division by zero.
        const double p = end > start ? std::clamp((now - start) / (end - start), 0.0, 1.0) : 1.0;
        const double v = coin + (maxCoin - coin) * p;
        const int32_t amount = static_cast<int32_t>(std::floor(v));
        // Shows what is still to be transferred. From 100 to 136 the text starts at 36, reads 18
        // at half time, where v is 118, and ends at 0.
        SetText(toDoubleCoinText, std::to_string(maxCoin - amount));
        // At a progress of 1 v equals maxCoin exactly, so the loop ends; equal start and end
        // values leave on the first pass.
        if (v >= maxCoin) break;
        co_await engine::NextFrame();
    }
    SetText(toDoubleCoinText, "");
    SetObjects(activeIfdoubleCoins, false);
    countingCoins = false;
}

// Credits kShareCoins as soon as it is called. OnOpened calls it for a completed stage whose
// number is 8, 16, 24, 32 or 40.
void ResultsPanel::Share() {
    Logger::Log("分享功能！");
    if (SaveManager* save = SaveManager::Instance()) save->AddCoinsOutsideOfStage(kShareCoins);
}

void ResultsPanel::Physical_AD() {
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD();
}

}  // namespace tilehop
