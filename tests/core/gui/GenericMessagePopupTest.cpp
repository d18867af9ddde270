// The generic message popup and the message popup, from their templates in assets/Gui.
#include "GuiTestFixture.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanels.h"
#include "core/gui/MessagePopup.h"
#include "core/util/TestLocalization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::GenericMessageData;
using tilehop::GenericMessagePopup;

class GenericPopupTest : public GuiTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because the world and the manager used below belong to it.
        GuiTest::SetUp();
        host = GuiHostStandIn::Add(world);
        // The cast gives null if the component is of another type; the assertion then ends set-up,
        // and the test body does not run with a null popup.
        popup = dynamic_cast<GenericMessagePopup*>(Popup("GenericPopup"));
        ASSERT_NE(popup, nullptr);
    }
    void Open(const PanelMessages& m) {
        manager->OpenPopup("GenericPopup", m);
        Settle(0.8);
    }
    // Reads the button's active flag, not whether it can be pressed: on the last page the right
    // arrow counts as shown although it is not interactable.
    static bool Shown(const engine::Handle<engine::Button>& b) { return b->gameObject()->ActiveSelf(); }
    // Names come out in the order of the table, so expected lists have to follow it: return, yes,
    // no, okay, shop, video, close, left, right. An okay button with both arrows gives okay, left,
    // right.
    std::vector<std::string> ShownButtons() {
        std::vector<std::string> out;
        const std::pair<const char*, engine::Handle<engine::Button>*> all[] = {
            {"return", &popup->returnButton}, {"yes", &popup->yesButton},   {"no", &popup->noButton},
            {"okay", &popup->okayButton},     {"shop", &popup->shopButton}, {"video", &popup->videoButton},
            {"close", &popup->closeButton},   {"left", &popup->pageLeft},   {"right", &popup->pageRight}};
        for (auto& [name, b] : all) {
            if (Shown(*b)) out.emplace_back(name);
        }
        return out;
    }
    // The overload without an argument only reports whether the popup object is active; the one
    // that takes messages opens it.
    bool Open() const { return popup->gameObject()->ActiveSelf(); }

    GenericMessagePopup* popup = nullptr;
    GuiHostStandIn* host = nullptr;
};

TEST_F(GenericPopupTest, DefaultDataShowsHeaderPageAndNoButtons) {
    Open(GenericMessageData::New()->ToDictionary());
    EXPECT_EQ(popup->headerText->text, "HEADER");
    EXPECT_EQ(popup->messageText->text, "Generic popup");
    EXPECT_TRUE(ShownButtons().empty());
}

// Three pages have indexes 0 to 2. On pages 0 and 1 only the arrows show, and okay joins them at
// index 2.
TEST_F(GenericPopupTest, PagesWithOnlyInteractableOnLastPage) {
    int okays = 0;
    // Return is requested with a null callback and is not expected on any page, whereas
    // No(nullptr) and Closeable(nullptr) in other tests do show their buttons.
    Open(GenericMessageData::New()
             ->Message({"one", "two", "three"})
             ->Okay([&] { ++okays; })
             ->Return(nullptr)
             ->OnlyInteractableIfLastPage(true)
             ->ToDictionary());
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"left", "right"}));
    EXPECT_EQ(popup->messageText->text, "one");

    popup->pageLeft->Press();  // before the first page: nothing
    EXPECT_EQ(popup->pageIndex, 0);
    popup->pageRight->Press();
    EXPECT_EQ(popup->messageText->text, "two");
    EXPECT_FALSE(Shown(popup->okayButton));
    popup->pageRight->Press();
    EXPECT_EQ(popup->messageText->text, "three");
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"okay", "left", "right"})) << "return stays hidden";
    EXPECT_FALSE(popup->pageRight->Interactable());
    // Calls ChangePage directly because the right arrow takes no presses here; an argument of 3
    // has to leave the index at 2.
    popup->ChangePage(3);  // past the last page: nothing
    EXPECT_EQ(popup->pageIndex, 2);
    popup->pageLeft->Press();
    EXPECT_EQ(popup->messageText->text, "two");
    EXPECT_TRUE(popup->pageRight->Interactable());
    // Goes from index 1 to 2 again, since okay is shown only there and is pressed next.
    popup->pageRight->Press();

    popup->okayButton->Press();
    popup->okayButton->Press();  // the buttons are off once closing starts
    Settle(1.0);
    EXPECT_EQ(okays, 1);
    // One reset for two presses: the ignored second press must not reach the host either.
    EXPECT_EQ(host->revivePriceResets, 1);
    EXPECT_FALSE(Open());
}

// The second round shows whether listeners of the first opening were left on the buttons. Both
// counters start at 0 in each round, so a doubled call would give 2.
TEST_F(GenericPopupTest, EveryOpeningRunsEachCallbackOnceAndClosesOnce) {
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        int yes = 0, closed = 0;
        const engine::EventToken t = popup->onWillClosed.Add([&](const std::string&) { ++closed; });
        Open(GenericMessageData::New()->Yes([&] { ++yes; })->No(nullptr)->ToDictionary());
        EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"yes", "no"}));
        popup->yesButton->Press();
        Settle(1.0);
        EXPECT_EQ(yes, 1);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Open());
        // The listener refers to the counter of this round, which ends with the loop body while
        // the popup lives on, so it has to be removed here.
        popup->onWillClosed.Remove(t);
    }
    // Only yes was pressed, in both rounds; the price reset belongs to the okay button.
    EXPECT_EQ(host->revivePriceResets, 0);
}

TEST_F(GenericPopupTest, AnyOkayPressResetsTheRevivePrice) {
    engine::LogCapture log;
    // SimpleOkay already returns the messages that OpenPopup takes, so no ToDictionary follows.
    // Its callback is null, which shows that the reset does not depend on the caller having given
    // one.
    Open(GenericMessageData::SimpleOkay("Saved", {"done"}, nullptr));
    popup->okayButton->Press();
    Settle(1.0);
    EXPECT_EQ(host->revivePriceResets, 1);
    // The popup logs this at error level during a normal okay press, so a test that counts errors
    // cannot press okay without allowing for it.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "这里是重置复活金币数的地方！"));
}

// Covers three forms of bad input: a null messages pointer, messages without the data key, and a
// value of the wrong type under that key. In each case the popup has to close without a press.
TEST_F(GenericPopupTest, WithoutDataItLogsAndCloses) {
    const PanelMessages wrong = NewMessages();
    wrong->Set(GenericMessagePopup::DATA, std::string("not data"));
    for (const PanelMessages& m : {PanelMessages{}, NewMessages(), wrong}) {
        // A new capture for each case, so that the error logged for one input cannot satisfy the
        // check of the next.
        engine::LogCapture log;
        manager->OpenPopup("GenericPopup", m);
        Settle(2.0);
        EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Generic popup used without data!"));
        EXPECT_FALSE(Open());
        // The inactive object alone is not enough: the manager must also have taken the popup off
        // its list of opened ones.
        EXPECT_TRUE(manager->openedPopups.empty());
    }
}

TEST_F(GenericPopupTest, ShopPresetShowsOnlyClose) {
    TestLocalization* localization = TestLocalization::Add(world, "t:");
    Open(GenericMessageData::NotEnughCoin(nullptr, nullptr));
    world.DestroyImmediate(localization->gameObject());
    EXPECT_EQ(ShownButtons(), (std::vector<std::string>{"close"}));
    // The prefix "t:" comes back as "T:", so the upper-casing is applied to the translated text
    // and not just to the key.
    EXPECT_EQ(popup->headerText->text, "T:POPUP.GENERIC.NOTENOUGHMONEY");
    popup->closeButton->Press();
    Settle(1.0);
    EXPECT_FALSE(Open());
    // A later opening without a close button does not keep the last one's.
    Open(GenericMessageData::New()->ToDictionary());
    EXPECT_TRUE(ShownButtons().empty());
}

TEST_F(GenericPopupTest, IconOrInstantiatedImage) {
    // A sprite without a texture is enough, because only its identity is compared below.
    auto sprite = engine::Sprite::Create(nullptr);
    Open(GenericMessageData::New()->Icon(sprite)->Closeable(nullptr)->ToDictionary());
    EXPECT_TRUE(popup->icon->gameObject()->ActiveSelf());
    EXPECT_EQ(popup->icon->overrideSprite.get(), sprite.get());
    popup->closeButton->Press();
    Settle(1.0);
    // Closing has to clear the override, or the next opening could show the icon of this one.
    EXPECT_EQ(popup->icon->overrideSprite.get(), nullptr);

    engine::GameObject* picture = world.CreateGameObject("Picture");
    Open(GenericMessageData::New()->OverrideImage(picture)->Closeable(nullptr)->ToDictionary());
    EXPECT_FALSE(popup->icon->gameObject()->ActiveSelf());
    ASSERT_TRUE(popup->instancedImageOverride);
    EXPECT_EQ(popup->instancedImageOverride->transform()->Parent(), popup->transform());
    // Keeps a handle of its own to the copy, because the popup may reset its field on closing. A
    // handle tests false once its object is destroyed, which is what the last check reads.
    engine::Handle<engine::GameObject> copy = popup->instancedImageOverride;
    popup->closeButton->Press();
    Settle(1.0);
    EXPECT_FALSE(copy) << "destroyed on closing";
}

TEST_F(GuiTest, MessagePopupShowsTheNoticeOfItsType) {
    TestLocalization* localization = TestLocalization::Add(world, "t:");
    auto* popup = dynamic_cast<tilehop::MessagePopup*>(Popup("MessagePopup"));
    ASSERT_NE(popup, nullptr);
    const std::string original = popup->messageText->text;
    // The order matters: the unknown type comes last, so its expected text is the one
    // "watchadlimit" left behind. The third type is held as a character pointer and the others as
    // std::string, so the popup has to read both forms.
    const std::pair<std::any, std::string> cases[] = {
        {std::string("comingsoon"), "t:ComingSoon"},
        {std::string("rareadlimit"), "t:RareVideo"},
        {"watchadlimit", "t:WatchAdLimit"},
        {std::string("other"), "t:WatchAdLimit"},  // unchanged from the opening before
    };
    for (const auto& [type, expected] : cases) {
        auto m = NewMessages();
        m->Set("type", type);
        manager->OpenPopup("MessagePopup", m);
        Settle(0.8);
        EXPECT_EQ(popup->messageText->text, expected);
        manager->CloseTopPopup();
        Settle(1.0);
    }
    world.DestroyImmediate(localization->gameObject());
    // This is the text read before the first opening changed it; the template must not start out
    // empty.
    EXPECT_NE(original, "");
}

// Every identifier of the tables has a template that opens and shows its name; a placeholder
// panel's back button returns to the panel before it. The game scene's HUD and tutorial popup
// are real screens made of gameplay components (their tests are the gameplay ones), the voice
// maker one of audio components, the world map, results, revive, music selection and options screens, the
// character and accessory panels, their information popups and the shop of meta components, the editor's key
// popups of editor components (each tested with its components).
TEST_F(GuiTest, EveryPanelAndPopupIdentifierHasAPlaceholderThatOpens) {
    // One capture spans the whole walk, so a single error or warning from any template fails the
    // counts at the end.
    engine::LogCapture log;
    // The panel opened before the current one. Skipped identifiers leave it alone, so the chain
    // runs from one opened panel to the next opened one.
    std::string previous;
    for (std::string_view id : GuiPanels::All) {
        SCOPED_TRACE(id);
        // Real panels with tests of their own.
        if (id == "Ingame/Ingame Panel" || id == "Voicemaker Panel" || id == "WorldMapPanel" || id == "Results Panel" ||
            id == "Dead Panel" || id == "Main Menu Controller Panel" || id == "AuthenticationPanel" ||
            id == "Sing In" || id == "MusicSelectPanel" || id == "Options Controller Panel" ||
            id == "Character Selection Controller Panel" || id == "Character Customization Controller Panel" ||
            id == "Shop Controller Panel")
            continue;
        // Skipped like the panels above, before anything is opened.
        if (id == "Daily Challenge Controller Panel" || id == "Lucky draw") continue;  // the daily and lottery screens
        manager->OpenPanel(std::string(id));
        Settle(1.5);
        EXPECT_EQ(manager->CurrentPanel(), id);
        GuiPanel* panel = Panel(std::string(id));
        ASSERT_NE(panel, nullptr);
        engine::Transform* name = panel->transform()->Find("Name");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->gameObject()->GetComponent<engine::Text>()->text, id);
        engine::Transform* back = panel->transform()->Find("BackButton");
        ASSERT_NE(back, nullptr);
        auto* button = back->gameObject()->GetComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->IsInteractable()) << "the panel has opened";
        // The first panel opened has nothing before it, so its back button is checked but not
        // pressed.
        if (previous.empty()) {
            previous = std::string(id);
            continue;
        }
        button->Press();
        Settle(1.5);
        EXPECT_EQ(manager->CurrentPanel(), previous);
        // Opens the panel again after going back, so that the next one follows it in the history.
        // With P1, P2 and P3 the steps are P1, P2, back to P1, P2, P3, back to P2, P3.
        manager->OpenPanel(std::string(id));
        Settle(1.5);
        previous = std::string(id);
    }
    for (std::string_view id : GuiPopups::All) {
        SCOPED_TRACE(id);
        // Real popups of meta components, whose types this executable does not register.
        if (id == "TutorialPopup" || id == "CharacterInformationPopup" || id == "AccessoryInformationPopup") continue;
        if (id == "RaffleAdsDoubledPopup") continue;  // the lottery's, tested with it
        if (id == "WatchAdReward") continue;          // the reward popup, tested with its rewards
        // The editor's shortcut list and key capture are real popups of editor components,
        // tested with them.
        if (id == "LevelEditor/EditKeysPopup" || id == "LevelEditor/Press Button Popup") continue;
        // Looked up before the skip below, so the popups with tests of their own must still be
        // found here.
        GuiPopupData* data = manager->GetLoadedPopupWithId(std::string(id));
        ASSERT_NE(data, nullptr);
        if (id == "GenericPopup" || id == "MessagePopup" || id == "WaitPopup") continue;  // their own tests
        manager->OpenPopup(std::string(id));
        Settle(1.0);
        EXPECT_EQ(manager->GetTopPopup(), id);
        engine::Transform* name = data->transform()->Find("Name");
        ASSERT_NE(name, nullptr);
        const std::string& title = name->gameObject()->GetComponent<engine::Text>()->text;
        if (id.starts_with("LevelEditor/")) {
            // The editor's file popups are titled in words.
            EXPECT_FALSE(title.empty());
            EXPECT_NE(title, id);
        } else {
            EXPECT_EQ(title, id);
        }
        PressBack();
        Settle(1.0);
        // The back key has to leave no popup open, or the next one would not start from an empty
        // stack.
        EXPECT_EQ(manager->GetTopPopup(), "");
    }
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0u);
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
