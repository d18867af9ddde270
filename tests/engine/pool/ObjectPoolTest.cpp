/*
 * Spawns and despawns copies of template objects and checks that the pool hands the same copy back
 * with its state, children and callbacks in order. A component placed on the template counts its
 * own lifecycle calls, so each copy carries a record of what happened to it. The pool's counters
 * are then compared with the number of spawns, despawns and destructions made. Copies destroyed
 * from outside are counted once the world has stepped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/pool/ObjectPool.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Pooled : public Component {
    ENGINE_COMPONENT(Pooled)
  public:
    int enables = 0;
    int disables = 0;
    int awakes = 0;
    // Captured inside OnEnable, so it tells whether the copy was already placed when it was
    // enabled; reading the position after Spawn could not show that order.
    Vector3 positionAtEnable;
    int state = 0;  // survives a despawn

  protected:
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        positionAtEnable = transform()->Position();
    }
    void OnDisable() override { ++disables; }
};

struct ObjectPoolTest : ::testing::Test {
    World w;
    // Members are initialised in the order they are declared, so the world exists before the
    // template is created in it and before the shared pool is fetched.
    GameObject* tpl = w.CreateTemplateObject("Tile");
    ObjectPool* pool = ObjectPool::Shared();
    // Added to the template before the first Spawn, so that the copies have the component as well.
    void SetUp() override { tpl->AddComponent<Pooled>(); }
};

}  // namespace

TEST_F(ObjectPoolTest, DespawnKeepsStateAndSpawnReusesWithEnableCallbacks) {
    GameObject* level = w.CreateGameObject("Level");
    level->transform()->SetPosition({100, 0, 0});
    GameObject* a = pool->Spawn(*tpl, {1, 2, 3}, Quaternion::Identity(), level->transform());
    ASSERT_NE(a, nullptr);
    auto* p = a->GetComponent<Pooled>();
    EXPECT_TRUE(a->ActiveInHierarchy());
    EXPECT_EQ(a->transform()->Parent(), level->transform());
    // The parent stands at x = 100, so a position taken as world space would read -99 here instead
    // of 1.
    EXPECT_EQ(a->transform()->LocalPosition(), (Vector3{1, 2, 3}));  // local to the parent
    EXPECT_EQ(p->enables, 1);
    p->state = 42;
    GameObject* child = w.CreateGameObject("pickup");
    // Attached to the copy, not to the template, so finding it after the next Spawn proves that
    // the same object came back with its children.
    child->transform()->SetParent(a->transform());

    EXPECT_TRUE(pool->Despawn(a));
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_EQ(p->disables, 1);
    // A free copy is moved under the pool's own object and so no longer depends on the life of its
    // former parent.
    EXPECT_EQ(a->transform()->Parent(), pool->transform());
    EXPECT_FALSE(pool->IsSpawned(a));
    EXPECT_TRUE(pool->IsPooled(a));

    GameObject* b = pool->Spawn(*tpl, {5, 0, 0}, Quaternion::Euler(0, 90, 0), nullptr);
    EXPECT_EQ(b, a);  // reused, with its state and children
    EXPECT_EQ(p->state, 42);
    EXPECT_EQ(b->transform()->ChildCount(), 1u);
    EXPECT_EQ(p->awakes, 1);
    EXPECT_EQ(p->enables, 2);
    EXPECT_EQ(p->positionAtEnable, (Vector3{5, 0, 0}));  // placed before it is enabled
    EXPECT_EQ(b->transform()->Parent(), nullptr);
    EXPECT_TRUE(pool->IsSpawned(b));

    // The only copy is in use again, so the pool has to create a second one.
    GameObject* c = pool->Spawn(*tpl, {}, Quaternion::Identity());
    EXPECT_NE(c, a);
    ObjectPool::Counters n = pool->PoolCounters(*tpl);
    // Three spawns were served by two created copies, because one was reused. Live is spawned
    // minus despawned: 3 - 1 = 2.
    EXPECT_EQ(n.spawned, 3);
    EXPECT_EQ(n.despawned, 1);
    EXPECT_EQ(n.live, 2);
    EXPECT_EQ(n.free, 0);
    EXPECT_EQ(n.created, 2);
    EXPECT_EQ(n.destroyed, 0);
}

TEST_F(ObjectPoolTest, OnePoolPerTemplateAndBadDespawnsAreHarmless) {
    GameObject* other = w.CreateTemplateObject("Coin");
    GameObject* a = pool->Spawn(*tpl, {}, Quaternion::Identity());
    GameObject* b = pool->Spawn(*other, {}, Quaternion::Identity());
    pool->Despawn(b);
    // The free Coin must not be handed out for a Tile. This spawn creates a second Tile, which is
    // the one still live in the totals below.
    EXPECT_EQ(pool->Spawn(*tpl, {}, Quaternion::Identity()) == b, false);  // not a Coin
    EXPECT_EQ(pool->PoolCount(), 2u);

    LogCapture log;
    pool->Despawn(a);
    EXPECT_FALSE(pool->Despawn(a));  // twice
    GameObject* stranger = w.CreateGameObject("stranger");
    EXPECT_FALSE(pool->Despawn(stranger));
    // The pool refuses an object it did not spawn, but still deactivates it.
    EXPECT_FALSE(stranger->ActiveSelf());
    EXPECT_EQ(log.Count(LogSeverity::Warning), 1u);
    EXPECT_EQ(log.Count(LogSeverity::Error), 1u);
    ObjectPool::Counters t = pool->Totals();
    // Only the despawns of b and a count; the two refused calls leave the counters alone.
    EXPECT_EQ(t.despawned, 2);
    EXPECT_EQ(t.free, 2);
    EXPECT_EQ(t.live, 1);
}

TEST_F(ObjectPoolTest, DestroyedCopiesAreCountedAndDestroyAllEmptiesThePools) {
    GameObject* level = w.CreateGameObject("Level");
    for (int i = 0; i < 3; ++i) pool->Spawn(*tpl, {float(i), 0, 0}, Quaternion::Identity(), level->transform());
    GameObject* kept = pool->Spawn(*tpl, {}, Quaternion::Identity());
    pool->Despawn(kept);
    // The copies go with their parent without passing through Despawn. The step comes before the
    // totals are read, so that the destruction has been carried out by then.
    Destroy(level);  // takes three spawned copies with it
    w.Step(1.0 / 60);
    ObjectPool::Counters n = pool->Totals();
    EXPECT_EQ(n.destroyed, 3);
    EXPECT_EQ(n.live, 0);
    // The despawned copy was never under the level, so it survives and is the one reused next.
    EXPECT_EQ(n.free, 1);
    EXPECT_EQ(pool->Spawn(*tpl, {}, Quaternion::Identity()), kept);

    Handle<GameObject> keptHandle(kept);
    pool->Prewarm(*tpl, 2);
    pool->DestroyAll();
    w.Step(1.0 / 60);
    n = pool->Totals();
    // Four copies were created above and Prewarm adds two, which makes 6. Destroyed are the three
    // lost with the level, the live copy and the two prewarmed ones, so DestroyAll takes spawned
    // copies as well as free ones.
    EXPECT_EQ(n.created, 6);
    EXPECT_EQ(n.destroyed, 6);
    EXPECT_EQ(n.live + n.free, 0);
    EXPECT_FALSE(keptHandle);
    GameObject* fresh = pool->Spawn(*tpl, {}, Quaternion::Identity());
    EXPECT_NE(fresh, nullptr);
    // The pool remains usable after being emptied; with no free copy left, this spawn is the
    // seventh creation.
    EXPECT_EQ(pool->Totals().created, 7);
}

TEST_F(ObjectPoolTest, DespawnAllReturnsEverySpawnedCopy) {
    for (int i = 0; i < 4; ++i) pool->Spawn(*tpl, {}, Quaternion::Identity());
    pool->DespawnAll();
    ObjectPool::Counters n = pool->Totals();
    EXPECT_EQ(n.live, 0);
    EXPECT_EQ(n.free, 4);
    EXPECT_EQ(n.despawned, 4);
}
