// The shop stand-ins: the shop button answers with the coming-soon message, and a colour
// button's locked image follows its lock.
#include <gtest/gtest.h>

#include <string>

#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/gui/MessagePopup.h"
#include "core/util/StringExtensions.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/shop/Clickshop.h"
#include "meta/shop/ColorButton.h"

namespace tilehop {

namespace {

class ShopStubsTest : public MetaServicesFixture {
  protected:
    // The base fixture goes first; both registrations are then done before a test body adds an
    // Image or opens a popup.
    void SetUp() override {
        MetaServicesFixture::SetUp();
        engine::RegisterUiComponents();
        RegisterMetaComponents();
    }
};

TEST_F(ShopStubsTest, TheShopButtonAsksForTheComingSoonMessage) {
    auto* manager = world.CreateGameObject("GUI")->AddComponent<Varel::GuiManager::GuiPanelManager>();
    // The button is handed no manager, so the one created above has to exist before the press.
    world.CreateGameObject("Shop")->AddComponent<Clickshop>()->Onclickshop();
    // The popup is looked for after a second of running, not on the same frame, which leaves it
    // time to load.
    run.RunSeconds(1.0);
    ASSERT_TRUE(manager->IsLoadedPopup(MessagePopup::kPopupId));
    auto* popup = dynamic_cast<MessagePopup*>(manager->GetLoadedPopupWithId(MessagePopup::kPopupId)->panel.Get());
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->gameObject()->ActiveSelf());
    ASSERT_NE(popup->messageText.Get(), nullptr);
    // Comparing with the localized text ties the check to the key, not to one language's wording.
    EXPECT_EQ(popup->messageText->text, StringExtensions::Localize("ComingSoon"));
}

TEST_F(ShopStubsTest, TheLockedImageShowsExactlyWhileTheColourIsLocked) {
    auto* button = world.CreateGameObject("Colour")->AddComponent<ColorButton>();
    engine::GameObject* locked = world.CreateGameObject("Locked");
    engine::GameObject* unlocked = world.CreateGameObject("Unlocked");
    button->lockedImage = locked->AddComponent<engine::Image>();
    button->unlockedImage = unlocked->AddComponent<engine::Image>();
    // With false the locked image has to show, with true it has to hide; the second true checks
    // that it hides again after being shown. The unlocked image stays active in all three steps,
    // so it doesn't swap with the lock.
    for (bool value : {true, false, true}) {
        button->SetIsUnlocked(value);
        EXPECT_EQ(button->IsUnlocked(), value);
        EXPECT_EQ(locked->ActiveSelf(), !value);
        EXPECT_TRUE(unlocked->ActiveSelf());
    }
}

}  // namespace

}  // namespace tilehop
