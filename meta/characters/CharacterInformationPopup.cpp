/*
 * Fills the locked-character popup from the opening messages and carries out what the yes button
 * promises. OnOpened stores the callback, the condition and the character, and OnYes reads them
 * later, when the player presses. Both ways through OnYes end in HandOver, either directly or from
 * the result callback of a rewarded video.
 */
#include "meta/characters/CharacterInformationPopup.h"

#include "core/gui/GuiText.h"
#include "core/util/StringExtensions.h"
#include "core/util/TextFormat.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/characters/UnlockOfferText.h"

namespace tilehop {

// yesButton and okButton are not visited here; Awake derives them from the yes and ok objects.
void CharacterInformationPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("titleText", titleText);
    v.Field("descriptionText", descriptionText);
    v.Field("noButton", noButton);
    v.Field("yes", yes);
    v.Field("ok", ok);
    v.Field("debugUnlockButton", debugUnlockButton);
}

void CharacterInformationPopup::Awake() {
    if (engine::GameObject* y = yes.Get()) yesButton = y->GetComponent<engine::Button>();
    if (engine::GameObject* o = ok.Get()) okButton = o->GetComponent<engine::Button>();
    GiuPanel::Awake();
}

// Only the first line is upper-cased here. The offer text is appended as it comes, and OnOpened
// upper-cases the joined result.
std::string CharacterInformationPopup::Description(const std::string& name, const BallUnlokcedBy& by) {
    std::string text =
        GuiText::Upper(
            FormatText(StringExtensions::Localize("Popup.CharacterInformationPopup.YouCantUseThisCharacter"), {name})) +
        "\n";
    text += UnlockOfferText(by.type, by.coinValue, "");
    return text;
}

void CharacterInformationPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // Cleared before the messages are read, so an opening without a callback cannot call the one
    // left by an earlier opening.
    OnCharacterBuying = nullptr;
    if (!messages) return;
    if (const auto* callback = messages->Get<std::function<void(CharacterId)>>("CALLBACK")) {
        OnCharacterBuying = *callback;
        if (engine::Button* button = yesButton.Get()) {
            // Without removing the earlier listener, a second opening would leave two, and one
            // press would run OnYes twice.
            if (yesBound_) button->onClick.Remove(yesToken_);
            yesToken_ = button->onClick.Add([this] { OnYes(); });
            yesBound_ = true;
        }
    }
    const BallUnlokcedBy by = messages->GetOr<BallUnlokcedBy>("BALL_UNLOKCED_BY", BallUnlokcedBy{});
    unlockType = by.type;
    characterId = messages->GetOr<CharacterId>("CHARACTER_ID", CharacterId::None);
    const std::string name = StringExtensions::Localize("Character.Name." + std::string(ToName(characterId)));
    if (engine::Text* title = titleText.Get()) {
        title->SetText(GuiText::Upper(FormatText(StringExtensions::Localize("Popup.InformationPopup.Locked"), {name})));
    }
    if (engine::Text* description = descriptionText.Get()) description->SetText(GuiText::Upper(Description(name, by)));
}

// Without an advert manager a video condition does nothing and the popup stays open. The result
// callback is set before the video is shown, so a result reported at once still finds it.
void CharacterInformationPopup::OnYes() {
    if (unlockType != UnlockType::VideoAd) {
        HandOver();
        return;
    }
    // A character had for a video is handed over only once the video has completed.
    AdvertManager* ads = AdvertManager::Instance();
    if (ads == nullptr) return;
    engine::Handle<CharacterInformationPopup> self(this);
    ads->rewardOwner = this;
    ads->onRewardVideoResult = [self](bool result) {
        if (AdvertManager* a = AdvertManager::Instance()) a->onRewardVideoResult = nullptr;
        CharacterInformationPopup* popup = self.Get();
        // An uncompleted video hands nothing over and leaves the popup open.
        if (!result || popup == nullptr) return;
        if (AnalysisManager* analytics = AnalysisManager::Instance()) {
            analytics->onEvent("AdComplete", nlohmann::json{{"point", kVideoPoint}});
        }
        popup->HandOver();
    };
    ads->ShowRewardVideo();
    if (AnalysisManager* analytics = AnalysisManager::Instance()) {
        analytics->onEvent("ClickAd", nlohmann::json{{"point", kVideoPoint}});
    }
}

void CharacterInformationPopup::HandOver() {
    // The check is needed because OnOpened may have left the function empty, and calling an empty
    // std::function throws.
    if (OnCharacterBuying) OnCharacterBuying(characterId);
    Close();
}

void CharacterInformationPopup::PluginOk() {
    if (engine::GameObject* y = yes.Get()) y->SetActive(true);
}

// Swaps the yes object for the ok object, while PluginOk shows yes and leaves ok as it is.
void CharacterInformationPopup::PluginNo() {
    if (engine::GameObject* y = yes.Get()) y->SetActive(false);
    if (engine::GameObject* o = ok.Get()) o->SetActive(true);
}

}  // namespace tilehop
