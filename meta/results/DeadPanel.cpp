/*
 * Sells a continuation of the failed run for coins. Opening copies the running price and binds the
 * two buttons. Revive either charges that price and restarts the run, or opens a popup whose video
 * button leads to WatchVideoForCoins and, with the ad's answer, to OnVideoResult. The video reward
 * goes to the coin balance and does not revive by itself, so the player has to press the revive
 * button again. Callbacks into the panel go through a handle and do nothing once it is gone.
 */
#include "meta/results/DeadPanel.h"

#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "gameplay/run/GameController.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/results/SatiricCommentDatabase.h"
#include "meta/rewards/WatchAdReward.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::PanelMessages;

void DeadPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("coinsReviveButton", coinsReviveButton);
    v.Field("closeButton", closeButton);
    v.Field("valueText", valueText);
    v.Field("descriptionText", descriptionText);
    v.Field("checkPointValue", checkPointValue);
    v.Field("countDownTime", countDownTime);
}

void DeadPanel::OnOpened(PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    if (messages) {
        // Without this message value the panel keeps the countdown time it had before.
        if (const int32_t* time = messages->Get<int32_t>(COUNTDOWN_TIME)) countDownTime = *time;
    }
    // The price is copied once per opening, so the amount shown is the amount Revive compares and
    // charges. After a paid revive the next opening picks up the raised price: 5, then 10, then
    // 15.
    checkPointValue = checkPointValue_new;
    if (engine::Text* text = valueText.Get()) text->SetText(std::to_string(checkPointValue));
    if (engine::Text* text = descriptionText.Get()) {
        SatiricCommentDatabase* comments = SatiricCommentDatabase::Instance();
        text->SetText(comments != nullptr ? comments->GetContinueFromCheckpointComment() : "");
    }
    engine::Handle<DeadPanel> self(this);
    if (engine::Button* button = closeButton.Get()) {
        // The old listeners go first, otherwise a second opening would make one click act twice.
        // Clear also drops listeners that other code added to the button.
        button->onClick.Clear();
        button->onClick.Add([self] {
            if (DeadPanel* panel = self.Get()) panel->GiveUp();
        });
    }
    if (engine::Button* button = coinsReviveButton.Get()) {
        button->onClick.Clear();
        button->onClick.Add([self] {
            if (DeadPanel* panel = self.Get()) panel->Revive();
        });
    }
}

void DeadPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    if (engine::Button* button = coinsReviveButton.Get()) button->onClick.Clear();
    if (engine::Button* button = closeButton.Get()) button->onClick.Clear();
}

// Coins granted for a watched video; 0 when no configuration is loaded.
int32_t DeadPanel::VideoCoins() const {
    const ConfigDatabase* config = ConfigDatabase::Instance();
    return config != nullptr ? config->adConfig.coinsReward : 0;
}

// Pays for the revive or, when the balance is too low, offers a video. Without a save it does
// nothing, because neither the balance nor the charge could be handled.
void DeadPanel::Revive() {
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    // A balance equal to the price is enough. With 12 coins and a price of 10, 2 coins remain and
    // the next price becomes 15.
    if (save->GetTotalCollectedCoins() >= checkPointValue) {
        save->ReduceCoins(checkPointValue);
        checkPointValue_new += kPriceStep;
        // The charge is saved before the run restarts, so it is already stored when play goes on.
        save->Save(SaveDataType::InGameSaveData);
        if (GameController* game = GameController::Instance()) game->RestartGame(true);
        if (AnalysisManager* analytics = AnalysisManager::Instance())
            analytics->onEvent("NumberOfResurrectionsPerLevel");
        Logger::LogError("复活时，金币足够时进入的地方！");
        return;
    }
    Logger::LogError("复活时，金币不够时进入的地方！");
    const int32_t coins = VideoCoins();
    std::string message = GuiText::Localized("Popup.Generic.CoinsAd");
    // Puts the reward in place of the first "{0}", whose length is the 3. A text without the
    // placeholder is shown unchanged.
    if (const size_t at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, std::to_string(coins));
    engine::Handle<DeadPanel> self(this);
    if (GuiPanelManager* gui = GuiPanelManager::Instance()) {
        gui->OpenPopup(IngameGuiManager::kGenericPopup, GenericMessageData::New()
                                                            ->Header(GuiText::Localized("Popup.Generic.NotEnoughMoney"))
                                                            ->Message({message})
                                                            ->Video([self] {
                                                                if (DeadPanel* panel = self.Get())
                                                                    panel->WatchVideoForCoins();
                                                            })
                                                            ->Closeable(nullptr)
                                                            ->ToDictionary());
    }
}

void DeadPanel::WatchVideoForCoins() {
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    engine::Handle<DeadPanel> self(this);
    // Set before the video is requested, so that an answer arriving during the call already finds
    // its receiver.
    ads->onRewardVideoResult = [self](bool result) {
        if (DeadPanel* panel = self.Get()) panel->OnVideoResult(result);
    };
    ads->ShowRewardVideo();
    if (AnalysisManager* analytics = AnalysisManager::Instance())
        analytics->onEvent("ClickAd", nlohmann::json{{"point", "DeadPanel"}});
}

void DeadPanel::OnVideoResult(bool result) {
    // Cleared before the result is examined, so that a failed or cancelled video leaves no
    // callback behind either.
    if (AdvertManager* ads = AdvertManager::CurrentInstance()) ads->onRewardVideoResult = nullptr;
    if (!result) return;
    if (AnalysisManager* analytics = AnalysisManager::Instance())
        analytics->onEvent("AdComplete", nlohmann::json{{"point", "DeadPanel"}});
    // Read once and used for both the balance and the reward popup, so the player sees the amount
    // that was credited.
    const int32_t coins = VideoCoins();
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    save->AddCoinsOutsideOfStage(coins);
    save->Save(SaveDataType::InGameSaveData);
    if (GuiPanelManager* gui = GuiPanelManager::Instance()) {
        auto messages = std::make_shared<engine::AnyTable>();
        messages->Set(WatchAdReward::kCoins, coins);
        gui->OpenPopup(WatchAdReward::kPopupId, messages);
    }
}

// Asks for confirmation first; the results panel opens only from the okay button. The okay
// callback captures nothing, so it works even if this panel has gone by then.
void DeadPanel::GiveUp() {
    Logger::LogError("放弃复活点");
    GuiPanelManager* gui = GuiPanelManager::Instance();
    if (gui == nullptr) return;
    gui->OpenPopup(IngameGuiManager::kGenericPopup, GenericMessageData::New()
                                                        ->Header(GuiText::Localized("Tips"))
                                                        ->Message({GuiText::Localized("AreYouSure")})
                                                        ->Okay([] {
                                                            if (GuiPanelManager* manager = GuiPanelManager::Instance())
                                                                manager->OpenPanel(IngameGuiManager::kResultsPanel);
                                                        })
                                                        ->Closeable(nullptr)
                                                        ->ToDictionary());
}

}  // namespace tilehop
