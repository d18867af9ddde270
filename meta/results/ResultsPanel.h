#pragma once
// "Results Panel", the end-of-run screen of the game scene: the run's title, percent, best
// percent and time, the personal best and the list best of an adventure stage, a comment, the
// stamina display, the coin-doubling video offer, and restart, next and back to the menu (or
// the editor). It also gives the running level number over all level packs (GetLevelNumber).
//
// The offer index "adCoinMultiple" (sign-in store) picks the multiplier of the doubling; it is
// clamped to 0..4 when read and to the table when indexing. A doubling adds the coins to the
// total and saves before the shown number counts up, so leaving during the count keeps them.
#include <cstdint>
#include <string>
#include <vector>

#include "audio/events/AudioSignals.h"
#include "core/gui/GiuPanel.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/run/RunSwitches.h"

namespace tilehop {

class SaveManager;

namespace Varel::GuiManager {
class GuiButton;
}

class ResultsPanel : public GiuPanel {
    ENGINE_COMPONENT(ResultsPanel)
  public:
    static constexpr const char* kPanelId = tilehop::IngameGuiManager::kResultsPanel;
    static constexpr const char* kAdCoinMultipleKey = "adCoinMultiple";
    static constexpr const char* kPersonalBestKey = "PersonalBest";
    static constexpr const char* kBestListKey = "BestList";
    static constexpr const char* kNoRecord = "没有通关记录";
    static constexpr int32_t kMaxOfferIndex = 4;
    static constexpr int32_t kShareCoins = 10;
    static constexpr float kBackDelay = 0.6f;
    // True while the doubling of the current adventure stage's coins is still open; the
    // next-level step reads it to raise the offer index.
    static inline bool& ceshi_bool = RunSwitches::countAdCoinMultiple;
    // Raised when the doubled coins start to count up.
    static inline engine::Event<>& onCoinDoubledAnimation = AudioSignals::coinDoubledAnimation;

    engine::Handle<engine::Text> levelNameText, percentText, bestPercentText, timeText, satiricCommentText,
        toDoubleCoinText;
    engine::Handle<Varel::GuiManager::GuiButton> okayButton;
    std::vector<engine::Handle<Varel::GuiManager::GuiButton>> restartButton;
    engine::Handle<Varel::GuiManager::GuiButton> nextButton, doubleButton;
    std::vector<engine::Handle<engine::GameObject>> activeIfdoubleCoins, activeIfSuccess, activeIfFail;
    engine::Handle<engine::GameObject> bestLabel, recordText, bestTimeText;
    engine::Handle<engine::Text> PersonalBestTxt, BestListTxt;
    engine::Handle<engine::GameObject> RankingList;
    std::vector<int32_t> adCoinMultiple{2, 3, 4, 5};
    engine::Handle<engine::Image> shine, shine2;
    std::vector<engine::Color> purple, purple2;
    engine::Handle<engine::Text> ceshi;
    engine::Handle<engine::Text> GameCountTimeText, PhysicalValuesText;

    // ---- the rules, for the screen and the rest of the game
    // The running number of (pack, level) over all level packs from 0; -1 when none matches.
    static int32_t GetLevelNumber(int32_t levelPack, int32_t levelNumber);
    // The running number of the game controller's current stage (-1 without one).
    static int32_t GetLevelNumber();
    // "12%": the fraction times 100, halves to even.
    static std::string PercentText(float fraction);
    // The run time of a number of beats at the game's tempo, "20.00 s".
    static float RunSeconds(int32_t beats);
    static std::string TimeText(float seconds);
    // Whether a results opening of this running number shows an interstitial.
    static bool ShowsInterstitial(int32_t levelNumber) { return levelNumber < 1 || levelNumber > 4; }
    // The stored offer index, 0..kMaxOfferIndex (a missing or bad value is 0).
    static int32_t ReadOfferIndex(SaveManager& save);
    // The multiplier of an offer index (clamped to the table; 1 for an empty table).
    int32_t Multiplier(int32_t offerIndex) const;
    // Stores a finishing time as the personal best when none is stored or it is smaller, and
    // gives the two texts (personal best, list best).
    struct Ranking {
        std::string personalBest;
        std::string bestList;
    };
    static Ranking UpdateRanking(SaveManager& save, int32_t levelNumber, float progress, float seconds);

    // ---- the screen
    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void RestartGame();
    void OnReturnToMainMenuPressed();
    void OnNextPressed();
    void OnDoublePressed();
    void OnDoubleCoinsAdResult(bool result);
    void Share();
    void Physical_AD();
    void ListOfRanking();
    engine::Routine AnimateText(std::string msg);
    engine::Routine AnimateCoins(float animTime, int32_t coin, int32_t maxCoin);

    // What the last opening chose (tests, the window's checks).
    const std::string& Comment() const { return comment; }
    bool CoinsCounting() const { return countingCoins; }

    void Reflect(engine::FieldVisitor& v) override;

  private:
    engine::Routine ReturnToMainMenu();
    void RaiseOfferIndexWhenDeclined();
    void SetObjects(const std::vector<engine::Handle<engine::GameObject>>& objects, bool active);
    void AttachHandlers();
    void DetachHandlers();

    std::string comment;
    bool countingCoins = false;
};

}  // namespace tilehop
