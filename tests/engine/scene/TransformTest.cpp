/*
 * Checks how a Transform converts between local and world space, keeps its children in order and
 * passes activity down. The fixture gives the parent an offset, a yaw and a scale at once, so a
 * mistake in any part of the conversion changes the expected numbers. The object starts without a
 * parent and each test attaches it in its own way.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Rotations go through float arithmetic, so results are compared within a tolerance rather than
// exactly.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

struct TransformTest : ::testing::Test {
    World w;
    GameObject* parent = w.CreateGameObject("parent");
    GameObject* obj = w.CreateGameObject("obj");
    void SetUp() override {
        parent->transform()->SetPosition({10, 0, 0});
        parent->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->transform()->SetLocalScale({2, 2, 2});
        obj->transform()->SetPosition({0, 1, 5});
    }
};

}  // namespace

TEST_F(TransformTest, SetParentKeepsWorldPlacementOrLocalValues) {
    Transform* t = obj->transform();
    // World minus parent is (-10, 1, 5); turning it back by 90 degrees gives (-5, 1, -10), and
    // halving gives (-2.5, 0.5, -5). The local scale becomes 1 / 2.
    t->SetParent(parent->transform(), true);
    ExpectNear(t->Position(), {0, 1, 5});
    // Yaw +90 turns +z towards +x (left-handed): local = R^-1 (world - p) / s.
    ExpectNear(t->LocalPosition(), {-2.5f, 0.5f, -5.0f});
    ExpectNear(t->LossyScale(), {1, 1, 1});
    ExpectNear(t->LocalScale(), {0.5f, 0.5f, 0.5f});

    t->SetParent(nullptr, true);
    ExpectNear(t->Position(), {0, 1, 5});
    ExpectNear(t->LocalScale(), {1, 1, 1});

    // With false the local values stay and the world placement changes instead.
    t->SetParent(parent->transform(), false);
    ExpectNear(t->LocalPosition(), {0, 1, 5});
    ExpectNear(t->Position(), {10 + 10, 2, 0});  // (0,1,5)*2 rotated: z -> x
    ExpectNear(t->Forward(), {1, 0, 0});
    ExpectNear(t->Right(), {0, 0, -1});

    t->SetParentAndZero(parent->transform());
    ExpectNear(t->Position(), {10, 0, 0});
    EXPECT_EQ(t->LocalScale(), Vector3::One());
}

TEST_F(TransformTest, PointsRoundTripAndRotationsNormalise) {
    Transform* t = obj->transform();
    t->SetParent(parent->transform(), false);
    t->SetLocalRotation(Quaternion(0, 0, 0, 2));  // not unit: normalised on assignment
    EXPECT_FLOAT_EQ(t->LocalRotation().w, 1.0f);
    const Vector3 p{1.5f, -2, 3};
    ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p);
    t->SetLocalEulerAngles({0, -90, 0});
    const Vector3 e = t->LocalEulerAngles();
    // Angles are read back in the range from 0 to 360, so -90 comes out as 270.
    EXPECT_NEAR(e.y, 270.0f, 1e-3f);
    // A world yaw of 45 under a parent yaw of 90 needs a local yaw of -45, read back as 315.
    t->SetRotation(Quaternion::Euler(0, 45, 0));
    EXPECT_NEAR(t->EulerAngles().y, 45.0f, 1e-3f);
    EXPECT_NEAR(t->LocalEulerAngles().y, 315.0f, 1e-3f);
}

TEST_F(TransformTest, SiblingOrderAndCycles) {
    Transform* p = parent->transform();
    GameObject* a = w.CreateGameObject("a");
    GameObject* b = w.CreateGameObject("b");
    GameObject* c = w.CreateGameObject("c");
    for (GameObject* g : {a, b, c}) g->transform()->SetParent(p);
    // The order goes from a, b, c to c, a, b; index 99 restores a, b, c, and moving a last leaves
    // b, c, a.
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->GetChild(0), c->transform());
    c->transform()->SetSiblingIndex(99);  // past the end: last
    EXPECT_EQ(p->GetChild(2), c->transform());
    EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(2), a->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 0);

    LogCapture log;
    p->SetParent(a->transform());  // a is below p: refused
    EXPECT_EQ(p->Parent(), nullptr);
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "own descendant"));
}

TEST_F(TransformTest, ReparentingChangesActivityInHierarchy) {
    parent->SetActive(false);
    obj->transform()->SetParent(parent->transform());
    // The object's own flag is untouched; only the combined state follows the parent.
    EXPECT_TRUE(obj->ActiveSelf());
    EXPECT_FALSE(obj->ActiveInHierarchy());
    obj->transform()->SetParent(nullptr);
    EXPECT_TRUE(obj->ActiveInHierarchy());
}
