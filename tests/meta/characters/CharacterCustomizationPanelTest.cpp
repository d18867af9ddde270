// The accessory panel over the shipped templates, models and accessories, opened from the
// character panel's hat and hand buttons: landing on the worn accessory, equipping an owned one
// and trying on an unowned one, the refusals of Equip, taking off, and buying through the
// unlock buttons (with the flag of a fresh opening pinned as it behaves).
#include "meta/characters/CharacterCustomizationPanelUpgraded.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "characters/model/MovableAccessories.h"
#include "core/gui/GuiButton.h"
#include "core/save/SaveDatabase.h"
#include "meta/characters/AccessoryInformationPopup.h"
#include "meta/characters/CharacterPanelFixture.h"
#include "meta/characters/CharacterSelectionPanelController.h"
#include "meta/characters/UnlockedByButtonForAccessories.h"

namespace tilehop {

namespace {

using Panel = CharacterCustomizationPanelUpgraded;

// Looks at the object's own flag only, so a hidden parent doesn't count. An unset or destroyed
// object counts as not shown, which means that EXPECT_FALSE(Shown(x)) also passes when x is
// missing.
bool Shown(const engine::Handle<engine::GameObject>& o) { return o.Get() != nullptr && o->ActiveSelf(); }

// Starts on the character panel and reaches the accessory panel through its buttons, as a player
// would. A test prepares the save with Wear, calls Open, moves with ScrollTo and then compares the
// save with what the panel shows.
class CharacterCustomizationPanelTest : public CharacterPanelFixture {
  protected:
    void SetUp() override {
        CharacterPanelFixture::SetUp();
        // The tried-on ids are static and would carry over from one test to the next, so they are
        // cleared before the menu opens and again in TearDown.
        MovableAccessories::hatAccesorySelected = HatId::None;
        MovableAccessories::handAccesorySelected = HandId::None;
        OpenMenu(CharacterSelectionPanelController::kId);
        selection = LoadedPanel<CharacterSelectionPanelController>(CharacterSelectionPanelController::kId);
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use `selection` without checking it.
        ASSERT_NE(selection, nullptr);
    }
    void TearDown() override {
        MovableAccessories::hatAccesorySelected = HatId::None;
        MovableAccessories::handAccesorySelected = HandId::None;
        CharacterPanelFixture::TearDown();
    }
    // Writes the hat straight into the used character's save entry, without the panel. Call it
    // before Open, since the panel picks its landing position while opening.
    void Wear(HatId hat) {
        save->AddOwnedAccesory(hat);
        save->GetCharacter(save->GetUsedCharacter())->hatAccesory = std::make_shared<SaveManager::Hat>(hat);
    }
    // Opens the panel from the character panel's button (0 hats, 1 hands).
    Panel* Open(int tab) {
        selection->OpenPanel(tab);
        // Gives the panel change simulated time to finish. The checks below can't be ASSERTs,
        // because those need a function returning void, so callers test the returned pointer
        // themselves.
        run.RunSeconds(2.0);
        Panel* panel = LoadedPanel<Panel>(Panel::kId);
        EXPECT_NE(panel, nullptr);
        EXPECT_EQ(menu->CurrentPanel(), Panel::kId);
        return panel;
    }
    // Looks the position up by id, so the tests don't depend on the order of the hats. Gives -1
    // for a hat that isn't listed.
    int HatIndex(Panel* p, HatId id) const {
        for (size_t i = 0; i < p->hatObjectList.size(); ++i)
            if (p->hatObjectList[i].id == id) return static_cast<int>(i);
        return -1;
    }
    void ScrollTo(Panel* p, HatId id) {
        const int index = HatIndex(p, id);
        ASSERT_GE(index, 0);
        // No drag takes place here, so the snap's selection is set by hand and the panel's handler
        // is called directly with the same index. The ASSERT above leaves only this helper; the
        // calling test goes on.
        p->hatScrollRectSnap->SetSelectedID(index);
        p->Scrolling(index);
    }
    // Reads the save and not the panel, because the two differ while a hat is being tried on. The
    // used character must have a hat entry, even if that entry is HatId::None.
    HatId SavedHat() { return save->GetCharacter(save->GetUsedCharacter())->hatAccesory->hatId; }

    CharacterSelectionPanelController* selection = nullptr;
};

TEST_F(CharacterCustomizationPanelTest, OpeningOnHatsLandsOnTheWornHatWithoutChangingIt) {
    Wear(HatId::Crown);
    Panel* p = Open(Panel::HAT);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->hatList.size(), 8u) << "every hat with a template";
    EXPECT_EQ(p->handList.size(), 5u);
    EXPECT_EQ(p->selectedHatIndex, HatIndex(p, HatId::Crown));
    EXPECT_EQ(p->currentlyEquippedHatId, HatId::Crown);
    EXPECT_EQ(SavedHat(), HatId::Crown);
    // Landing on a worn, owned hat ends the opening phase. When nothing is worn the flag stays
    // set, which the purchase test further down relies on.
    EXPECT_FALSE(p->panelJustOpened);
    EXPECT_TRUE(Shown(p->deselectButton));
    EXPECT_FALSE(Shown(p->lockedObject));
    EXPECT_FALSE(Shown(p->unlockByButtonHolder));
    EXPECT_FALSE(p->IsTryingOn());
    ASSERT_NE(p->selectedCharaterObject.Get(), nullptr);
    EXPECT_EQ(p->selectedCharaterObject->Layer(), Panel::kPreviewLayer);
}

TEST_F(CharacterCustomizationPanelTest, AnOwnedHatIsEquippedAndAnUnownedOneTriedOnWithItsWarning) {
    Wear(HatId::Crown);
    save->AddOwnedAccesory(HatId::Chef);
    Panel* p = Open(Panel::HAT);
    ASSERT_NE(p, nullptr);
    // Stopping on an owned hat is enough to equip and save it; no button is pressed.
    ScrollTo(p, HatId::Chef);
    EXPECT_EQ(SavedHat(), HatId::Chef);
    EXPECT_FALSE(p->IsTryingOn());
    EXPECT_TRUE(Shown(p->deselectButton));

    ScrollTo(p, HatId::Wizard);
    EXPECT_EQ(SavedHat(), HatId::Chef) << "trying on leaves the save alone";
    // The tried hat lives in the static selection and in currentlyEquippedHatId. From here until
    // an owned hat is centred again, the panel and the save name different hats.
    EXPECT_EQ(MovableAccessories::hatAccesorySelected, HatId::Wizard);
    EXPECT_EQ(p->currentlyEquippedHatId, HatId::Wizard);
    EXPECT_TRUE(p->IsTryingOn());
    EXPECT_TRUE(Shown(p->warningObject));
    EXPECT_TRUE(Shown(p->lockedObject));
    EXPECT_TRUE(Shown(p->unlockByButtonHolder));
    // A hat that isn't owned offers neither select nor deselect; only the unlock buttons remain.
    EXPECT_FALSE(Shown(p->selectButton));
    EXPECT_FALSE(Shown(p->deselectButton));

    // The button of the shown, owned hat takes it off, and again puts it on.
    ScrollTo(p, HatId::Chef);
    // Chef is centred, owned and worn, so the same call that would equip it takes it off, and the
    // button changes from deselect to select.
    p->EquipOrTryOnAccessory();
    EXPECT_EQ(SavedHat(), HatId::None) << "taking off wears nothing, not the database's first hat";
    EXPECT_TRUE(Shown(p->selectButton));
}

TEST_F(CharacterCustomizationPanelTest, EquipRefusesAnUnownedHatAndATrialCharacter) {
    Wear(HatId::Crown);
    Panel* p = Open(Panel::HAT);
    ASSERT_NE(p, nullptr);
    // Calls Equip directly, because scrolling to the hat would only try it on. A refusal must
    // leave both the save and the panel's own idea of the worn hat untouched.
    p->Equip(p->hatObjectList[static_cast<size_t>(HatIndex(p, HatId::Wizard))]);
    EXPECT_TRUE(log.Contains("You don't own this accesory: Wizard"));
    EXPECT_EQ(SavedHat(), HatId::Crown);
    EXPECT_EQ(p->currentlyEquippedHatId, HatId::Crown);

    save->AddTrialCharacter(CharacterId::Panda);
    save->SetTrialCharacter(CharacterId::Panda);
    // Goes back to the character panel so that the accessory panel opens afresh and picks up the
    // trial character. `p` is fetched again for the same reason.
    menu->OpenPanel(CharacterSelectionPanelController::kId);
    run.RunSeconds(2.0);
    p = Open(Panel::HAT);
    EXPECT_EQ(p->usedCharId, CharacterId::Panda);
    const HatId before = p->currentlyEquippedHatId;
    // Crown is owned, so the ownership check on the hat can't be what refuses here; the character,
    // held only on trial, is.
    p->Equip(p->hatObjectList[static_cast<size_t>(HatIndex(p, HatId::Crown))]);
    EXPECT_TRUE(log.Contains("You don't own this character: Panda"));
    EXPECT_EQ(p->currentlyEquippedHatId, before);
}

TEST_F(CharacterCustomizationPanelTest, BuyingTheTriedHatEquipsItAndSavesItAndThePaymentTogether) {
    Wear(HatId::Crown);
    Panel* p = Open(Panel::HAT);
    ASSERT_NE(p, nullptr);
    ScrollTo(p, HatId::Bunny);
    // Exactly the price: the balance is 0 after the purchase. The record is cleared only now, so
    // events from opening and scrolling don't mix with the purchase.
    save->SetCoinsToAmount(120);
    AnalysisManager::ClearRecordedEvents();
    p->unlockByButton->OnSoftClick();
    EXPECT_TRUE(save->HasOwnedAccesory(HatId::Bunny));
    EXPECT_EQ(save->GetTotalCollectedCoins(), 0);
    EXPECT_EQ(SavedHat(), HatId::Bunny);
    EXPECT_TRUE(Shown(p->deselectButton));
    EXPECT_FALSE(Shown(p->lockedObject));
    EXPECT_EQ(EventIds(), std::vector<std::string>{"UnlockHat"});

    // A second database reads the files as a new start of the game would. The coins are in the
    // in-game save and the hats in the main menu save, so both must have been written by the
    // purchase alone.
    SaveDatabase probe;
    probe.Initialise();
    EXPECT_EQ(probe.InGameSave()->Player().coins, 0);
    const auto& owned = probe.MainMenuSave()->OwnedHats();
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const auto& h) { return h && h->hatId == HatId::Bunny; }));
}

TEST_F(CharacterCustomizationPanelTest, APurchaseWhileTheOpeningFlagIsSetEndsWithNoneEquipped) {
    // Wearing nothing: the landing tries on the first hat and the flag stays set.
    Panel* p = Open(Panel::HAT);
    ASSERT_NE(p, nullptr);
    // The precondition of this test: with the flag already cleared, the purchase would take the
    // same path as the one above and prove nothing new.
    ASSERT_TRUE(p->panelJustOpened);
    save->SetCoinsToAmount(100);
    p->unlockByButton->OnSoftClick();
    EXPECT_TRUE(save->HasOwnedAccesory(p->hatList[0]->hatId));
    // The hat is now owned but not worn, unlike in the purchase above, where the flag was clear
    // and the bought hat was put on. The button therefore offers select.
    EXPECT_EQ(SavedHat(), HatId::None);
    EXPECT_TRUE(Shown(p->selectButton));
}

TEST_F(CharacterCustomizationPanelTest, TheInformationPopupsOkButtonAnswersTheFirstClick) {
    // The OK button is shown only for these conditions, after the popup has opened: its first
    // showing must not switch it off again.
    for (UnlockType type : {UnlockType::VideoAd, UnlockType::UnlockedByDefault}) {
        SCOPED_TRACE(ToName(type));
        Panel* p = Open(Panel::HAT);
        ASSERT_NE(p, nullptr);
        ScrollTo(p, HatId::Wizard);
        // Passes the condition by hand, so the popup can be tested for types that Wizard itself
        // need not have.
        p->unlockByButton->OnClick({type, 0});
        run.RunSeconds(1.0);
        auto* popup = LoadedPopup<AccessoryInformationPopup>(AccessoryInformationPopup::kId);
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->gameObject()->ActiveSelf());
        engine::GameObject* ok = popup->okButton->gameObject();
        // Checks the whole parent chain, not only the button's own flag, since a button under a
        // hidden parent couldn't be clicked.
        ASSERT_TRUE(ok->ActiveInHierarchy());
        EXPECT_FALSE(popup->yesButton->gameObject()->ActiveSelf());
        auto* framework = ok->GetComponent<Varel::GuiManager::GuiButton>();
        ASSERT_NE(framework, nullptr);
        EXPECT_TRUE(framework->Interactable());
        // Clicks through the GuiButton component instead of calling the popup's handler, so a
        // button that isn't wired up would fail here.
        framework->Click();
        run.RunSeconds(1.0);
        EXPECT_FALSE(popup->gameObject()->ActiveSelf()) << "one click on OK closes the popup";
        // OK only closes the popup. Even the type that is unlocked by default must not hand over
        // the hat on this way.
        EXPECT_FALSE(save->HasOwnedAccesory(HatId::Wizard));
    }
}

}  // namespace

}  // namespace tilehop
