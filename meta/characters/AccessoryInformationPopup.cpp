/*
 * Fills in a popup about a locked accessory and wires its buttons to the caller's callback.
 * OnOpened reads the messages, picks the accessory kind from the callback's type, and stores the
 * callback and id. Bind then connects the yes and debug buttons to them. The unlock rule in the
 * messages supplies the last line of the description and decides which buttons show.
 */
#include "meta/characters/AccessoryInformationPopup.h"

#include "core/gui/GuiText.h"
#include "core/util/DebugMode.h"
#include "core/util/StringExtensions.h"
#include "core/util/TextFormat.h"
#include "meta/characters/UnlockOfferText.h"

namespace tilehop {

void AccessoryInformationPopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("titleText", titleText);
    v.Field("descriptionText", descriptionText);
    v.Field("yesButton", yesButton);
    v.Field("noButton", noButton);
    v.Field("okButton", okButton);
    v.Field("debugUnlockButton", debugUnlockButton);
}

void AccessoryInformationPopup::Awake() {
    GiuPanel::Awake();
    if (engine::Button* debug = debugUnlockButton.Get()) debug->gameObject()->SetActive(Varel::DebugMode::IsDebug());
}

// The second argument is ignored, so the no button keeps the state it already has.
void AccessoryInformationPopup::ShowButtons(bool yes, bool /*no*/, bool ok) {
    if (engine::Button* b = yesButton.Get()) b->gameObject()->SetActive(yes);
    if (engine::Button* b = okButton.Get()) b->gameObject()->SetActive(ok);
}

void AccessoryInformationPopup::Bind(std::function<void()> handOver) {
    engine::Button* yes = yesButton.Get();
    engine::Button* debug = debugUnlockButton.Get();
    // The tokens of the last binding are removed first. Without this, each opening would add a
    // listener and one click would hand the accessory over several times.
    if (bound_) {
        if (yes) yes->onClick.Remove(yesToken_);
        if (debug) debug->onClick.Remove(debugToken_);
    }
    auto listener = [this, handOver] {
        // The callback runs before Close, while the popup and its stored id are still in place.
        handOver();
        Close();
    };
    if (yes) yesToken_ = yes->onClick.Add(listener);
    if (debug) debugToken_ = debug->onClick.Add(listener);
    bound_ = true;
}

void AccessoryInformationPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    if (bound_) {
        if (engine::Button* debug = debugUnlockButton.Get()) debug->onClick.Remove(debugToken_);
    }
    // Clearing all three callbacks means that a listener left on the yes button by an earlier
    // opening hands nothing over; it still closes the popup.
    OnHatAccessoryBuying = nullptr;
    OnFaceAccessoryBuying = nullptr;
    OnHandAccessoryBuying = nullptr;
    if (!messages) return;
    engine::Text* title = titleText.Get();
    engine::Text* description = descriptionText.Get();
    std::string text = description ? description->text : std::string();
    // Puts the localised accessory name into the title and starts the description afresh. It runs
    // only when a callback of one of the three kinds was found.
    auto name = [&](const std::string& prefix, std::string_view id) {
        const std::string shown = StringExtensions::Localize(prefix + std::string(id));
        if (title)
            title->SetText(
                GuiText::Upper(FormatText(StringExtensions::Localize("Popup.InformationPopup.Locked"), {shown})));
        text = GuiText::Upper(
            FormatText(StringExtensions::Localize("Popup.AccessoryInformationPopup.YouCantEquip"), {shown}));
    };
    if (const auto* hat = messages->Get<std::function<void(HatId)>>("CALLBACK")) {
        OnHatAccessoryBuying = *hat;
        hatId = messages->GetOr<HatId>("ID", HatId::None);
        // The listener reads the callback and the id from the members at click time, not from the
        // messages.
        Bind([this] {
            if (OnHatAccessoryBuying) OnHatAccessoryBuying(hatId);
        });
        name("Accessories.Hat.", ToName(hatId));
    } else if (const auto* face = messages->Get<std::function<void(FaceId)>>("CALLBACK")) {
        OnFaceAccessoryBuying = *face;
        faceId = messages->GetOr<FaceId>("ID", FaceId::None);
        Bind([this] {
            if (OnFaceAccessoryBuying) OnFaceAccessoryBuying(faceId);
        });
        name("Accessories.Face.", ToName(faceId));
    } else if (const auto* hand = messages->Get<std::function<void(HandId)>>("CALLBACK")) {
        OnHandAccessoryBuying = *hand;
        handId = messages->GetOr<HandId>("ID", HandId::None);
        Bind([this] {
            if (OnHandAccessoryBuying) OnHandAccessoryBuying(handId);
        });
        name("Accessories.Hand.", ToName(handId));
    }
    const UnlockedBy by = messages->GetOr<UnlockedBy>("ACCESSORY_UNLOKCED_BY", UnlockedBy{});
    text += "\n";
    text += UnlockOfferText(by.unlock, by.coinValue, " #" + std::string(ToName(by.unlock)));
    // Only a coin price offers the yes button; video and default unlocks show just the ok button.
    // For other kinds the buttons stay as they were.
    switch (by.unlock) {
        case UnlockType::Coin: ShowButtons(true, false, false); break;
        case UnlockType::VideoAd:
        case UnlockType::UnlockedByDefault: ShowButtons(false, false, true); break;
        default: break;
    }
    if (description) description->SetText(GuiText::Upper(text));
}

}  // namespace tilehop
