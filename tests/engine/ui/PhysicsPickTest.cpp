// Taps on 3D objects through the event system: a press and release over a sphere collider
// seen by a camera with a physics raycaster is a click on its object; interface elements in
// front take the press; the nearest collider on a seen layer wins.
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/physics/PhysicsPick.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"

namespace uitest {

namespace {

struct Clicks : public Component, public IPointerClickHandler {
    ENGINE_COMPONENT(Clicks)
  public:
    int clicks = 0;
    void OnPointerClick(PointerEventData&) override { ++clicks; }
};

class PhysicsPickTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        GameObject* eye = world_->CreateGameObject("Eye");
        camera = eye->AddComponent<Camera>();
        eye->AddComponent<PhysicsRaycaster>();
        world_->CreateGameObject("EventSystem")->AddComponent<EventSystem>();
    }
    // A clickable sphere of radius 1 at a point.
    Clicks* Ball(const char* name, Vector3 at, int layer = 0) {
        GameObject* go = world_->CreateGameObject(name);
        go->transform()->SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->radius = 1.0f;
        return go->AddComponent<Clicks>();
    }
    void ClickAt(Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        runner_->Script().ClickAtFrame(Time::FrameCount() + 1, {s.x, s.y});
        Frames(3);
    }
    Camera* camera = nullptr;
};

TEST_F(PhysicsPickTest, ASphereUnderThePointerIsClickedAndTheNearestOneWins) {
    Clicks* far = Ball("Far", {0, 0, 20});
    Clicks* near = Ball("Near", {0, 0, 10});
    Clicks* aside = Ball("Aside", {4, 0, 10});
    ClickAt({0, 0, 10});
    EXPECT_EQ(near->clicks, 1);
    EXPECT_EQ(far->clicks, 0);
    EXPECT_EQ(aside->clicks, 0);
    ClickAt({4, 0, 10});
    EXPECT_EQ(aside->clicks, 1);
    ClickAt({0, 3, 10});  // beside every sphere
    EXPECT_EQ(near->clicks + far->clicks + aside->clicks, 2);
}

TEST_F(PhysicsPickTest, LayersTheCameraDoesNotSeeInactiveObjectsAndInterfaceElementsInFrontAreNotPicked) {
    Clicks* hidden = Ball("Hidden", {0, 0, 10}, 5);
    Clicks* behind = Ball("Behind", {0, 0, 30});
    camera->cullingMask = ~(1u << 5);
    ClickAt({0, 0, 10});
    EXPECT_EQ(hidden->clicks, 0);
    EXPECT_EQ(behind->clicks, 1);

    behind->gameObject()->SetActive(false);
    camera->cullingMask = 0xffffffffu;
    GameObject* button = Element("Button", nullptr, {0, 0}, {800, 600});
    button->AddComponent<Image>();
    Button* b = button->AddComponent<Button>();
    int pressed = 0;
    b->onClick.Add([&] { ++pressed; });
    ClickAt({0, 0, 10});
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(hidden->clicks, 0);
}

TEST_F(PhysicsPickTest, ARayEntersASphereAtItsSurfaceAndMissesOneBehindIt) {
    Clicks* ball = Ball("Ball", {0, 0, 5});
    ball->transform()->SetLocalScale({2, 1, 1});  // the largest axis scales the radius
    auto* collider = ball->gameObject()->GetComponent<SphereCollider>();
    float distance = -1.0f;
    ASSERT_TRUE(collider->Raycast({0, 0, 0}, {0, 0, 1}, distance));
    EXPECT_FLOAT_EQ(distance, 3.0f);
    ASSERT_TRUE(collider->Raycast({0, 0, 5}, {0, 0, 1}, distance));  // from inside
    EXPECT_FLOAT_EQ(distance, 0.0f);
    EXPECT_FALSE(collider->Raycast({0, 0, 10}, {0, 0, 1}, distance));
    EXPECT_FALSE(collider->Raycast({0, 2.5f, 0}, {0, 0, 1}, distance));
}

}  // namespace

}  // namespace uitest
