/*
 * Builds the offer popup and ties it to the advert through two callbacks. Pressing the video
 * button hands the result callback to AdvertManager and starts the video; that callback later pays
 * the coins and opens the reward popup. Both callbacks run after OpenCoinsVideoOffer has returned,
 * so they hold copies of the reward and the point and look the managers up again when they run.
 */
#include "meta/characters/CoinsVideoOffer.h"

#include <cstdint>

#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "core/util/StringExtensions.h"
#include "core/util/TextFormat.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop {

void OpenCoinsVideoOffer(const std::string& point) {
    ConfigDatabase* config = ConfigDatabase::Instance();
    // Read once and captured, so the amount promised in the text, the coins added and the amount
    // in the reward popup agree. Without a configuration it is 0.
    const int32_t reward = config != nullptr ? config->adConfig.coinsReward : 0;
    auto onResult = [reward, point](bool result) {
        if (AdvertManager* ads = AdvertManager::Instance()) ads->onRewardVideoResult = nullptr;
        // A video that was not completed ends here: no event, no coins and no reward popup.
        if (!result) return;
        if (AnalysisManager* analytics = AnalysisManager::Instance()) {
            analytics->onEvent("AdComplete", nlohmann::json{{"point", point}});
        }
        if (SaveManager* save = SaveManager::Instance()) {
            save->AddCoinsOutsideOfStage(reward);
            save->Save(SaveDataType::InGameSaveData);
        }
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set("coins", reward);
        if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance())
            manager->OpenPopup("WatchAdReward", messages);
    };
    auto data =
        GenericMessageData::New()
            ->Message({FormatText(StringExtensions::Localize("Popup.Generic.CoinsAd"), {std::to_string(reward)})})
            ->Header(StringExtensions::Localize("Popup.Generic.NotEnoughMoney"))
            ->Video([onResult, point] {
                if (AdvertManager* ads = AdvertManager::Instance()) {
                    // Set before the video starts, so that a result reported during
                    // ShowRewardVideo already finds its receiver.
                    ads->onRewardVideoResult = onResult;
                    ads->ShowRewardVideo();
                }
                if (AnalysisManager* analytics = AnalysisManager::Instance()) {
                    // Counts the press itself, so it is sent whether or not the video is completed
                    // later.
                    analytics->onEvent("ClickAd", nlohmann::json{{"point", point}});
                }
            })
            ->Closeable(nullptr);
    if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) {
        manager->OpenPopup("GenericPopup", data->ToDictionary());
    }
}

}  // namespace tilehop
