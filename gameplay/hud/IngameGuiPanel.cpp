/*
 * Fills and animates the HUD during a run and handles its pause and tap feedback. Awake subscribes
 * to the game's events; after that, initialisation writes the objective and tries and slides them
 * in, the start of play slides them out, and each change of the play stats refreshes progress and
 * coins. Pausing freezes the time scale, and a countdown on real time releases it. As an input
 * listener the panel also places the tap ripple and tells it whether the jump was on the beat.
 */
#include "gameplay/hud/IngameGuiPanel.h"

#include <cmath>

#include "core/gui/FindGuiHost.h"
#include "core/gui/GuiText.h"
#include "core/gui/IGuiBannerAd.h"
#include "core/save/SaveManager.h"
#include "core/save/records/LevelProgressSave.h"
#include "core/util/DebugMode.h"
#include "core/util/NumberToOrdinal.h"
#include "core/util/TextFormat.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransformUtility.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/hud/DailyChallengeDifficultyIndicator.h"
#include "gameplay/hud/GodMode.h"
#include "gameplay/hud/TapIndicatorImage.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/IStamina.h"
#include "gameplay/stats/PlayStatsController.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) object->SetActive(active);
}

template <class T>
void SetActive(const engine::Handle<T>& component, bool active) {
    // Switches the whole object the component sits on, not just the component.
    if (T* c = component.Get()) c->gameObject()->SetActive(active);
}

void SetActive(const engine::Handle<engine::GameObject>& object, bool active) { SetActive(object.Get(), active); }

// The stage's running number over all packs, counted from 0.
int32_t StageRunningNumber(const GameController& game) {
    // Without stage data there is no stage to number, so 0 is returned.
    if (!game.stageData) return 0;
    const PrefabDatabase* registry = PrefabDatabase::Instance();
    int32_t number = 0;
    // Adds up the sizes of the packs before this one. With packs of 10 and 12 stages, level 3 of
    // pack 2 gives 10 + 12 + 3 = 25. Without the database the earlier packs add nothing.
    for (int32_t pack = 0; pack < game.stageData->levelPackNumber; ++pack)
        number += registry != nullptr ? registry->LevelPackSize(pack) : 0;
    return number + game.stageData->levelNumber;
}

std::string TriesText(int32_t tries, const std::string& language) {
    // The saved count holds earlier tries, so the one now starting is one more: 0 saved tries read
    // as the first.
    return GuiText::Upper(
        FormatText(GuiText::Localized("Ingame.Tries"), {NumberToOrdinal::ToOrdinal(tries + 1, language)}));
}

}  // namespace

void IngameGuiPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("tutorialText", tutorialText);
    v.Field("tutorialHolder", tutorialHolder);
    v.Field("objectiveText", objectiveText);
    v.Field("triesText", triesText);
    v.Field("tapToContinueObject", tapToContinueObject);
    v.Field("percent", percent);
    v.Field("difficultyIndicator", difficultyIndicator);
    v.Field("coinsCurrencyText", coinsCurrencyText);
    v.Field("debugPanel", debugPanel);
    v.Field("godModeButton", godModeButton);
    v.Field("debugDailyChallengeSectionText", debugDailyChallengeSectionText);
    v.Field("GameCountTimeText", GameCountTimeText);
    v.Field("PhysicalValuesText", PhysicalValuesText);
    v.Field("zhedang", zhedang);
    v.Field("contiue", contiue);
    v.Field("contiue_time", contiue_time);
    v.Field("pauseButton", pauseButton);
    v.Field("continueButton", continueButton);
    v.Field("localizedTexts", localizedTexts);
}

void IngameGuiPanel::Awake() {
    GiuPanel::Awake();
    for (const engine::Handle<engine::Text>& key : localizedTexts) {
        // The text set in the template serves as the localisation key and is overwritten by its
        // translation. Doing this twice would look up the translation as if it were a key.
        if (engine::Text* text = key.Get()) text->SetText(GuiText::UpperLocalized(text->text));
    }
    engine::Handle<IngameGuiPanel> self(this);
    if (engine::Button* pause = pauseButton.Get()) {
        pause->onClick.Add([self] {
            if (IngameGuiPanel* p = self.Get()) p->Suspended();
        });
    }
    if (engine::Button* resume = continueButton.Get()) {
        resume->onClick.Add([self] {
            if (IngameGuiPanel* p = self.Get()) p->ContinueGame();
        });
    }
    GameController* game = GameController::Instance();
    // The flag keeps the game listeners from being added twice, which would run each handler twice
    // per event.
    if (game == nullptr || listening) return;
    listening = true;
    if (PlayStatsController* stats = game->playStatsController.Get()) {
        stats->onPlayStatsChanged.Add([self] {
            if (IngameGuiPanel* p = self.Get()) p->OnPlayStatsChanged();
        });
    }
    game->onInitialized.Add([self] {
        if (IngameGuiPanel* p = self.Get()) p->OnGameInitialized();
    });
    game->onGameStarted.Add([self] {
        if (IngameGuiPanel* p = self.Get()) p->OnGameStarted();
    });
}

void IngameGuiPanel::OnEnable() {
    GiuPanel::OnEnable();
    // Runs on every enabling, not only the first, so a HUD shown again is covered again.
    StartCoroutine(CoverFirstSecond());
    const bool debug = ::tilehop::Varel::DebugMode::IsDebug();
    SetActive(debugPanel, debug);
    if (debug) {
        GodMode* found = godMode.Get();
        // The object found last time is reused; the world is searched only when that handle no
        // longer resolves.
        if (found == nullptr && engine::World::HasCurrent())
            found = engine::World::Current().FindObjectOfType<GodMode>();
        godMode = found;
        if (engine::Button* button = godModeButton.Get(); button != nullptr && found != nullptr) {
            // Green for on, red for off, as the flag stands at this enabling. All three button
            // states get the colour, so hovering or pressing does not hide it.
            const engine::Color c = found->godMode ? engine::Color{0, 1, 0, 1} : engine::Color{1, 0, 0, 1};
            button->colors.normalColor = c;
            button->colors.highlightedColor = c;
            button->colors.pressedColor = c;
        }
    }
    // Stays hidden until OnGameStarted shows it for a daily challenge.
    SetActive(difficultyIndicator, false);
    canvas = engine::Canvas::Of(gameObject());
    SetActive(tutorialHolder, false);
    const GameController* game = GameController::Instance();
    const bool tutorial = game != nullptr && game->IsTutorial();
    // The tutorial holder and the percentage exclude each other; without a game controller the
    // percentage is shown.
    SetActive(tutorialHolder, tutorial);
    SetActive(percent, !tutorial);
    // The stamina service writes its count and countdown into the HUD's texts from now on.
    if (engine::World::HasCurrent()) {
        if (IStamina* stamina = engine::World::Current().FindObjectOfType<IStamina>())
            stamina->ShowStaminaOn(GameCountTimeText, PhysicalValuesText);
    }
}

engine::Routine IngameGuiPanel::CoverFirstSecond() {
    // The object is switched back off by this coroutine alone, once kCoverSeconds have passed.
    SetActive(zhedang, true);
    co_await engine::WaitForSeconds(kCoverSeconds);
    SetActive(zhedang, false);
}

void IngameGuiPanel::PlaySlide(const char* state) {
    engine::Text* objective = objectiveText.Get();
    if (objective == nullptr) return;
    // The animator is looked for on the text's parent, so the text must stay a direct child of the
    // animated object; otherwise no slide plays.
    engine::Transform* parent = objective->transform()->Parent();
    engine::Animator* animator = parent != nullptr ? parent->gameObject()->GetComponent<engine::Animator>() : nullptr;
    if (animator != nullptr) animator->Play(state);
}

void IngameGuiPanel::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // This listener lives only while the panel is open: the token is kept so that OnWillClosed can
    // remove it. The flag stops a second opening without a closing from adding another and losing
    // the first token.
    if (GameController* game = GameController::Instance(); game != nullptr && !tapToContinueListening) {
        engine::Handle<IngameGuiPanel> self(this);
        tapToContinueToken = game->onGameStarted.Add([self] {
            if (IngameGuiPanel* p = self.Get()) p->TurnOffTapToContinue();
        });
        tapToContinueListening = true;
    }
    SetActive(objectiveText, true);
    PlaySlide("SlideIn");
}

void IngameGuiPanel::OnWillClosed(const std::string& closedId) {
    GiuPanel::OnWillClosed(closedId);
    if (GameController* game = GameController::Instance(); game != nullptr && tapToContinueListening)
        game->onGameStarted.Remove(tapToContinueToken);
    // Reset even if the controller is already gone, so the next opening can subscribe to a new
    // one.
    tapToContinueListening = false;
}

void IngameGuiPanel::TurnOffTapToContinue() { SetActive(tapToContinueObject, false); }

void IngameGuiPanel::OnGameInitialized() {
    SaveManager* save = SaveManager::Instance();
    // Must be set before Refresh, which shows it. The total is frozen here, and coins picked up in
    // the run are shown as an addition to it.
    coinsAtGameStart = std::to_string(save != nullptr ? save->GetTotalCollectedCoins() : 0);
    Refresh();
    // Also decides whether InputOccured reacts to taps at all in this run.
    needTapIndicator = save != nullptr && save->TapIndicator();
    if (TapIndicatorImage* indicator = TapIndicatorImage::Instance())
        indicator->gameObject()->SetActive(needTapIndicator);
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    if (GameInputController* input = game->inputController.Get()) {
        // Once, and after the ball controller: a tap's times are recorded when we see it.
        input->RemoveInputListener(this);
        input->AddInputListener(this);
    }
    const std::string language = save != nullptr ? save->GetLanguageCode("zh-CHS") : std::string("zh-CHS");
    engine::Text* objective = objectiveText.Get();
    engine::Text* tries = triesText.Get();
    // The daily challenge is tested first. If none of the three modes applies, both texts keep
    // what they last showed.
    if (game->IsDailyChallenge()) {
        if (objective != nullptr) objective->SetText(GuiText::UpperLocalized("DailyChallenge"));
        const auto progress = save != nullptr ? save->GetDailyChallengeProgress() : nullptr;
        if (tries != nullptr) tries->SetText(TriesText(progress != nullptr ? progress->tries : 0, language));
    } else if (game->IsTutorial()) {
        if (objective != nullptr) objective->SetText("");
        if (tries != nullptr) tries->SetText("");
    } else if (game->IsNormalStage()) {
        // The pack number is part of the key: pack 2 looks up "Theme2". A normal stage must have
        // its stage data set, as it is read here without a test.
        const std::string theme = GuiText::UpperLocalized("Theme" + std::to_string(game->stageData->levelPackNumber));
        if (objective != nullptr) objective->SetText(theme + " - " + std::to_string(StageRunningNumber(*game)));
        const auto progress =
            save != nullptr ? save->GetLevelProgress(game->stageData->levelPackNumber, game->stageData->levelNumber)
                            : nullptr;
        if (tries != nullptr) tries->SetText(TriesText(progress != nullptr ? progress->tries : 0, language));
    }
    SetActive(objectiveText, true);
    PlaySlide("SlideIn");
}

void IngameGuiPanel::OnGameStarted() {
    GameController* game = GameController::Instance();
    if (game != nullptr && game->IsDailyChallenge()) {
        SetActive(difficultyIndicator, true);
        SaveManager* save = SaveManager::Instance();
        if (DailyChallengeDifficultyIndicator* indicator = difficultyIndicator.Get())
            indicator->SetDiff(save != nullptr ? save->GetDailyChallengeDifficulty()
                                               : DailyChallengeDifficulty::Unselected);
    }
    // Outside the branch, because the objective leaves the screen in every mode once play starts.
    PlaySlide("SlideOut");
}

void IngameGuiPanel::OnPlayStatsChanged() { Refresh(); }

void IngameGuiPanel::Refresh() {
    GameController* game = GameController::Instance();
    if (game == nullptr) return;
    // The section name is a debugging aid, looked up by the index of the tile position the ball
    // has now; it changes only when the stats do.
    if (::tilehop::Varel::DebugMode::IsDebug() && game->IsDailyChallenge() && game->state == GameState::Playing) {
        const BallController* balls = game->ballController.Get();
        const Ball* ball = balls != nullptr ? balls->ball.Get() : nullptr;
        EndlessController* generator = game->GetEndlessController();
        if (engine::Text* text = debugDailyChallengeSectionText.Get(); text && ball && generator)
            text->SetText(generator->GetSegmentNameForIndex(ball->GetPosition().index));
    }
    const PlayStats& stats = game->GetPlayStats();
    if (PercentProgress* progress = percent.Get()) progress->SetProgress(stats.progress);
    if (engine::Text* coins = coinsCurrencyText.Get()) {
        const int32_t picked = stats.NumberOfCoinsCollected();
        // With nothing picked up yet the total stands alone. With 120 at the start and 3 picked up
        // the text becomes "120 +3".
        if (picked <= 0) {
            coins->SetText(coinsAtGameStart);
        } else {
            // Built in place: the text keeps its capacity from one pickup to the next.
            char number[16];
            const int length = std::snprintf(number, sizeof number, " +%d", picked);
            std::string& text = scratch;
            text.assign(coinsAtGameStart);
            text.append(number, static_cast<size_t>(length));
            coins->SetText(text);
        }
    }
}

void IngameGuiPanel::Suspended() {
    if (IGuiBannerAd* banner = FindGuiHost<IGuiBannerAd>()) banner->ShowBannerAd();
    SetActive(contiue, true);
    // Stays at 0 through the whole countdown that ContinueGame starts, until ResumeCountdown sets
    // it back.
    engine::Time::SetTimeScale(0.0f);
}

void IngameGuiPanel::ContinueGame() {
    SetActive(contiue, false);
    SetActive(contiue_time, true);
    // A second press during the countdown starts it over; without the stop, the older routine
    // would release the game early.
    if (resuming) StopCoroutine(resumeRoutine);
    resuming = true;
    resumeRoutine = StartCoroutine(ResumeCountdown());
}

engine::Routine IngameGuiPanel::ResumeCountdown() {
    for (int n = kResumeSeconds; n > 0; --n) {
        if (engine::GameObject* countdown = contiue_time.Get()) {
            if (engine::Text* text = countdown->GetComponentInChildren<engine::Text>(true))
                text->SetText(std::to_string(n));
        }
        // Real time is needed here: the time scale is still 0, so a wait on game time would not
        // end.
        co_await engine::WaitForSecondsRealtime(1.0);
    }
    engine::Time::SetTimeScale(1.0f);
    SetActive(contiue_time, false);
    // Cleared at the end, so the next ContinueGame does not try to stop a routine that has
    // finished.
    resuming = false;
}

// Reads the number back from the same child text that ResumeCountdown writes; empty if there is no
// such text.
std::string IngameGuiPanel::CountdownText() const {
    engine::GameObject* countdown = contiue_time.Get();
    engine::Text* text = countdown != nullptr ? countdown->GetComponentInChildren<engine::Text>(true) : nullptr;
    return text != nullptr ? text->text : std::string();
}

bool IngameGuiPanel::OnTheBeat(float beatTime, float jumpTime, float epsilon) {
    // Early and late count alike, and the limit itself is excluded: with an epsilon of 0.05, times
    // 1.00 and 1.04 are on the beat, while a gap of exactly epsilon is not.
    return std::abs(beatTime - jumpTime) < epsilon;
}

void IngameGuiPanel::InputOccured(InputEventType inputType) {
    // Only a jump during play with the indicator switched on goes further. The beat and jump times
    // read below belong to this tap only if the ball controller has handled it first, which is why
    // the listener is added again in OnGameInitialized.
    GameController* game = GameController::Instance();
    if (game == nullptr || game->state != GameState::Playing || inputType != InputEventType::Jump || !needTapIndicator)
        return;
    const BallController* balls = game->ballController.Get();
    TapIndicatorImage* indicator = TapIndicatorImage::Instance();
    if (balls == nullptr || indicator == nullptr) return;
    indicator->gameObject()->SetActive(true);
    // The pointer's point in the indicator's parent, where the ripple is centred.
    engine::Transform* parent = indicator->transform()->Parent();
    const engine::RectTransform* parentRect =
        parent != nullptr ? engine::RectTransform::Find(parent->gameObject()) : nullptr;
    engine::Vector2 local;
    // If the pointer cannot be mapped into the parent's rectangle, the ripple stays where it was
    // and still plays.
    if (parentRect != nullptr && engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                     *parentRect, engine::Input::PointerPosition(), local))
        indicator->transform()->SetLocalPosition(engine::Vector3(local.x, local.y, 0.0f));
    indicator->PlayAnim(OnTheBeat(balls->BeatTime(), balls->JumpTime(), balls->Epsilon()));
}

}  // namespace tilehop
