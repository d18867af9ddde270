// Panel base classes: the order and timing of animated openings and closings, buttons under
// the framework's control, special button functions, the audio listener hook, action lists.
#include <cmath>

#include "GuiTestFixture.h"
#include "core/gui/ActionList.h"

namespace tilehop {

namespace guitest {
namespace {

// Records what panels announce while they open and close, with the frame and time of each event,
// and checks the order and the gaps between them. The trace fixture attaches to a panel before it
// is opened and clears its list between opening and closing. The later tests follow the state of
// buttons through loading, opening and closing, then the special button functions, the audio
// listener and the action lists. Two small components named in the templates help: a panel whose
// animation ends at once and a receiver that records the actions it is given.
struct TraceEntry {
    std::string what;
    int64_t frame;
    double time;
};

class PanelTraceTest : public GuiTest {
  protected:
    std::vector<TraceEntry> trace;
    // Takes the frame and the time as the event happens, so a test can tell events of one frame
    // from those a frame apart.
    void Mark(const std::string& what) {
        trace.push_back({what, engine::Time::FrameCount(), engine::Time::TimeAsDouble()});
    }
    // Call it before opening, since earlier events are lost.
    void Attach(GuiAnimatorControlledByPanel* p) {
        p->onPreOpenedAction.AddListener([this] { Mark("preOpened"); });
        p->onOpenedAction.AddListener([this] { Mark("opened action"); });
        p->onPostOpenedAction.AddListener([this] { Mark("postOpened"); });
        p->onPreWillClosedAction.AddListener([this] { Mark("preWillClosed"); });
        p->onWillClosedAction.AddListener([this] { Mark("willClosed action"); });
        p->onPostWillClosedAction.AddListener([this] { Mark("postWillClosed"); });
        p->onAnmationEnded.Add([this] { Mark("animationEnded"); });
        // The button state goes into the entry itself, because it changes right after the
        // listeners return and could not be read later.
        p->onOpened.Add([this, p](const std::string& id) {
            Mark("onOpened " + id + (ButtonOf(p)->Interactable() ? " buttons on" : " buttons off"));
        });
        // Likewise the active flag: the object is still active during this event and is switched
        // off afterwards.
        p->onWillClosed.Add([this, p](const std::string& id) {
            Mark("onWillClosed " + id + (p->gameObject()->ActiveSelf() ? " active" : " inactive"));
        });
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : trace) out.push_back(e.what);
        return out;
    }
    // Returns the first entry that begins with the text, so "onOpened" finds "onOpened Animated
    // buttons off". Names such as "animationEnded" occur in both opening and closing, so the trace
    // has to be cleared in between. The reference points into the trace and does not outlast the
    // next Mark or clear.
    const TraceEntry& At(const std::string& what) const {
        for (const auto& e : trace) {
            // Searching backwards from position 0 can only match at the very start of the string.
            if (e.what.rfind(what, 0) == 0) return e;
        }
        // Gives a missing event frame and time -1, and keeps the returned reference valid.
        static TraceEntry none{"", -1, -1.0};
        return none;
    }
};

TEST_F(PanelTraceTest, AnimatedOpeningAndClosingInOrderWithTheStateLengths) {
    TemplateOptions animated;
    animated.animatorOpenLength = 0.4f;
    animated.animatorCloseLength = 0.3f;
    AddPanel("Animated", animated);
    auto* panel = dynamic_cast<GuiAnimatorControlledByPanel*>(Panel("Animated"));
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->animator);
    Attach(panel);
    // The manager's own opened listener clears the waiting request; the panel's buttons come
    // back after onOpened.
    manager->OpenPanel("Animated");
    Settle(1.0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"preOpened", "opened action", "animationEnded", "postOpened",
                                                 "onOpened Animated buttons off"}));
    const auto& calls = panel->animator->Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Play:Open"), calls.end());
    EXPECT_EQ(At("preOpened").frame, At("opened action").frame);
    const double wait = At("animationEnded").time - At("preOpened").time;
    // The wait is the 0.4 s of the state plus 0.05 s. It ends on the first frame at or after 0.45
    // s, hence less than one frame of overshoot; 1e-9 allows for rounding.
    EXPECT_GE(wait, 0.45 - 1e-9);
    EXPECT_LT(wait, 0.45 + run.DeltaTime());
    EXPECT_EQ(At("postOpened").frame, At("animationEnded").frame);
    // onOpened follows one frame after the animation has ended, while postOpened comes in the same
    // frame.
    EXPECT_EQ(At("onOpened").frame, At("animationEnded").frame + 1);
    EXPECT_TRUE(ButtonOf(panel)->Interactable()) << "restored right after onOpened";

    // Cleared so that At finds the closing events and not those of the opening.
    trace.clear();
    panel->Close();
    // Checked before any frame runs: the buttons go off within Close itself, so no click can land
    // during the closing animation.
    EXPECT_FALSE(ButtonOf(panel)->Interactable());
    Settle(1.0);
    // Closing is not the mirror of opening: the willClosed action runs after the animation,
    // whereas the opened action runs before it.
    EXPECT_EQ(Names(), (std::vector<std::string>{"preWillClosed", "animationEnded", "postWillClosed",
                                                 "willClosed action", "onWillClosed Animated active"}));
    const double closeWait = At("animationEnded").time - At("preWillClosed").time;
    // The 0.3 s of the closing state plus the same 0.05 s.
    EXPECT_GE(closeWait, 0.35 - 1e-9);
    EXPECT_LT(closeWait, 0.35 + run.DeltaTime());
    EXPECT_EQ(At("onWillClosed").frame, At("animationEnded").frame + 1);
    // The event above still saw the object active, so it is switched off only after the listeners
    // have run.
    EXPECT_FALSE(panel->gameObject()->ActiveSelf());
}

TEST_F(PanelTraceTest, WithoutAnimatorOpeningAndClosingTakeHalfASecond) {
    AddPanel("Plain");
    auto* panel = dynamic_cast<GuiAnimatorControlledByPanel*>(Panel("Plain"));
    Attach(panel);
    manager->OpenPanel("Plain");
    Settle(1.0);
    EXPECT_NEAR(At("animationEnded").time - At("preOpened").time, 0.5, run.DeltaTime());
    // The check above allows a frame either way; this one rules out ending early.
    EXPECT_GE(At("animationEnded").time - At("preOpened").time, 0.5 - 1e-9);
    trace.clear();
    panel->Close();
    Settle(1.0);
    EXPECT_GE(At("animationEnded").time - At("preWillClosed").time, 0.5 - 1e-9);
    EXPECT_NEAR(At("animationEnded").time - At("preWillClosed").time, 0.5, run.DeltaTime());
}

// A panel whose animation ends as soon as it starts.
class InstantPanel : public GuiPanel {
    ENGINE_COMPONENT(InstantPanel)
  public:
    int64_t onOpenedFrame = -1;
    void OnOpened(PanelMessages messages) override {
        // Taken before the base call, because the whole opening may finish inside it.
        onOpenedFrame = engine::Time::FrameCount();
        GuiPanel::OnOpened(std::move(messages));
    }
    // Reports the end from within the start, before control returns to whoever started the
    // animation. The panel has to cope with that order.
    void StartOpenedAnimation() override { OnAnmationEnded(); }
    void StartClosedAnimation() override { OnAnmationEnded(); }
};

TEST_F(GuiTest, AnimationEndingAtOnceOpensInTheSameFrame) {
    TemplateOptions o;
    o.panelType = "InstantPanel";
    AddPanel("Instant", o);
    GuiPanel* panel = Panel("Instant");
    int64_t openedFrame = -1;
    panel->onOpened.Add([&](const std::string&) { openedFrame = engine::Time::FrameCount(); });
    manager->OpenPanel("Instant");
    run.RunFrames(3);
    // Without this, an opening that never happened would pass the next check, as both frames would
    // be -1.
    EXPECT_GE(openedFrame, 0);
    // The same frame, unlike the animated panel, whose onOpened comes one frame after the end of
    // its animation.
    EXPECT_EQ(openedFrame, static_cast<InstantPanel*>(panel)->onOpenedFrame);
    EXPECT_TRUE(ButtonOf(panel)->Interactable());
}

TEST_F(GuiTest, ButtonsFollowThePanelIncludingInactiveAndNonDefaultOnes) {
    TemplateOptions o;
    o.children.push_back({{"name", "Hidden"}, {"active", false}, {"components", {{{"type", "GuiButton"}}}}});
    AddPanel("P", o);
    GuiPanel* panel = Panel("P");
    // The hidden child and the button of the template itself: inactive children are collected as
    // well, and the hidden one comes first.
    ASSERT_EQ(panel->buttons.size(), 2u);
    GuiButton* hidden = panel->buttons[0].Get();
    EXPECT_EQ(hidden->gameObject()->Name(), "Hidden");
    EXPECT_TRUE(hidden->initialized);
    EXPECT_FALSE(hidden->gameObject()->ActiveSelf()) << "deactivated again";
    GuiButton* shown = ButtonOf(panel);
    // Changed after loading but before opening, so the opening has to read the default at the time
    // it restores the buttons.
    shown->defaultInteracteble = false;

    manager->OpenPanel("P");
    Settle(1.0);
    EXPECT_TRUE(hidden->Interactable());
    EXPECT_FALSE(shown->Interactable()) << "its default is off";

    // A button made at run time joins the panel once.
    engine::GameObject* extra = world.CreateGameObject("Extra");
    extra->transform()->SetParent(panel->transform(), false);
    auto* dynamic = extra->AddComponent<GuiButton>();
    dynamic->InitDinamicCrerated(true);
    // The second call must not add the button again: the two from the template and this one make
    // 3.
    dynamic->InitDinamicCrerated(true);
    EXPECT_EQ(panel->buttons.size(), 3u);
    EXPECT_FALSE(dynamic->Interactable()) << "until the panel restores its buttons";
    // Gives each button its own default back, which is how the new one comes on without a new
    // opening.
    panel->ActiveButtons();
    EXPECT_TRUE(dynamic->Interactable());
}

TEST_F(GuiTest, AButtonFirstShownLaterTakesThePanelsCurrentState) {
    // Buttons under inactive holders wake only when first shown: that first wake must leave the
    // state the panel gave its buttons, whether they are on (open) or off (closing).
    TemplateOptions o;
    for (const char* holder : {"ShownOpen", "ShownClosing"}) {
        o.children.push_back({{"name", holder},
                              {"active", false},
                              {"children", {{{"name", "Late"}, {"components", {{{"type", "GuiButton"}}}}}}}});
    }
    AddPanel("P", o);
    AddPanel("Q");
    GuiPanel* panel = Panel("P");
    // One button from the template and two under inactive holders, which the panel knows before
    // they have ever been shown.
    ASSERT_EQ(panel->buttons.size(), 3u);
    // Looks the button up through its holder on every call, because both buttons have the same
    // name.
    auto late = [&](const char* holder) {
        return panel->transform()->Find(holder)->Find("Late")->gameObject()->GetComponent<GuiButton>();
    };
    manager->OpenPanel("P");
    Settle(1.0);
    panel->transform()->Find("ShownOpen")->gameObject()->SetActive(true);
    EXPECT_TRUE(late("ShownOpen")->Interactable()) << "shown in an open panel: answers at once";
    int clicks = 0;
    late("ShownOpen")->onClickedEvent.Add([&] { ++clicks; });
    late("ShownOpen")->Click();
    EXPECT_EQ(clicks, 1);

    manager->OpenPanel("Q");  // P closes first
    // The test only means something while P is still animating out, so this makes sure the holder
    // is shown during closing.
    ASSERT_TRUE(panel->gameObject()->ActiveSelf());
    panel->transform()->Find("ShownClosing")->gameObject()->SetActive(true);
    EXPECT_FALSE(late("ShownClosing")->Interactable()) << "shown while the panel closes: off";
    Settle(1.0);
    panel->ActiveButtons();  // as its next opening does
    EXPECT_TRUE(late("ShownClosing")->Interactable()) << "its default is the state before the framework took it";
}

TEST_F(GuiTest, PanelClickEventReachesButtonsAsItWasAtInit) {
    AddPanel("P");
    GuiPanel* panel = Panel("P");  // loading runs Init
    int late = 0;
    // Loading has already run Init, so this listener comes too late. One that is to hear the
    // buttons has to be added before that.
    panel->onClickedButton.Add([&] { ++late; });
    manager->OpenPanel("P");
    Settle(1.0);
    ButtonOf(panel)->Click();
    EXPECT_EQ(late, 0) << "added after the buttons copied the event";
}

TEST_F(GuiTest, SpecialFunctionsOfButtons) {
    AddPanel("Main");
    AddPanel("WorldMapPanel");
    // High can open on top of Low, while a request for Low made under High has to wait; both cases
    // are used below.
    AddPopup("Low", 1);
    AddPopup("High", 2);
    // A reference into the host, so later checks read the current count.
    int& banners = GuiHostStandIn::Add(world)->banners;

    manager->OpenPanel("WorldMapPanel");
    Settle(1.0);
    // Sets the base line: the banner belongs to the button function, not to the panel that opens.
    EXPECT_EQ(banners, 0) << "opening by code shows no banner";
    manager->OpenPanel("Main");
    Settle(1.5);

    GuiButton* open = ButtonOf(Panel("Main"));
    open->specialFunction = GuiButton::SpecialFunction::OpenPanel;
    open->panel = GuiPanelID("WorldMapPanel");
    ASSERT_TRUE(open->Interactable());
    open->Click();
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "WorldMapPanel");
    EXPECT_EQ(banners, 1);

    EXPECT_TRUE(History().empty()) << "Main was opened from WorldMapPanel";
    // Going to WorldMapPanel emptied the history, because it was already in there, so an entry is
    // put in by hand for the previous-panel button to return to.
    manager->AddPanelHistory("Main");
    GuiButton* back = ButtonOf(Panel("WorldMapPanel"));
    back->specialFunction = GuiButton::SpecialFunction::OpenPreviousPanel;
    back->Click();
    Settle(1.5);
    EXPECT_EQ(manager->CurrentPanel(), "Main");

    open->specialFunction = GuiButton::SpecialFunction::OpenPopup;
    open->popup = GuiPopupID("Low");
    open->Click();
    Settle(1.0);
    manager->OpenPopup("High");
    Settle(1.0);
    // A close button inside the lower popup closes the top one, not its own.
    GuiButton* lowClose = ButtonOf(Popup("Low"));
    lowClose->specialFunction = GuiButton::SpecialFunction::ClosePopup;
    // Turned on by hand, so that the click counts whatever state the button was left in beneath
    // High.
    lowClose->SetInteractable(true);
    lowClose->Click();
    Settle(1.0);
    EXPECT_FALSE(Popup("High")->gameObject()->ActiveSelf());
    EXPECT_TRUE(Popup("Low")->gameObject()->ActiveSelf());

    manager->OpenPopup("High");
    Settle(1.0);
    manager->OpenPopup("Low");  // queued
    GuiButton* closeAll = ButtonOf(Popup("High"));
    closeAll->specialFunction = GuiButton::SpecialFunction::CloseAllPopup;
    closeAll->Click();
    // Read right after the click, before any time passes. Closing everything affects the opened
    // popups and not the waiting request.
    EXPECT_EQ(manager->requestToOpenPopups.size(), 1u) << "queued requests stay";
    Settle(1.5);
    // Low is not checked, since its queued request may bring it up again once High has gone.
    EXPECT_FALSE(Popup("High")->gameObject()->ActiveSelf());
}

TEST_F(GuiTest, GiuPanelPointsTheAudioListenerAtItsCameraOnEveryOpening) {
    // Added before the first opening, so that all three are recorded.
    GuiHostStandIn* host = GuiHostStandIn::Add(world);
    const std::vector<std::string>& targets = host->listenerTargets;
    const std::vector<float>& scales = host->soundDistanceScales;

    TemplateOptions own;
    // The field names a child of the template, which is created below as "Cam".
    own.panelFields["audioListenerCamera"] = "Cam";
    own.panelFields["audioDistanceScale"] = 9.0;
    own.children.push_back({{"name", "Cam"}});
    AddPanel("WithCamera", own);
    AddPanel("Plain");

    manager->OpenPanel("Plain");
    Settle(1.0);
    manager->OpenPanel("WithCamera");
    Settle(1.5);
    // Plain has no camera of its own and now falls back on the last one asked for, which is why
    // "Cam" is expected twice.
    manager->OpenPanel("Plain");
    Settle(1.5);
    // No camera of its own and none asked for before: the interface camera (none here).
    EXPECT_EQ(targets, (std::vector<std::string>{"none", "Cam", "Cam"}));
    // Three openings but one scale: only the panel with its own camera sends one.
    EXPECT_EQ(scales, (std::vector<float>{9.0f}));
}

// Template-connected actions call named methods of the target's components.
class ActionProbe : public engine::Component, public tilehop::IActionReceiver {
    ENGINE_COMPONENT(ActionProbe)
  public:
    std::vector<std::string> calls;
    // False means the method is not known here; the caller reports that as an error.
    bool OnAction(std::string_view method) override {
        if (method != "Sparkle") return false;
        calls.emplace_back(method);
        return true;
    }
};

TEST_F(GuiTest, ActionListsRunTemplateCallsThenCodeListeners) {
    TemplateOptions o;
    // Both calls go to the same child, and the second names a method it does not have.
    o.panelFields["onPreOpenedAction"] = {
        {"calls", {{{"target", "Fx"}, {"method", "Sparkle"}}, {{"target", "Fx"}, {"method", "Unknown"}}}}};
    o.children.push_back({{"name", "Fx"}, {"components", {{{"type", "ActionProbe"}}}}});
    AddPanel("Fx Panel", o);
    auto* panel = dynamic_cast<GuiAnimatorControlledByPanel*>(Panel("Fx Panel"));
    auto* probe = panel->transform()->Find("Fx")->gameObject()->GetComponent<ActionProbe>();
    std::vector<std::string> order;
    // Notes how many template calls had been made when the code listener ran: "code saw 1" proves
    // the template calls came first, and 0 would mean the reverse.
    panel->onPreOpenedAction.AddListener([&] { order.push_back("code saw " + std::to_string(probe->calls.size())); });
    engine::LogCapture log;
    manager->OpenPanel("Fx Panel");
    Settle(1.0);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"Sparkle"}));
    EXPECT_EQ(order, (std::vector<std::string>{"code saw 1"}));
    // The unknown method is logged while the panel opens, and it did not keep the code listener
    // from running.
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Unknown"));
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
