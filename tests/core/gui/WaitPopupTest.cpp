// The wait popup: the wait counter, routines run under the popup, the rotating variant.
#include "GuiTestFixture.h"
#include "core/gui/WaitPopup.h"
#include "core/gui/WaitPopupWithRotation.h"

namespace tilehop {

namespace guitest {
namespace {

using tilehop::WaitPopup;

// Work that takes a number of frames.
class Worker : public engine::Component {
    ENGINE_COMPONENT(Worker)
  public:
    int started = 0;
    int finished = 0;
    // The two counters tell a routine that has begun from one that has completed: started rises
    // when the body first runs, finished after the given number of frames.
    engine::Routine Work(int frames) {
        ++started;
        co_await engine::WaitForFrames(frames);
        ++finished;
    }
};

// Registers a plain wait popup template for each test and provides a worker whose routines serve
// as the work being waited for.
class WaitPopupTest : public GuiTest {
  protected:
    void SetUp() override {
        GuiTest::SetUp();
        // The count is static and outlives the world of a single test, so it is set to zero before
        // the test and again in TearDown.
        WaitPopup::setWaitCount(0);
        TemplateOptions o;
        o.panelType = "WaitPopup";
        AddPopup("WaitPopup", 10, o);
        worker = world.CreateGameObject("Worker")->AddComponent<Worker>();
    }
    void TearDown() override {
        WaitPopup::setWaitCount(0);
        GuiTest::TearDown();
    }
    bool PopupActive() { return Popup("WaitPopup")->gameObject()->ActiveSelf(); }
    // Returns a factory, not a running routine: Work is not called until the popup invokes it,
    // which may be frames later. The worker is therefore held through a handle and the frame count
    // is copied.
    WaitPopup::RoutineFactory Job(int frames) {
        return [w = engine::Handle<Worker>(worker), frames] { return w->Work(frames); };
    }
    Worker* worker = nullptr;
};

TEST_F(WaitPopupTest, TwoStartsNeedTwoEnds) {
    WaitPopup::StartWait();
    WaitPopup::StartWait();
    Settle(1.0);
    EXPECT_TRUE(PopupActive());
    EXPECT_EQ(WaitPopup::waitCount(), 2);
    EXPECT_EQ(WaitPopup::instance(), Popup("WaitPopup"));
    // The count drops from 2 to 1, and the popup closes at 0, not at the first EndWait.
    WaitPopup::EndWait();
    Settle(1.0);
    EXPECT_TRUE(PopupActive()) << "one piece of work still waits";
    WaitPopup::EndWait();
    Settle(1.0);
    EXPECT_FALSE(PopupActive());
    EXPECT_EQ(WaitPopup::instance(), nullptr);
}

TEST_F(WaitPopupTest, AStrayEndWaitDoesNotStopTheNextStartFromOpening) {
    engine::LogCapture log;
    WaitPopup::EndWait();
    // The count stops at 0. If it fell to -1, the next StartWait would merely bring it back to 0
    // and the popup would not be opened.
    EXPECT_EQ(WaitPopup::waitCount(), 0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "EndWait without StartWait"));
    WaitPopup::StartWait();
    Settle(1.0);
    EXPECT_TRUE(PopupActive());
}

TEST_F(WaitPopupTest, RoutinesRunUnderThePopupUntilTheLastHasFinished) {
    WaitPopup::RunCoroutineWithWaitingPopup(Job(90));
    run.RunFrames(2);
    EXPECT_TRUE(PopupActive()) << "the first routine opens the popup";
    Settle(0.7);  // opened
    EXPECT_EQ(worker->started, 1);
    // Started later and running longer than the first job (120 frames against 90), so the first is
    // sure to finish while this one is still under way.
    WaitPopup::RunCoroutineWithWaitingPopup(Job(120));
    run.RunFrames(3);
    EXPECT_EQ(worker->started, 2) << "the second runs on the open popup";
    EXPECT_EQ(WaitPopup::waitCount(), 2);
    // The limit makes a routine that never completes fail the test instead of hanging it.
    ASSERT_TRUE(run.RunUntil([&] { return worker->finished == 1; }, 200));
    Settle(1.0);
    EXPECT_TRUE(PopupActive()) << "the second still runs";
    ASSERT_TRUE(run.RunUntil([&] { return worker->finished == 2; }, 300));
    Settle(1.0);
    EXPECT_FALSE(PopupActive());
    EXPECT_EQ(WaitPopup::waitCount(), 0);
}

TEST_F(WaitPopupTest, APopupEndingWithItsSceneWhileWorkWaitsDoesNotBlockTheNextOne) {
    WaitPopup::RunCoroutineWithWaitingPopup(Job(100000));  // never finishes in this scene
    Settle(1.0);
    ASSERT_TRUE(PopupActive());
    ASSERT_EQ(WaitPopup::waitCount(), 1);
    // The scene ends with its manager, panels and popups; the next one has its own.
    world.DestroyImmediate(manager->gameObject());
    // Destroying the popup has to give back the wait it still held. With a leftover count of 1,
    // the StartWait below would raise it to 2 and look like a second wait on a popup that is
    // already open.
    EXPECT_EQ(WaitPopup::waitCount(), 0);
    EXPECT_EQ(WaitPopup::instance(), nullptr);
    engine::GameObject* next = world.CreateGameObject("Next Gui");
    manager = next->AddComponent<GuiPanelManager>();
    // One object serves as both roots, which is enough for a scene with a single popup.
    manager->panelRoot = next->transform();
    manager->popupRoot = next->transform();
    WaitPopup::StartWait();
    Settle(1.0);
    EXPECT_TRUE(PopupActive());
}

TEST_F(WaitPopupTest, RotatingVariantTurnsItsObjectWhileOpen) {
    TemplateOptions o;
    o.panelType = "WaitPopupWithRotation";
    // Object fields in a template are given by name; this one refers to the child added two lines
    // below.
    o.panelFields["objToRotate"] = "Spinner";
    o.panelFields["speed"] = 90.0;
    o.children.push_back({{"name", "Spinner"}});
    AddPopup("Spinning", 11, o);
    manager->OpenPopup("Spinning");
    run.RunSeconds(1.0);
    engine::Transform* spinner = Popup("Spinning")->transform()->Find("Spinner");
    const float z = spinner->LocalEulerAngles().z;
    // At 90 degrees a second, one second turns the object by about 90. The wide lower bound leaves
    // room for frames at the start in which it does not turn yet.
    EXPECT_GT(z, 60.0f);
    EXPECT_LT(z, 100.0f);
    // Disables the component while its object stays active. Two frames pass before the angle is
    // sampled, then ten more must leave it unchanged.
    Popup("Spinning")->SetEnabled(false);
    run.RunFrames(2);
    const float stopped = spinner->LocalEulerAngles().z;
    run.RunFrames(10);
    EXPECT_FLOAT_EQ(spinner->LocalEulerAngles().z, stopped);
}

}  // namespace
}  // namespace guitest

}  // namespace tilehop
