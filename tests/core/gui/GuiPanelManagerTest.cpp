// Panels: history, the waiting request, the back key and missing templates.
#include "GuiTestFixture.h"

namespace tilehop {

namespace guitest {
namespace {

// Opens panels through the manager and checks the current panel, the history behind it and the one
// request that can wait while a panel closes. The fixture adds five panels and a helper that lets
// each change finish; tests of the waiting request call the manager directly and look at the state
// partway through. The remaining tests use the plain fixture for missing templates, for how a
// template is placed when loaded, and for a second manager with preload lists.
class PanelHistoryTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (const char* id : {"A", "B", "C", "X", "Y"}) AddPanel(id);
    }
    // A change without animators takes about half a second to close one panel and as long again to
    // open the next, so 1.5 s lets both finish.
    void OpenAndSettle(const std::string& id) {
        manager->OpenPanel(id);
        Settle(1.5);
    }
};

TEST_F(PanelHistoryTest, HistoryFollowsOpenAndBack) {
    int emptyBacks = 0;
    manager->OnBackPresedOnEmptyHistory.Add([&] { ++emptyBacks; });

    OpenAndSettle("A");
    OpenAndSettle("B");
    OpenAndSettle("C");
    EXPECT_EQ(manager->CurrentPanel(), "C");
    EXPECT_EQ(History(), (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(Panel("A")->gameObject()->ActiveSelf());
    EXPECT_FALSE(Panel("B")->gameObject()->ActiveSelf());

    manager->BackToPreviousPanel();
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "B");
    EXPECT_EQ(History(), (std::vector<std::string>{"A"}));
    EXPECT_TRUE(IsOpen(Panel("B")));
    EXPECT_FALSE(Panel("C")->gameObject()->ActiveSelf());

    // A is already in the history, so opening it goes back to it instead of adding an entry: {A}
    // with B current becomes an empty history with A current.
    OpenAndSettle("A");
    EXPECT_EQ(manager->CurrentPanel(), "A");
    EXPECT_TRUE(History().empty());

    // With nothing to go back to, the manager raises its event and leaves A open.
    manager->BackToPreviousPanel();
    Settle(1.5);
    EXPECT_EQ(emptyBacks, 1);
    EXPECT_EQ(manager->CurrentPanel(), "A");
    EXPECT_TRUE(IsOpen(Panel("A")));
}

TEST_F(PanelHistoryTest, OpeningTheOpenPanelDoesNothing) {
    OpenAndSettle("A");
    int opened = 0;
    // Added after the first opening has settled, so the count stays 0 unless A is opened again.
    // The new messages must not cause that either.
    Panel("A")->onOpened.Add([&](const std::string&) { ++opened; });
    auto messages = NewMessages();
    messages->Set("key", 1);
    manager->OpenPanel("A", messages);
    Settle(1.5);
    EXPECT_EQ(opened, 0);
    EXPECT_TRUE(IsOpen(Panel("A")));
}

TEST_F(PanelHistoryTest, RequestDuringClosingOpensAfterItAndASecondIsDropped) {
    OpenAndSettle("A");
    std::vector<std::string> events;
    // The listeners are added once A is open, so the events begin with its closing.
    for (const char* id : {"A", "X", "Y"}) {
        Panel(id)->onOpened.Add([&](const std::string& p) { events.push_back("opened " + p); });
        Panel(id)->onWillClosed.Add([&](const std::string& p) { events.push_back("closed " + p); });
    }
    manager->OpenPanel("X");
    EXPECT_TRUE(Panel("A")->runningAnimation);
    // 0.2 s is well inside the half second that closing takes.
    run.RunSeconds(0.2);
    EXPECT_FALSE(Panel("X")->gameObject()->ActiveSelf()) << "X waits for A's closing animation";
    manager->OpenPanel("Y");  // dropped: X is waiting
    Settle(2.0);
    // Two events only: neither a second request nor a late opening of Y may show up after X has
    // opened.
    EXPECT_EQ(events, (std::vector<std::string>{"closed A", "opened X"}));
    EXPECT_EQ(manager->CurrentPanel(), "X");
    EXPECT_FALSE(Panel("Y")->gameObject()->ActiveSelf());
    // The request has to be cleared once X is open, or later requests would be dropped like the
    // one for Y.
    EXPECT_FALSE(manager->requestToOpenPanelId.has_value());
}

TEST_F(PanelHistoryTest, PanelWithoutWaitingAnimatesOutWhileTheNextOpens) {
    TemplateOptions quick;
    // With this off, the next panel does not wait for the closing animation of this one, so for a
    // while both are active.
    quick.waitingForClosedAnimation = false;
    AddPanel("Quick", quick);
    OpenAndSettle("Quick");
    manager->OpenPanel("B");
    // One frame is enough for B to appear; with waiting on, it would stay inactive until the other
    // had closed.
    run.Step();
    EXPECT_TRUE(Panel("B")->gameObject()->ActiveSelf());
    EXPECT_TRUE(Panel("Quick")->gameObject()->ActiveSelf()) << "still animating out";
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "B");
    EXPECT_FALSE(Panel("Quick")->gameObject()->ActiveSelf());
    EXPECT_EQ(History(), (std::vector<std::string>{"Quick"}));
}

// In other tests the back key closes the top popup; here none is open, so it acts on the panel
// history.
TEST_F(PanelHistoryTest, BackKeyGoesBackOnePanelWithoutPopups) {
    OpenAndSettle("A");
    OpenAndSettle("B");
    PressBack();
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "A");
}

TEST_F(PanelHistoryTest, MessagesReachTheOpenedPanel) {
    OpenAndSettle("A");
    auto messages = NewMessages();
    messages->Set("level", 7);
    // The waiting request keeps its messages until the panel opens.
    manager->OpenPanel("B", messages);
    // Compares pointers: the request holds the very object that was passed in, and the panel
    // receives that same object later.
    EXPECT_EQ(manager->requestToOpenPanelMessages, messages);
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "B");
    EXPECT_EQ(manager->requestToOpenPanelMessages, nullptr);
    auto* probe = dynamic_cast<GuiProbePanel*>(Panel("B"));
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->lastMessages, messages);
    EXPECT_EQ(probe->openings, 1);
}

TEST_F(GuiTest, MissingTemplatesAreLoggedAndNothingOpens) {
    engine::LogCapture log;
    manager->OpenPanel("Nowhere");
    manager->OpenPopup("NoPopup");
    run.RunFrames(3);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Ez nem panel: Nowhere"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Ez nem popup: NoPopup"));
    EXPECT_EQ(manager->CurrentPanel(), "");
    EXPECT_FALSE(manager->IsLoadedPanel("Nowhere"));
    EXPECT_TRUE(manager->openedPopups.empty());
    // A request that failed must not stay in the queue, where it would be tried again or hold up
    // others.
    EXPECT_TRUE(manager->requestToOpenPopups.empty());
}

TEST_F(GuiTest, LoadedTemplateIsPlacedInactiveUnderItsRootWithoutClone) {
    AddPanel("Dead Panel");
    GuiPanelData* data = manager->LoadPanelWithId("Dead Panel");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->gameObject()->Name(), "Dead Panel");
    // The template's object goes directly under the panel root and keeps its plain name, so it can
    // be found by identifier.
    EXPECT_EQ(data->gameObject()->transform()->Parent(), manager->panelRoot.Get());
    EXPECT_FALSE(data->gameObject()->ActiveSelf());
    EXPECT_EQ(data->panel->id, "Dead Panel");
    ASSERT_EQ(data->panel->buttons.size(), 1u);
    // Buttons start off on loading and come on only when the panel has opened.
    EXPECT_FALSE(ButtonOf(data->panel.Get())->Interactable());
    EXPECT_EQ(manager->GetLoadedPanelWithId("Dead Panel"), data) << "loaded once";
}

TEST_F(GuiTest, PreloadListsAndInitiallyOpenPanel) {
    AddPanel("Start");
    AddPopup("Pop", 1);
    engine::GameObject* go = world.CreateGameObject("Second");
    // The object stays inactive while the manager is set up, because activating it starts the
    // preloading, which needs the roots and lists already filled in.
    go->SetActive(false);
    auto* second = go->AddComponent<GuiPanelManager>();
    second->panelRoot = go->transform();
    second->popupRoot = go->transform();
    second->preLoadedPanels = {GuiPanelID("Start")};
    second->preLoadedPopups = {GuiPopupID("Pop")};
    second->initiallyOpen = GuiPanelID("Start");
    go->SetActive(true);
    // Checked before any frame has run: the preloading is complete when activation returns.
    EXPECT_TRUE(second->IsLoadedPanel("Start"));
    EXPECT_TRUE(second->IsLoadedPopup("Pop"));
    EXPECT_EQ(GuiPanelManager::Instance(), second) << "the newest manager is the instance";
    Settle(1.5);
    // Nothing called OpenPanel here; the panel opens from the initiallyOpen field and only needs
    // time for its animation.
    EXPECT_EQ(second->CurrentPanel(), "Start");
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
