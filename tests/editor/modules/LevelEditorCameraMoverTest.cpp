/*
 * Checks how a module camera zooms, moves by steps, returns to its default position and is dragged
 * with the pointer. MakeMover builds the camera and focuses its module, and the tests then raise
 * actions on the manager's events and read the camera back. A drag takes several calls: the first
 * CameraMove grabs a point, later ones move the camera, and a release or a focus change ends it.
 * The mover keeps that state in data.movingCamera, so the order of these calls matters.
 */
#include "editor/modules/LevelEditorCameraMover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../input/EditorInputFixture.h"
#include "editor/modules/CameraWindow.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace tilehop::editortest {

namespace {

using engine::Vector3;
using Mover = LevelEditorCameraMover;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A module camera with its window and mover under a test hub; the hub's events are raised by
// hand so the mover's own module check is what decides.
class CameraMoverTest : public EditorInputTest {
  protected:
    void SetUp() override {
        EditorInputTest::SetUp();
        MakeManager({});
        root = world.CreateGameObject("Grid Root");
        // The root lies 15 units in front of the camera's z of -10. The depth matters for the
        // perspective drag, where the distance covered by one pixel grows with it.
        root->transform()->SetPosition({0.0f, 0.0f, 5.0f});
    }

    // A camera at (10, 20, -10) looking along +z, showing the Editor2D module.
    Mover* MakeMover(bool orthographic, Mover::CameraType type = Mover::CameraType::Camera2D, bool lockY = false) {
        engine::GameObject* go = world.CreateGameObject("Module Camera");
        // The mover takes its module from the window and its steps from the type when it is
        // created, so the object is activated only after both are set.
        go->SetActive(false);
        go->transform()->SetPosition({10.0f, 20.0f, -10.0f});
        camera = go->AddComponent<engine::Camera>();
        camera->orthographic = orthographic;
        camera->orthographicSize = 60.0f;
        go->AddComponent<CameraWindow>()->module = SelectedModule::Editor2D;
        Mover* mover = go->AddComponent<Mover>();
        mover->publicData.root = root;
        mover->publicData.type = type;
        mover->publicData.isLockYAxis = lockY;
        go->SetActive(true);
        // The module has to be focused before a test raises actions, because the mover ignores
        // them otherwise.
        manager->ChangeSelectedInputModule(SelectedModule::Editor2D);
        return mover;
    }
    void Act(Action action) { manager->onEditorActionActivated.Invoke(action); }
    void Release(Action action) { manager->onEditorActionDeactivated.Invoke(action); }
    static void PointAt(float x, float y) { engine::Input::BeginFrame().pointer = {x, y}; }
    // The world point under the pointer on the root's plane, as the mover sees it.
    Vector3 UnderPointer() const {
        return LevelEditorInputManager::GetPointerPositionInScreen(*root->transform(), *camera);
    }
    Vector3 Position() const { return camera->transform()->Position(); }

    engine::GameObject* root = nullptr;
    // Set by MakeMover. After a test destroys the object, this must not be read until MakeMover
    // has run again.
    engine::Camera* camera = nullptr;
};

TEST_F(CameraMoverTest, ZoomStepsAndBounds) {
    struct Case {
        const char* name;
        bool orthographic;
        Mover::CameraType type;
        float start;
        std::vector<Action> actions;
        float expected;
    };
    // The expected values follow from step and bound. An orthographic Camera2D steps by 30 with a
    // minimum of 50: zooming in from 60 would give 30 and is held at 50, while three steps out
    // give 60 + 90 = 150. A perspective camera keeps its field of view between 10 and 90. Camera3D
    // steps by 0.5 down to 1, so 2 becomes 1.5, then 1, and stays there.
    const Case cases[] = {
        {"orthographic in once", true, Mover::CameraType::Camera2D, 60, {Action::ZoomIn}, 50},
        {"orthographic in twice stays at the minimum",
         true,
         Mover::CameraType::Camera2D,
         60,
         {Action::ZoomIn, Action::ZoomIn},
         50},
        {"orthographic out has no bound",
         true,
         Mover::CameraType::Camera2D,
         60,
         {Action::ZoomOut, Action::ZoomOut, Action::ZoomOut},
         150},
        {"perspective out clamps", false, Mover::CameraType::Camera2D, 89, {Action::ZoomOut}, 90},
        {"perspective in twice clamps", false, Mover::CameraType::Camera2D, 11, {Action::ZoomIn, Action::ZoomIn}, 10},
        {"Camera3D orthographic half steps", true, Mover::CameraType::Camera3D, 2, {Action::ZoomIn}, 1.5f},
        {"Camera3D orthographic down to 1",
         true,
         Mover::CameraType::Camera3D,
         2,
         {Action::ZoomIn, Action::ZoomIn, Action::ZoomIn},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mover* mover = MakeMover(c.orthographic, c.type);
        // MakeMover has set a size of 60, so the start value is written after it, to the property
        // this kind of camera zooms with.
        if (c.orthographic) {
            camera->orthographicSize = c.start;
        } else {
            camera->fieldOfView = c.start;
        }
        for (Action a : c.actions) Act(a);
        EXPECT_FLOAT_EQ(c.orthographic ? camera->orthographicSize : camera->fieldOfView, c.expected);
        // The old mover has to be gone before the next case, or two movers would listen to the
        // same actions.
        engine::Destroy(mover->gameObject());
        run.RunFrames(1);
    }
}

TEST_F(CameraMoverTest, CreationAddsTheWindowsModuleOnceAndFixesCamera3DSteps) {
    Mover* mover = MakeMover(true, Mover::CameraType::Camera3D);
    // The list must hold the window's module exactly once; a second entry would make this
    // comparison fail.
    EXPECT_EQ(mover->publicData.enableSelectedModules, std::vector<SelectedModule>{SelectedModule::Editor2D});
    EXPECT_EQ(mover->MovedCamera(), camera);
    EXPECT_EQ(Mover::Instance(), mover);
    // MakeMover sets neither value, so the smaller step and minimum come from the Camera3D type
    // alone.
    EXPECT_FLOAT_EQ(mover->publicData.cameraZoomOrthographicValue, 0.5f);
    EXPECT_FLOAT_EQ(mover->publicData.cameraOrthographicMinValue, 1.0f);
    ExpectNear(mover->data.defaultCameraPosition, {10, 20, -10});
}

TEST_F(CameraMoverTest, MovesBySpeedAndReturnsToItsDefaultPosition) {
    Mover* mover = MakeMover(true);
    // With a speed of 2 each action moves the camera by two units: up takes y from 20 to 22, left
    // takes x from 10 to 8, two moves right bring it to 12, and down returns y to 20.
    mover->SetSpeed(2.0f);
    Act(Action::CameraMoveUp);
    ExpectNear(Position(), {10, 22, -10});
    Act(Action::CameraMoveLeft);
    ExpectNear(Position(), {8, 22, -10});
    Act(Action::CameraMoveRight);
    Act(Action::CameraMoveRight);
    Act(Action::CameraMoveDown);
    ExpectNear(Position(), {12, 20, -10});
    // A moving type of 7 must leave the camera where it is.
    mover->MovingCamera(static_cast<LevelEditorMovingType>(7));
    ExpectNear(Position(), {12, 20, -10});
    // The way back leads to the position recorded at creation, whatever moves came in between.
    Act(Action::CameraDefaultPosition);
    ExpectNear(Position(), {10, 20, -10});
}

TEST_F(CameraMoverTest, ActionsWhileAnotherModuleIsFocusedChangeNothing) {
    MakeMover(true);
    manager->ChangeSelectedInputModule(SelectedModule::Curvy);
    // The camera is put away from its default position, so a CameraDefaultPosition that got
    // through would show as a jump to (10, 20, -10).
    camera->transform()->SetPosition({3, 4, -10});
    PointAt(100, 100);
    for (Action a : {Action::ZoomIn, Action::ZoomOut, Action::CameraMoveUp, Action::CameraMoveRight,
                     Action::CameraDefaultPosition, Action::CameraMove}) {
        Act(a);
        PointAt(300, 200);
        Act(Action::CameraMove);
    }
    // One ZoomIn and one ZoomOut would not cancel out: 60 would go to 50 at the minimum and then
    // to 80. An unchanged 60 therefore rules out both.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 60.0f);
    ExpectNear(Position(), {3, 4, -10});
}

TEST_F(CameraMoverTest, DragKeepsTheGrabbedPointUnderThePointer) {
    struct Case {
        const char* name;
        bool orthographic;
        bool lockY;
    };
    for (const Case c : {Case{"orthographic", true, false}, Case{"perspective", false, false},
                         Case{"orthographic, y locked", true, true}}) {
        SCOPED_TRACE(c.name);
        Mover* mover = MakeMover(c.orthographic, Mover::CameraType::Camera2D, c.lockY);
        PointAt(400, 300);
        // Taken before the first CameraMove, while the camera is still at its start, so it is the
        // point the drag has to hold on to.
        const Vector3 grabbed = UnderPointer();
        Act(Action::CameraMove);  // grabs: the camera stays
        ExpectNear(Position(), {10, 20, -10});
        EXPECT_TRUE(mover->data.movingCamera);
        PointAt(520, 380);
        Act(Action::CameraMove);
        // A second move starts from a camera that has already been shifted. An error in allowing
        // for that shift would add up and show in the final comparison.
        PointAt(700, 250);
        Act(Action::CameraMove);
        const Vector3 now = UnderPointer();
        EXPECT_NEAR(now.x, grabbed.x, 1e-2f);
        // With y locked the camera follows the pointer in x only. The grabbed point then drifts
        // away from the pointer in y, so the camera's own height is checked instead.
        if (c.lockY) {
            EXPECT_FLOAT_EQ(Position().y, 20.0f);
        } else {
            EXPECT_NEAR(now.y, grabbed.y, 1e-2f);
        }
        // A drag stays parallel to the root's plane, so the camera's distance to it does not
        // change.
        EXPECT_FLOAT_EQ(Position().z, -10.0f);
        engine::Destroy(mover->gameObject());
        run.RunFrames(1);
    }
}

TEST_F(CameraMoverTest, ADragEndsOnReleaseAndOnAFocusChange) {
    Mover* mover = MakeMover(true);
    PointAt(400, 300);
    Act(Action::CameraMove);
    Release(Action::CameraMove);
    EXPECT_FALSE(mover->data.movingCamera);
    // A new press grabs afresh instead of moving by the distance to the old grab.
    PointAt(900, 100);
    // The pointer is far from the old grab at (400, 300), so a drag that had survived the release
    // would move the camera here.
    Act(Action::CameraMove);
    ExpectNear(Position(), {10, 20, -10});

    // The hub forgets a held button on a focus change without releasing it.
    manager->ChangeSelectedInputModule(SelectedModule::Curvy);
    // The focus goes away and comes back, so the mover is listening again and only the cleared
    // flag keeps the old drag from going on.
    manager->ChangeSelectedInputModule(SelectedModule::Editor2D);
    EXPECT_FALSE(mover->data.movingCamera);
    PointAt(200, 600);
    Act(Action::CameraMove);
    ExpectNear(Position(), {10, 20, -10});
}

TEST_F(CameraMoverTest, ADestroyedMoverNoLongerListens) {
    Mover* mover = MakeMover(true);
    // Counted while the mover is attached, so exactly one handler fewer must remain afterwards.
    const size_t listening = manager->onEditorActionActivated.Count();
    engine::Destroy(mover->gameObject());
    run.RunFrames(1);
    EXPECT_EQ(manager->onEditorActionActivated.Count(), listening - 1);
    EXPECT_EQ(Mover::Instance(), nullptr);
    // The three calls raise the events for pressed actions, released actions and focus changes in
    // turn. A handler left on one of them would run on a destroyed mover.
    Act(Action::ZoomIn);
    Release(Action::CameraMove);
    manager->ChangeSelectedInputModule(SelectedModule::Curvy);
}

}  // namespace

}  // namespace tilehop::editortest
