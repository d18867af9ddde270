/*
 * Checks two helpers that change a transform hierarchy: one attaches a child at its parent's
 * origin, the other sets a named layer on a whole subtree. Both tests build their objects in a
 * fresh world and read the results back from the transforms and objects. Layer names and the debug
 * level are shared by the process, so the fixture resets them around the tests.
 */
#include <gtest/gtest.h>

#include "core/util/BetterSetParent.h"
#include "core/util/DebugMode.h"
#include "core/util/TransforUtility.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace tilehop {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Compares with a tolerance because rotation maths in floats rarely gives exact results.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class SceneUtilitiesTest : public ::testing::Test {
  protected:
    void SetUp() override { Varel::DebugMode::ResetForTests(); }
    // The name given to layer 9 would otherwise stay registered for later tests.
    void TearDown() override { engine::Layers::ResetNames(); }
    engine::World world;
};

TEST_F(SceneUtilitiesTest, SetParentAndZeroPutsChildAtParentOrigin) {
    GameObject* parent = world.CreateGameObject("parent");
    parent->transform()->SetPosition(Vector3(3, -2, 5));
    parent->transform()->SetRotation(Quaternion::Euler(Vector3(10, 45, 30)));
    GameObject* child = world.CreateGameObject("child");
    // The child starts with its own position, rotation and scale, so a helper that forgot to clear
    // one of them would fail.
    child->transform()->SetPosition(Vector3(9, 9, 9));
    child->transform()->SetRotation(Quaternion::Euler(Vector3(0, 90, 0)));
    child->transform()->SetLocalScale(Vector3(2, 2, 2));

    BetterSetParent::SetParentAndZero(child->transform(), parent->transform());
    EXPECT_EQ(child->transform()->Parent(), parent->transform());
    ExpectNear(child->transform()->LocalPosition(), Vector3(0, 0, 0));
    ExpectNear(child->transform()->LocalScale(), Vector3(1, 1, 1));
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1;
    // the absolute value accepts both.
    EXPECT_NEAR(std::abs(Quaternion::Dot(child->transform()->LocalRotation(), Quaternion::Identity())), 1.0f, 1e-5f);
    ExpectNear(child->transform()->Position(), Vector3(3, -2, 5));
    ExpectNear(child->transform()->Forward(), parent->transform()->Forward());
}

TEST_F(SceneUtilitiesTest, ChangeLayersRecursivelyReachesEveryDescendant) {
    engine::Layers::SetName(9, "Spline");
    GameObject* root = world.CreateGameObject("root");
    GameObject* a = world.CreateGameObject("a");
    GameObject* b = world.CreateGameObject("b");
    GameObject* deep = world.CreateGameObject("deep");
    GameObject* other = world.CreateGameObject("other");
    // The tree is root with children a and b, and deep below a, so reaching deep needs a second
    // level of descent. The object other stays outside and must keep layer 0.
    a->transform()->SetParent(root->transform());
    b->transform()->SetParent(root->transform());
    deep->transform()->SetParent(a->transform());
    deep->SetActive(false);  // inactive objects change too

    TransforUtility::ChangeLayersRecursively(root->transform(), "Spline");
    for (GameObject* g : {root, a, b, deep}) EXPECT_EQ(g->Layer(), 9) << g->Name();
    EXPECT_EQ(other->Layer(), 0);

    engine::LogCapture log;
    // An unknown name must leave the whole tree on layer 9 and log an error that contains the
    // name, rather than assign some invalid layer.
    TransforUtility::ChangeLayersRecursively(root->transform(), "No Such Layer");
    for (GameObject* g : {root, a, b, deep}) EXPECT_EQ(g->Layer(), 9) << g->Name();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "No Such Layer"));
}

}  // namespace

}  // namespace tilehop
