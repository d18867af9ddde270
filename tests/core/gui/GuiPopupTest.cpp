// Popups: layers, the request queue, the back key, covered buttons and the tutorial analytics.
#include "GuiTestFixture.h"
#include "core/gui/ITutorialPopup.h"
#include "core/save/SaveManager.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace guitest {
namespace {

// Each test starts with "Main" open and no popup showing. One sits on layer 1, Two and OtherTwo
// share layer 2, so a test can set popups against each other both across layers and within one.
class PopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        AddPanel("Main");
        AddPopup("One", 1);
        AddPopup("Two", 2);
        AddPopup("OtherTwo", 2);
        manager->OpenPanel("Main");
        Settle(1.0);
    }
    // Reads only the object's active flag, so it is already true while the popup still animates.
    // IsOpen also asks that no animation is running.
    bool Active(const std::string& popup) { return Popup(popup)->gameObject()->ActiveSelf(); }
};

TEST_F(PopupTest, HigherLayerOpensOverLowerOne) {
    manager->OpenPopup("One");
    Settle(1.0);
    manager->OpenPopup("Two");
    Settle(1.0);
    EXPECT_TRUE(IsOpen(Popup("One")));
    EXPECT_TRUE(IsOpen(Popup("Two")));
    EXPECT_EQ(manager->GetTopPopup(), "Two");
    // Drawn above: later sibling, depth layer x 0.001.
    EXPECT_GT(Popup("Two")->transform()->GetSiblingIndex(), Popup("One")->transform()->GetSiblingIndex());
    EXPECT_FLOAT_EQ(Popup("Two")->transform()->LocalPosition().z, 0.002f);
}

TEST_F(PopupTest, LowerLayerWaitsAndOpensOneFrameAfterTheHigherHasClosed) {
    manager->OpenPopup("Two");
    Settle(1.0);
    manager->OpenPopup("One");
    // Three frames with Two still open show that the request is really held back and not just
    // served a frame late.
    run.RunFrames(3);
    EXPECT_FALSE(Active("One"));
    ASSERT_EQ(manager->requestToOpenPopups.size(), 1u);

    int64_t closedFrame = -1;
    // Notes the frame in which the popup reports its close, so that the run below can stop in
    // exactly that frame. -1 stands for "not closed yet".
    Popup("Two")->onWillClosed.Add([&](const std::string&) { closedFrame = engine::Time::FrameCount(); });
    manager->ClosePopup("Two");
    ASSERT_TRUE(run.RunUntil([&] { return closedFrame >= 0; }, 200));
    EXPECT_FALSE(Active("One")) << "not in the frame of the close";
    // A single step is the whole wait allowed: One must be active at closedFrame + 1, neither in
    // the closing frame nor later.
    run.Step();
    EXPECT_TRUE(Active("One"));
    EXPECT_EQ(engine::Time::FrameCount(), closedFrame + 1);
    EXPECT_TRUE(manager->requestToOpenPopups.empty());
    Settle(1.0);
    EXPECT_EQ(manager->GetTopPopup(), "One");
}

TEST_F(PopupTest, ARequestForAnOpenPopupWaitsUntilItHasClosed) {
    manager->OpenPopup("One");
    Settle(1.0);
    int openings = 0;
    // Added after the first opening has settled, so that opening is not counted and the queued one
    // brings the count to 1.
    Popup("One")->onOpened.Add([&](const std::string&) { ++openings; });
    manager->OpenPopup("One");
    EXPECT_EQ(manager->requestToOpenPopups.size(), 1u);
    manager->ClosePopup("One");
    // Long enough for the closing animation, the frame between and the second opening, at 0.5 s
    // for each animation.
    Settle(2.0);
    EXPECT_EQ(openings, 1) << "opened again after closing";
    EXPECT_TRUE(IsOpen(Popup("One")));
}

TEST_F(PopupTest, EscapeClosesOnlyTheTopPopup) {
    manager->OpenPopup("One");
    Settle(1.0);
    manager->OpenPopup("Two");
    Settle(1.0);
    // The script takes a frame number. The current frame has already run, so the key is set for
    // the next one, which Settle then runs.
    run.Script().KeyAtFrame(engine::Key::Escape, engine::Time::FrameCount() + 1);  // the keyboard's Escape
    Settle(1.0);
    EXPECT_FALSE(Active("Two"));
    EXPECT_TRUE(IsOpen(Popup("One")));
    // The key press is used up by the popup and must not also take the player back from the panel.
    EXPECT_EQ(manager->CurrentPanel(), "Main");
    PressBack();  // the device's back button
    Settle(1.0);
    EXPECT_FALSE(Active("One"));
    EXPECT_EQ(manager->GetTopPopup(), "");
}

TEST_F(PopupTest, CloseAllWithAndWithoutTheQueue) {
    for (bool dropQueue : {true, false}) {
        SCOPED_TRACE(dropQueue);
        manager->OpenPopup("Two");
        Settle(1.0);
        // One is on the lower layer, so this request is queued behind Two. That gives
        // CloseAllPopup a queue to drop or keep.
        manager->OpenPopup("One");
        manager->CloseAllPopup(dropQueue);
        EXPECT_TRUE(manager->openedPopups.empty()) << "emptied at once";
        Settle(1.5);
        EXPECT_FALSE(Active("Two"));
        // With the queue dropped One never shows; with it kept One opens once Two has gone.
        EXPECT_EQ(Active("One"), !dropQueue);
        // Both passes share one scene. After the pass that keeps the queue One is still open, so
        // the scene is cleared here whatever the order of the passes.
        manager->CloseAllPopup(true);
        Settle(1.5);
    }
}

TEST_F(PopupTest, CoveredButtonsStayOffUntilTheCoverCloses) {
    // The three buttons are fetched before any popup opens and used to the end, so the test relies
    // on the manager keeping its instances between opening and closing.
    GuiButton* panelButton = ButtonOf(Panel("Main"));
    GuiButton* oneButton = ButtonOf(Popup("One"));
    GuiButton* twoButton = ButtonOf(Popup("Two"));
    EXPECT_TRUE(panelButton->Interactable());

    manager->OpenPopup("One");
    EXPECT_FALSE(oneButton->Interactable()) << "off while it animates";
    Settle(1.0);
    EXPECT_TRUE(oneButton->Interactable());
    EXPECT_FALSE(panelButton->Interactable());

    manager->OpenPopup("Two");
    Settle(1.0);
    EXPECT_TRUE(twoButton->Interactable());
    EXPECT_FALSE(oneButton->Interactable());
    EXPECT_FALSE(panelButton->Interactable());

    manager->CloseTopPopup();
    EXPECT_FALSE(twoButton->Interactable()) << "off as soon as it starts closing";
    Settle(1.0);
    EXPECT_TRUE(oneButton->Interactable());
    // Closing Two uncovers only what lay directly under it. One still covers the panel.
    EXPECT_FALSE(panelButton->Interactable());

    manager->CloseTopPopup();
    Settle(1.0);
    EXPECT_TRUE(panelButton->Interactable());
}

// Requested as One, Two, OtherTwo, but served as Two, OtherTwo, One: the layer decides first, and
// within layer 2 the order of the requests.
TEST_F(PopupTest, QueueServesTheHighestLayerFirstOnePerClose) {
    AddPopup("Three", 3);
    manager->OpenPopup("Three");
    Settle(1.0);
    manager->OpenPopup("One");
    manager->OpenPopup("Two");
    manager->OpenPopup("OtherTwo");
    manager->ClosePopup("Three");
    Settle(1.5);
    EXPECT_TRUE(Active("Two")) << "highest layer, earliest queued";
    EXPECT_FALSE(Active("OtherTwo"));
    EXPECT_FALSE(Active("One"));
    // OtherTwo and One stay queued, because Two now holds layer 2 and neither of them lies above
    // it.
    EXPECT_EQ(manager->requestToOpenPopups.size(), 2u);
    manager->ClosePopup("Two");
    Settle(1.5);
    EXPECT_TRUE(Active("OtherTwo"));
    EXPECT_FALSE(Active("One"));
}

// A tutorial popup whose ok button is the child "OkButton".
class TutorialProbe : public GiuPanel, public ITutorialPopup {
    ENGINE_COMPONENT(TutorialProbe)
  public:
    engine::Handle<engine::GameObject> okButton;
    engine::GameObject* OkButtonObject() const override { return okButton.Get(); }
    // The base call comes first so that the fields the fixture writes for each panel are still
    // read. Listing okButton lets the template point the handle at a child by name.
    void Reflect(engine::FieldVisitor& v) override {
        GiuPanel::Reflect(v);
        v.Field("okButton", okButton);
    }
};

// The number sent is the section plus one: section 0 gives Boot1 and section 3 gives Boot4, while
// section 4 sends nothing. One is never opened here; the call to ClosePopup is enough to send.
TEST_F(PopupTest, ClosingAPopupSendsTheTutorialConfirmationWhileATutorialPopupHasItsOkButton) {
    testutil::TempDir dir;
    // Set before SaveManager::Instance() is called below, so that data kept under the persistent
    // path goes to the temporary directory.
    engine::Application::SetPersistentDataPath(dir.Path());
    std::vector<std::string>& events = GuiHostStandIn::Add(world)->analyticsEvents;

    TemplateOptions tutorial;
    tutorial.panelType = "TutorialProbe";
    tutorial.panelFields["okButton"] = "OkButton";
    tutorial.children.push_back({{"name", "OkButton"}});
    AddPopup("TutorialPopup", 5, tutorial);

    struct Case {
        bool pointerOverUi;
        int section;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, 0, {"ConfirmToStartBoot1"}},
        {true, 3, {"ConfirmToStartBoot4"}},
        {true, 4, {}},
        {false, 1, {}},
    };
    // Without a tutorial popup in the scene nothing is sent.
    engine::Input::BeginFrame().pointerOverUi = true;
    // The pointer is over the interface here, so only the unset TutorialPopup keeps the event
    // back.
    manager->ClosePopup("One");
    EXPECT_TRUE(events.empty());

    manager->TutorialPopup = Popup("TutorialPopup");
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        events.clear();
        save->SetTutorialSection(c.section);
        engine::Input::BeginFrame().pointerOverUi = c.pointerOverUi;
        manager->ClosePopup("One");
        EXPECT_EQ(events, c.expected);
        manager->CloseTopPopup();  // never sends
        EXPECT_EQ(events, c.expected);
    }
    // Input, save manager and paths are reached through statics and would carry over into later
    // tests. The save manager goes first, while the path still names the temporary directory.
    engine::Input::Reset();
    engine::World::Current().DestroyImmediate(save->gameObject());
    engine::Application::ResetPathsForTests();
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
