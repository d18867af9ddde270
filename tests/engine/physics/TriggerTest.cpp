/*
 * Steps a small world and checks which enter and exit calls a trigger collider sends, and that the
 * overlap test behind them holds for spheres and for turned, scaled boxes. Colliders are placed
 * through a shared helper, and a logging component on the same object records the calls as text in
 * the order they arrive. Moves, disabling and destruction show up in that log only after the next
 * world step, so each test changes something, steps, and then compares the whole log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/ITriggerReceiver.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class TriggerLog : public Component, public ITriggerReceiver {
    ENGINE_COMPONENT(TriggerLog)
  public:
    std::vector<std::string> calls;
    // The entry names the other collider's object, not the one that owns this log, so a pair that
    // touches leaves a different text on each side.
    void OnTriggerEnter(Collider& other) override { calls.push_back("enter " + other.gameObject()->Name()); }
    void OnTriggerExit(Collider& other) override { calls.push_back("exit " + other.gameObject()->Name()); }
};

class TriggerTest : public ::testing::Test {
  protected:
    void Step() { w.Step(1.0 / 60); }
    // The object is positioned and the trigger flag set before the caller can step the world, so
    // the first step already sees the collider in its final state. Shape values such as radius or
    // size stay at their defaults until the test changes them.
    template <class C>
    C* Make(const char* name, const Vector3& at, bool trigger) {
        GameObject* go = w.CreateGameObject(name);
        go->transform()->SetPosition(at);
        auto* c = go->AddComponent<C>();
        c->isTrigger = trigger;
        return c;
    }
    World w;
};

TEST_F(TriggerTest, EnterOnceWhileOverlappingThenExitOnLeaving) {
    auto* zone = Make<SphereCollider>("Zone", {0, 0, 0}, true);
    auto* log = zone->gameObject()->AddComponent<TriggerLog>();
    auto* ball = Make<SphereCollider>("Ball", {5, 0, 0}, false);
    auto* ballLog = ball->gameObject()->AddComponent<TriggerLog>();
    ball->radius = 0.5f;
    Step();
    EXPECT_TRUE(log->calls.empty());
    // Touching at exactly the sum of the radii counts; staying calls nothing more.
    for (float x : {1.0f, 0.5f, 0.0f}) {
        ball->transform()->SetPosition({x, 0, 0});
        Step();
    }
    // The radii add up to 1.0, so 1.01 is just enough to separate the spheres.
    ball->transform()->SetPosition({1.01f, 0, 0});
    Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter Ball", "exit Ball"}));
    EXPECT_EQ(ballLog->calls, (std::vector<std::string>{"enter Zone", "exit Zone"}));  // it is no trigger
}

TEST_F(TriggerTest, SphereAgainstATurnedScaledBox) {
    auto* box = Make<BoxCollider>("Box", {0, 0, 0}, true);
    box->size = {4, 1, 1};
    box->transform()->SetEulerAngles({0, 90, 0});  // long side along z now
    // Size {4, 1, 1} with scale {1, 2, 1} gives half extents 2, 1 and 0.5; the turn puts the 2
    // along z and the 0.5 along x. With a probe radius of 0.1 the limits are z 2.1, y 1.1 and x
    // 0.6, which is why 2.05 touches along z but not along x.
    box->transform()->SetLocalScale({1, 2, 1});    // 2 tall
    auto* log = box->gameObject()->AddComponent<TriggerLog>();
    auto* probe = Make<SphereCollider>("Probe", {}, false);
    probe->radius = 0.1f;
    struct Case {
        Vector3 at;
        bool inside;
    };
    const Case cases[] = {{{0, 0, 2.05f}, true}, {{2.05f, 0, 0}, false}, {{0.55f, 0, 0}, true},
                          {{0, 1.05f, 0}, true}, {{0, 1.2f, 0}, false},  {{0.7f, 0, 1.9f}, false}};
    for (const Case& c : cases) {
        probe->transform()->SetPosition(c.at);
        EXPECT_EQ(probe->Overlaps(*box), c.inside) << c.at.x << " " << c.at.y << " " << c.at.z;
        // The answer must not depend on which of the two shapes is asked.
        EXPECT_EQ(box->Overlaps(*probe), c.inside);
    }
    probe->transform()->SetPosition({0, 0, 1});
    Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter Probe"}));
}

TEST_F(TriggerTest, DisabledAndDestroyedCollidersLeave) {
    auto* zone = Make<BoxCollider>("Zone", {0, 0, 0}, true);
    auto* log = zone->gameObject()->AddComponent<TriggerLog>();
    auto* a = Make<SphereCollider>("A", {0, 0, 0}, false);
    auto* b = Make<SphereCollider>("B", {0.2f, 0, 0}, false);
    auto* other = Make<BoxCollider>("OtherBox", {0.4f, 0, 0}, false);
    Step();
    EXPECT_EQ(log->calls, (std::vector<std::string>{"enter A", "enter B", "enter OtherBox"}));
    EXPECT_EQ(zone->TouchingCount(), 3u);
    log->calls.clear();
    a->SetEnabled(false);                 // leaves with a call
    w.DestroyImmediate(b->gameObject());  // leaves without one
    Step();
    // There is no "exit B": destruction removes B from the touching count without a call.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"exit A"}));
    EXPECT_EQ(zone->TouchingCount(), 1u);
    // A disabled trigger forgets silently and enters again when enabled.
    zone->SetEnabled(false);
    Step();
    zone->SetEnabled(true);
    Step();
    // The log was not cleared since the last check, so "exit A" is the old entry. Disabling the
    // zone added no exit for OtherBox, yet enabling it reports a new enter.
    EXPECT_EQ(log->calls, (std::vector<std::string>{"exit A", "enter OtherBox"}));
    (void)other;
}

}  // namespace
