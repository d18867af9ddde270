// The character panel over the shipped templates and models: the opening jump to the used
// character, purchases (one-step check and spend, item and payment on disk together, the coins
// offer, the diamonds message and its shop), the unlock buttons per condition list, the video
// character that needs a finished video, the information popup's texts and single listener,
// the tip positions, the curve and the rotate buttons.
#include "meta/characters/CharacterSelectionPanelController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/events/CallAudioEvent.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveDatabase.h"
#include "core/util/StringExtensions.h"
#include "core/util/TextFormat.h"
#include "engine/time/Time.h"
#include "gameplay/ball/Ball.h"
#include "meta/characters/CharacterInformationPopup.h"
#include "meta/characters/CharacterPanelFixture.h"
#include "meta/characters/UnlockedByButton.h"

namespace tilehop {

namespace {

using Panel = CharacterSelectionPanelController;
using Outcome = ScriptedAdProvider::Outcome;

// False for a missing object as well, so a negative check doesn't prove that the object exists.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() != nullptr && o->ActiveSelf(); }

// Opens the character panel as the menu's first and keeps its unlock button at hand. CentreOn
// replaces a character's shipped conditions, so that prices in the tests are fixed numbers, and
// ReadDisk tells whether a change reached the files.
class CharacterSelectionPanelTest : public CharacterPanelFixture {
  protected:
    void SetUp() override {
        CharacterPanelFixture::SetUp();
        OpenMenu(Panel::kId);
        panel = LoadedPanel<Panel>(Panel::kId);
        ASSERT_NE(panel, nullptr);
        button = panel->unlockButton.Get();
        ASSERT_NE(button, nullptr);
    }
    // Gives -1 for a character that isn't in the carousel; CentreOn checks for that.
    int IndexOf(CharacterId id) const {
        for (int i = 0; i < panel->Count(); ++i)
            if (panel->Character(i)->id == id) return i;
        return -1;
    }
    // Snaps the carousel to the character and gives it the conditions.
    void CentreOn(CharacterId id, std::vector<BallUnlokcedBy> conditions) {
        const int index = IndexOf(id);
        ASSERT_GE(index, 0);
        panel->scrollRectSnap->SetSelectedID(index);
        // The landing runs while the character still has its shipped conditions, so the new ones
        // are set afterwards and the button is refreshed by hand. Without that refresh it could
        // keep showing the old prices.
        panel->EndScrolling(index);
        panel->Character(index)->unlockedByList = conditions;
        button->Refresh(id, conditions);
    }
    // What a new start of the game reads from the files.
    struct OnDisk {
        int32_t coins = 0, diamonds = 0;
        bool owned = false;
    };
    // Loads a separate SaveDatabase, so values that exist only in the running game don't count.
    // The balances come from the in-game save and the characters from the main menu save. A
    // character held on trial is not reported as owned.
    OnDisk ReadDisk(CharacterId id) {
        SaveDatabase probe;
        probe.Initialise();
        OnDisk d{probe.InGameSave()->Player().coins, probe.InGameSave()->Player().diamonds, false};
        for (const auto& c : probe.MainMenuSave()->OwnedCharacters())
            d.owned = d.owned || (c && c->character == id && !c->trial);
        return d;
    }
    Panel* panel = nullptr;
    UnlockedByButton* button = nullptr;
};

TEST_F(CharacterSelectionPanelTest, OpeningJumpsToTheUsedCharacterWithTheInUseLabel) {
    ASSERT_EQ(panel->Count(), 24);
    EXPECT_EQ(panel->selectedCharIndex, IndexOf(save->GetUsedCharacter()));
    EXPECT_EQ(panel->currentlyInUsedCharacterId, save->GetUsedCharacter());
    EXPECT_TRUE(Shown(panel->usingTextObject));
    EXPECT_FALSE(Shown(panel->selectButtonGameobject));
    EXPECT_EQ(panel->characterNameText->text, StringExtensions::Localize("Character.Name.Blob"));
    EXPECT_TRUE(Shown(panel->rarityCommonObject));
    SampleCharacter* blob = panel->Character(0);
    EXPECT_EQ(blob->gameObject()->Layer(), Panel::kModelLayer);
    ASSERT_NE(blob->GetComponent<Ball>(), nullptr);
    // The menu model carries the Ball component of the playing ball, but switched off, so that it
    // doesn't act as one in the carousel.
    EXPECT_FALSE(blob->GetComponent<Ball>()->Enabled());
    EXPECT_EQ(blob->transform()->Parent()->gameObject()->Name(), "Blob's Container");
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "传入的值是")) << "page changes are no errors";
}

TEST_F(CharacterSelectionPanelTest, APriceTheBalanceCoversBuysAndSavesItemAndPaymentTogether) {
    // The first case pays with the exact price, 300 of 300, and ends at 0; the second has a
    // remainder, 7 - 5 = 2. Together they cover the edge of the balance check and both currencies.
    struct Case {
        CharacterId id;
        UnlockType type;
        int32_t price, balance;
    };
    for (const Case& c :
         {Case{CharacterId::Chloe, UnlockType::Coin, 300, 300}, Case{CharacterId::KITT, UnlockType::Diamond, 5, 7}}) {
        SCOPED_TRACE(std::string(ToName(c.id)));
        AnalysisManager::ClearRecordedEvents();
        const bool coins = c.type == UnlockType::Coin;
        coins ? save->SetCoinsToAmount(c.balance) : save->SetDiamonds(c.balance);
        CentreOn(c.id, {{c.type, c.price}});
        ASSERT_FALSE(save->HasOwnedCharacter(c.id));
        coins ? button->OnSoftClick() : button->OnHardClick();
        EXPECT_TRUE(save->HasOwnedCharacter(c.id));
        // The purchase already makes the character the used one in the save, yet the panel still
        // offers select and hides the in-use label, as checked below.
        EXPECT_EQ(save->GetUsedCharacter(), c.id);
        EXPECT_EQ(coins ? save->GetTotalCollectedCoins() : save->GetDiamonds(), c.balance - c.price);
        const std::vector<std::string> ids = EventIds();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), "UnlockCharacter"), 1);
        EXPECT_FALSE(Shown(panel->unlockObject));
        EXPECT_TRUE(Shown(panel->selectButtonGameobject)) << "select waits for the player";
        EXPECT_FALSE(Shown(panel->usingTextObject));
        // Nothing in the test asks for a save, so whatever is found here was written by the
        // purchase itself.
        const OnDisk disk = ReadDisk(c.id);
        EXPECT_TRUE(disk.owned);
        EXPECT_EQ(coins ? disk.coins : disk.diamonds, c.balance - c.price);
    }
}

TEST_F(CharacterSelectionPanelTest, CoinsShortOpenTheVideoOfferWhichPaysTheRewardButBuysNothing) {
    // One coin short of the price of 300, the closest balance that must be refused.
    save->SetCoinsToAmount(299);
    CentreOn(CharacterId::Chloe, {{UnlockType::Coin, 300}});
    button->OnSoftClick();
    run.RunSeconds(1.0);
    GenericMessageData::Ptr offer = GenericData();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->header, StringExtensions::Localize("Popup.Generic.NotEnoughMoney"));
    EXPECT_EQ(offer->message,
              std::vector<std::string>{FormatText(StringExtensions::Localize("Popup.Generic.CoinsAd"), {"40"})});
    EXPECT_TRUE(offer->videoButton);
    EXPECT_EQ(save->GetTotalCollectedCoins(), 299);

    // The same offer object is pressed twice, first with a failing and then with a completed
    // video, so a failure must leave it usable.
    scripted->outcome = Outcome::PlayFails;
    offer->OnVideoPress();
    run.RunSeconds(3.0);
    EXPECT_EQ(save->GetTotalCollectedCoins(), 299) << "a failed video gives nothing";

    // Drops the events of the failed attempt, so the list below belongs to the completed video
    // alone.
    AnalysisManager::ClearRecordedEvents();
    scripted->outcome = Outcome::Reward;
    offer->OnVideoPress();
    run.RunSeconds(3.0);
    // 299 + 40 = 339 now covers the price of 300, but the character is still not bought; the
    // player has to press the button again.
    EXPECT_EQ(save->GetTotalCollectedCoins(), 299 + kCoinsReward);
    EXPECT_EQ(ReadDisk(CharacterId::Chloe).coins, 299 + kCoinsReward) << "the reward is written at once";
    EXPECT_EQ(EventIds(), (std::vector<std::string>{"ClickAd", "AdComplete"}));
    // value() falls back to an empty text, so an event without "point" fails the comparison and
    // doesn't throw.
    for (const auto& e : AnalysisManager::RecordedEvents())
        EXPECT_EQ(e.parameters.value("point", ""), "UnlockCharacter");
    EXPECT_TRUE(menu->IsLoadedPopup("WatchAdReward"));
    EXPECT_FALSE(save->HasOwnedCharacter(CharacterId::Chloe));
}

TEST_F(CharacterSelectionPanelTest, DiamondsShortOpenTheMessageWhoseShopButtonOpensTheShop) {
    // One diamond short of the price of 5.
    save->SetDiamonds(4);
    CentreOn(CharacterId::KITT, {{UnlockType::Diamond, 5}});
    button->OnHardClick();
    run.RunSeconds(1.0);
    GenericMessageData::Ptr message = GenericData();
    ASSERT_NE(message, nullptr);
    // This header is compared in upper case, while the coins offer above carries the same text as
    // localized.
    EXPECT_EQ(message->header, GuiText::UpperLocalized("Popup.Generic.NotEnoughMoney"));
    EXPECT_TRUE(message->shopButton);
    EXPECT_EQ(save->GetDiamonds(), 4);
    EXPECT_FALSE(save->HasOwnedCharacter(CharacterId::KITT));
    // A refused purchase records nothing. The record isn't cleared in this test, so opening the
    // panel and centring must not record anything either.
    EXPECT_TRUE(EventIds().empty());
    // The message has a single action for its button; with shopButton set, it leads to the shop.
    message->OnOkayPress();
    run.RunSeconds(2.0);
    EXPECT_EQ(menu->CurrentPanel(), "Shop Controller Panel");
}

TEST_F(CharacterSelectionPanelTest, EachConditionListShowsItsButtons) {
    struct Case {
        const char* name;
        std::vector<BallUnlokcedBy> conditions;
        bool soft, hard, video;
    };
    // The amounts are chosen so that fixed texts can be checked below: a coin price shown is 100
    // and a diamond price is 5. In the last case a button that took the second coin entry would
    // read "7".
    const Case cases[] = {
        {"unlocked by default", {{UnlockType::UnlockedByDefault, 0}}, false, false, false},
        {"video only", {{UnlockType::VideoAd, 0}}, false, false, true},
        {"coin and diamond", {{UnlockType::Coin, 100}, {UnlockType::Diamond, 5}}, true, true, false},
        {"a repeated type keeps the first", {{UnlockType::Coin, 100}, {UnlockType::Coin, 7}}, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refreshes the button alone, without moving the carousel, since only the list passed in
        // is under test.
        button->Refresh(CharacterId::Chloe, c.conditions);
        EXPECT_EQ(Shown(button->softObject), c.soft);
        EXPECT_EQ(Shown(button->hardObject), c.hard);
        EXPECT_EQ(Shown(button->videoObject), c.video);
        if (c.soft) {
            EXPECT_EQ(button->softText->text, "100");
        }
        if (c.hard) {
            EXPECT_EQ(button->hardText->text, "5");
        }
    }
}

TEST_F(CharacterSelectionPanelTest, AVideoCharacterIsHandedOverOnlyAfterTheVideoCompleted) {
    CentreOn(CharacterId::Mia, {{UnlockType::VideoAd, 0}});
    // The click doesn't play a video yet; it opens the information popup, whose yes button starts
    // it.
    button->OnVideoClick();
    run.RunSeconds(1.0);
    auto* popup = LoadedPopup<CharacterInformationPopup>(CharacterInformationPopup::kId);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->gameObject()->ActiveSelf());
    EXPECT_NE(popup->descriptionText->text.find(GuiText::UpperLocalized("Popup.InformationPopup.YouCanGetItByVideo")),
              std::string::npos);

    // The outcome has to be set before the press, as the provider plays it out during the seconds
    // that follow.
    scripted->outcome = Outcome::CloseEarly;
    popup->yesButton->onClick.Invoke();
    run.RunSeconds(3.0);
    EXPECT_FALSE(save->HasOwnedCharacter(CharacterId::Mia)) << "an abandoned video hands nothing over";
    // The popup stays open after an abandoned video, so the same yes button can be used for the
    // second attempt.
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());

    scripted->outcome = Outcome::Reward;
    popup->yesButton->onClick.Invoke();
    run.RunSeconds(3.0);
    EXPECT_TRUE(save->HasOwnedCharacter(CharacterId::Mia));
    EXPECT_TRUE(ReadDisk(CharacterId::Mia).owned);
    EXPECT_FALSE(popup->gameObject()->ActiveSelf());
}

TEST_F(CharacterSelectionPanelTest, TheInformationPopupUpperCasesItsTextAndKeepsOneYesListener) {
    // The popup is already loaded although no button has opened it, so it can be driven directly.
    auto* popup = LoadedPopup<CharacterInformationPopup>(CharacterInformationPopup::kId);
    ASSERT_NE(popup, nullptr);
    int handed = 0;
    // Stands in for the unlock button: sends the same three messages and calls OnOpened itself.
    // The returned text is a copy, so a later opening doesn't change an earlier result. Each
    // opening passes a new callback that adds to `handed`.
    auto open = [&](BallUnlokcedBy by) {
        auto messages = Varel::GuiManager::NewMessages();
        messages->Set(UnlockedByButton::BALL_UNLOKCED_BY, by);
        messages->Set(UnlockedByButton::CHARACTER_ID, CharacterId::Panda);
        messages->Set(UnlockedByButton::CALLBACK, std::function<void(CharacterId)>([&](CharacterId) { ++handed; }));
        popup->gameObject()->SetActive(true);
        popup->OnOpened(messages);
        return popup->descriptionText->text;
    };
    const std::string name = StringExtensions::Localize("Character.Name.Panda");
    const std::string head = GuiText::Upper(
        FormatText(StringExtensions::Localize("Popup.CharacterInformationPopup.YouCantUseThisCharacter"), {name}));
    // A diamond condition adds no text of its own, so only the heading and its line break remain.
    EXPECT_EQ(open({UnlockType::Diamond, 5}), head + "\n");
    // The whole text is upper-cased after the price is filled in, which is why the colour tag is
    // in capitals too.
    EXPECT_EQ(open({UnlockType::Coin, 300}),
              head + "\nYOU CAN GET IT FOR <COLOR=#FFEA04>300 COIN!</COLOR>\n\nDO YOU WANT TO BUY IT?");
    EXPECT_EQ(popup->titleText->text,
              GuiText::Upper(FormatText(StringExtensions::Localize("Popup.InformationPopup.Locked"), {name})));
    // The popup was opened twice. If OnOpened added its listener without removing the previous
    // one, a single press would count 2.
    popup->yesButton->onClick.Invoke();
    EXPECT_EQ(handed, 1) << "two openings leave one listener";
}

TEST_F(CharacterSelectionPanelTest, OnlyTheMiddleModelsSoundEventsAreSwitchedOn) {
    std::vector<CallAudioEvent*> sounds;
    for (int i : {0, 1, 2}) {
        SampleCharacter* c = panel->Character(i);
        sounds.push_back(c->gameObject()->AddComponent<CallAudioEvent>());
        // The component was added after the model had been set up, so Initialize runs again to let
        // the model find it.
        c->Initialize();
    }
    // The middle moves forward and then back to the start. At 1 only sounds[1] may be on; at 2 it
    // must have gone off again, which a check of a single landing would miss.
    for (int middle : {1, 2, 0}) {
        panel->scrollRectSnap->SetSelectedID(middle);
        panel->EndScrolling(middle);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(sounds[static_cast<size_t>(i)]->Enabled(), i == middle) << middle;
    }
}

TEST_F(CharacterSelectionPanelTest, TipPositionsShowTheTipBoxAndTheLockStillFollowsOwnership) {
    struct Case {
        int index;
        bool tip;
        const char* key;
    };
    // The tip depends on the position in the carousel, not on the character. 9 and 13 share a
    // text, 23 has its own, and 10 is a plain position for comparison, whose key is not used.
    for (const Case& c : {Case{9, true, "CharacterPrompt"}, Case{10, false, ""}, Case{13, true, "CharacterPrompt"},
                          Case{23, true, "CharacterPrompt23"}}) {
        SCOPED_TRACE(c.index);
        panel->scrollRectSnap->SetSelectedID(c.index);
        panel->EndScrolling(c.index);
        EXPECT_EQ(Shown(panel->NewTips), c.tip);
        // The tip box takes the place of the unlock buttons, so exactly one of the two is shown.
        // The lock stays on either way, because none of these characters is owned.
        EXPECT_EQ(Shown(panel->unlockedByHolder), !c.tip);
        EXPECT_TRUE(Shown(panel->unlockObject));
        if (c.tip) {
            EXPECT_EQ(panel->TipsText->text, StringExtensions::Localize(c.key));
        }
    }
}

TEST_F(CharacterSelectionPanelTest, TheCurveAndTheFallbacksNeverLeaveTheList) {
    struct Case {
        engine::Vector3 mid;
        float radius, x, z;
    };
    // The expected z is the middle's x plus a square root. In the second row the root is 2.5, as 2
    // * 2 + 1.5 * 1.5 = 6.25, and z is -3.61 + 2.5 = -1.11. In the third the sum under the root is
    // exactly 0, which leaves 1. In the last it would be negative and is taken as 0, leaving 5;
    // otherwise the result would be NaN.
    for (const Case& c : {Case{{0, 0, 0}, 2, 0, 2}, Case{{-3.61f, 0, 0}, 2, 1.5f, -3.61f + 2.5f},
                          Case{{1, 0, 3}, 1, 1, 1 + std::sqrt(1.0f + 1 + 6 - 9 + 1)},
                          Case{{5, 0, 10}, 1, 0, 5} /* a negative argument counts as 0 */}) {
        EXPECT_FLOAT_EQ(Panel::CurveZ(c.mid, c.radius, c.x), c.z);
    }
    panel->SetSelected(CharacterId::None);
    EXPECT_EQ(panel->selectedCharIndex, 0) << "a character that is not listed lands on the first";
    // Far beyond the 24 entries: the index must not be stored as it is, or later lookups would
    // leave the list.
    panel->Scrolling(1000);
    EXPECT_EQ(panel->prevScrollingIndex, 0);
}

TEST_F(CharacterSelectionPanelTest, SelectMovesTheInUseLabelAndHeldRotateButtonsTurnTheMiddleModel) {
    save->AddOwnedCharacter(CharacterId::Cat);
    // The panel's models keep their own unlocked flag, and the save was changed after they were
    // loaded, so both have to be set.
    panel->Character(IndexOf(CharacterId::Cat))->isUnlocked = true;
    CentreOn(CharacterId::Cat, {{UnlockType::Coin, 1000}});
    EXPECT_TRUE(Shown(panel->selectButtonGameobject));
    // Acts on the centred character, so CentreOn has to come first.
    panel->SetUsedCharacter();
    EXPECT_TRUE(Shown(panel->usingTextObject));
    EXPECT_FALSE(Shown(panel->selectButtonGameobject));
    EXPECT_EQ(save->GetUsedCharacter(), CharacterId::Cat);

    engine::Transform* model = panel->Character(panel->selectedCharIndex)->transform();
    const float before = model->EulerAngles().y;
    // Both buttons are held for four frames. Equal turns in opposite directions must add up to
    // nothing.
    panel->StartRotateLeft();
    panel->StartRotateRight();
    run.RunFrames(4);
    EXPECT_NEAR(model->EulerAngles().y, before, 0.01f) << "both held cancel";
    // With only left still held, the next four frames turn the model one way; releasing it then
    // ends the turn.
    panel->EndRotateRight();
    run.RunFrames(4);
    panel->EndRotateLeft();
    // Brings the difference into 0 to 360, so a turn past the full circle still counts: from 350
    // to 10 gives 10 - 350 + 360 = 20. A turn in the wrong direction would come out near 360 and
    // fail.
    const float turned = std::fmod(model->EulerAngles().y - before + 360.0f, 360.0f);
    EXPECT_NEAR(turned, panel->rotationRate * 4 * kStep, 0.5f);
}

}  // namespace

}  // namespace tilehop
