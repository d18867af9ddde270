/*
 * Runs scenery components in a small simulated world and checks what they leave behind: spawned
 * children, materials, log lines, pool counters and animator triggers. The usual path is to create
 * an object, fill in the component's fields, let its start-up code run through SetActive or Step,
 * and then read the scene. Where that code runs inside SetActive(true), the object is made
 * inactive first, so that the fields are in place before they are read. Random results are pinned
 * by a seed, by a top-of-range source or by ranges with equal ends, or are checked only by their
 * limits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DecorTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/physics/SphereCollider.h"
#include "engine/pool/ObjectPool.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "visuals/decor/BuildingBlock.h"
#include "visuals/decor/LookAt.h"
#include "visuals/decor/MaterialChangeTest.h"
#include "visuals/decor/ObjectSpawner.h"
#include "visuals/decor/OnTriggerAnim.h"
#include "visuals/decor/PsychoObjectSpawner.h"
#include "visuals/decor/PsychoPooledObject.h"
#include "visuals/decor/RandomEnvEffectInit.h"
#include "visuals/decor/Random_Color.h"
#include "visuals/decor/RockInitaliazer.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

// Builds records that differ only in randomWeight. The other fields keep their defaults, since the
// choice under test depends on the weights and the draw alone.
std::vector<PsychoPoolObjects> Weights(std::initializer_list<int32_t> weights) {
    std::vector<PsychoPoolObjects> records;
    for (int32_t w : weights) {
        PsychoPoolObjects record;
        record.randomWeight = w;
        records.push_back(record);
    }
    return records;
}

// The draw is passed in as an argument, so no random source takes part. With weights 1 and 3 the
// running totals are 1 and 4: a draw of 1 stops at the first record because 1 is at least 1, while
// a draw of 2 passes it and stops at the second. An empty list gives -1, which is no valid index.
TEST(PsychoObjectSpawnerChoiceTest, TakesTheFirstRecordWhoseRunningTotalIsAtLeastTheDraw) {
    struct Case {
        std::vector<PsychoPoolObjects> records;
        int32_t r;
        int chosen;
    };
    // For the lists with records the draws run up to the sum of the weights less one. With weights
    // 3 and 1 that is 3, which the first total already reaches; the second record would need a
    // draw of 4.
    const Case cases[] = {
        {Weights({3, 1}), 0, 0}, {Weights({3, 1}), 3, 0},  // the second is never chosen
        {Weights({1, 3}), 0, 0}, {Weights({1, 3}), 1, 0}, {Weights({1, 3}), 2, 1}, {Weights({1, 3}), 3, 1},
        {Weights({1, 1}), 0, 0}, {Weights({1, 1}), 1, 0},  // equal weights of 1: the last never
        {Weights({}), 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PsychoObjectSpawner::ChooseRecord(c.records, c.r), c.chosen)
            << c.records.size() << " records, r " << c.r;
    }
}

// Follows one spawner from activation through the prewarm to timed spawning. The time and speed
// ranges have equal ends, which fixes the interval at 0.5 s and the speed at 4, so that frame
// counts and the pool bound can be worked out by hand. The scale keeps a real range and is checked
// by its limits.
TEST_F(DecorTest, SpawnerPrewarmsOnItsCircleThenSpawnsOnItsTimer) {
    engine::Random::InitState(7);
    engine::GameObject* go = world.CreateGameObject("Spawner");
    go->SetActive(false);
    auto* spawner = go->AddComponent<PsychoObjectSpawner>();
    spawner->prewarmCount = 5;
    spawner->prewarmDistance = 10.0f;
    spawner->spawnRadius = 18.0f;
    spawner->minMaxSpawnTime = {0.5f, 0.5f};
    PsychoPoolObjects record;
    record.prefabs = Template("Bubble");
    record.scale = {2.0f, 3.0f};
    record.speed = {4.0f, 4.0f};
    spawner->poolObjects.push_back(record);
    go->SetActive(true);
    // The parent for the spawned objects exists as soon as SetActive returns, before a frame has
    // run.
    ASSERT_TRUE(spawner->spawnPool);
    EXPECT_EQ(spawner->spawnPool->gameObject()->Name(), "spawnPool");

    Step();  // Start: the prewarm; the first timed spawn in the same first frame after it
    engine::Transform* pool = spawner->spawnPool.Get();
    ASSERT_EQ(pool->ChildCount(), 6u);
    EXPECT_TRUE(spawner->prewarmEnded);
    for (size_t i = 0; i < pool->ChildCount(); ++i) {
        engine::Transform* t = pool->GetChild(i);
        const engine::Vector3 p = t->LocalPosition();
        EXPECT_NEAR(std::hypot(p.x, p.y), 18.0f, 0.1f) << i;  // on the circle, drifted along z only
        EXPECT_GE(t->LocalScale().x, 2.0f);
        EXPECT_LE(t->LocalScale().x, 3.0f);
        // Equal x and z show that one drawn value serves both axes, so the decoration keeps its
        // proportions.
        EXPECT_EQ(t->LocalScale().x, t->LocalScale().z);
        auto* pooled = t->gameObject()->GetComponent<PsychoPooledObject>();
        ASSERT_NE(pooled, nullptr);
        EXPECT_EQ(pooled->orient.Get(), go->transform());
        EXPECT_FLOAT_EQ(pooled->moveSpeed, 4.0f);
    }
    EXPECT_TRUE(log.Contains("ObjectPooledStart Bubble(Clone)"));
    // The timed spawn in frame 1 starts the half second, which is 30 frames. Frame 30 must still
    // show six objects and frame 32 seven; the gap between the two checks absorbs rounding in the
    // summed frame times.
    Step(29);
    EXPECT_EQ(pool->ChildCount(), 6u);
    Step(2);
    EXPECT_EQ(pool->ChildCount(), 7u);  // half a second later

    // The pool made its copies when the spawner started: later spawns make none.
    const engine::GameObject* templ = record.prefabs.Get();
    const int64_t bound = spawner->PoolBound();
    // From the circle of radius 18 to the 60-unit limit the way is sqrt(3600 - 324), about 57.2
    // units. Times 1.25 that is 71.5, which at 4 units per second takes 17.9 s, or 35.8 intervals
    // of 0.5 s, rounded up to 36. With the 5 prewarmed objects and 1 more the bound is 42.
    EXPECT_EQ(bound, 5 + static_cast<int64_t>(std::ceil(1.25f * std::sqrt(3600.0f - 324.0f) / 4.0f / 0.5f)) + 1);
    EXPECT_EQ(engine::ObjectPool::Shared()->PoolCounters(*templ).created, bound);
    // Two more seconds bring about four more spawns on top of the seven. The created count must
    // not move meanwhile, or the pool would be making copies during play.
    Step(120);
    EXPECT_EQ(engine::ObjectPool::Shared()->PoolCounters(*templ).created, bound);
    EXPECT_GE(engine::ObjectPool::Shared()->PoolCounters(*templ).spawned, 10);

    // Decorations that never drift away have no bound: nothing is made in advance.
    spawner->poolObjects[0].speed = {0.0f, 1.0f};
    // A slowest speed of 0 would put a zero under the division in the formula above, so this case
    // has to give 0 by itself.
    EXPECT_EQ(spawner->PoolBound(), 0);
}

// The objects come straight from the shared pool and get their component by hand, so no spawner
// component takes part. They have no rotation of their own, so a drift along x can only come from
// the transform in orient.
TEST_F(DecorTest, PooledDecorationDriftsAndReturnsAtSixtyUnitsOrWithoutItsSpawner) {
    engine::GameObject* spawnerObject = world.CreateGameObject("Spawner");
    spawnerObject->transform()->SetEulerAngles({0, 90, 0});  // forward is +x
    engine::GameObject* templ = world.CreateTemplateObject("Leaf");
    engine::ObjectPool* pool = engine::ObjectPool::Shared();
    auto spawn = [&](const engine::Vector3& at) {
        engine::GameObject* go = pool->Spawn(*templ, at, engine::Quaternion::Identity());
        auto* p = go->AddComponent<PsychoPooledObject>();
        p->orient = spawnerObject->transform();
        p->moveSpeed = 6.0f;
        return go;
    };
    engine::GameObject* near = spawn({0, 0, 0});
    engine::GameObject* atLimit = spawn({0, 0, 60});
    // Ten frames at 6 units per second are 6 × 10 / 60 = 1 unit along +x. The second object begins
    // exactly 60 units out, so it must be back in the pool by the end of these frames.
    Step(10);
    EXPECT_TRUE(near->ActiveSelf());
    EXPECT_NEAR(near->transform()->Position().x, 1.0f, 1e-3f);
    EXPECT_FALSE(atLimit->ActiveSelf());
    EXPECT_TRUE(pool->IsPooled(atLimit));
    EXPECT_FALSE(pool->IsSpawned(atLimit));

    // After this, orient refers to a destroyed object. The decoration has to notice that in its
    // next update and return itself, otherwise it would stay out with nothing left to steer it.
    world.DestroyImmediate(spawnerObject);
    Step();
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_EQ(pool->Totals().live, 0);
}

// The material is chosen during activation, so the renderer can be read right after make returns,
// without a Step.
TEST_F(DecorTest, RandomColourNeverTakesTheLastOfSeveralMaterials) {
    TopOfRangeSource top;
    ScopedRandomSource scoped(&top);
    std::vector<std::shared_ptr<engine::Material>> mats;
    for (const char* name : {"A", "B", "C"}) mats.push_back(std::make_shared<engine::Material>(name));
    // The MeshRenderer is added in both cases so that there is one to return; withRenderer only
    // decides whether meshes holds a handle to it or an empty one.
    auto make = [&](size_t materialCount, bool withRenderer) {
        engine::GameObject* go = world.CreateGameObject("Crystal");
        go->SetActive(false);
        auto* renderer = go->AddComponent<engine::MeshRenderer>();
        auto* rc = go->AddComponent<Random_Color>();
        rc->meshes.push_back(withRenderer ? engine::Handle<engine::MeshRenderer>(renderer)
                                          : engine::Handle<engine::MeshRenderer>());
        for (size_t i = 0; i < materialCount; ++i) rc->materials.emplace_back(mats[i]);
        go->SetActive(true);
        return renderer;
    };
    EXPECT_EQ(make(3, true)->SharedMaterial(), mats[1]);  // the top of [0, 2) is 1
    EXPECT_EQ(make(1, true)->SharedMaterial(), mats[0]);  // a single one is always taken
    EXPECT_FALSE(log.Contains("Hiányzó material"));
    // An empty material list and an empty mesh handle log one error each, which gives the count of
    // two below. The renderer without a choice of materials stays without one.
    EXPECT_EQ(make(0, true)->SharedMaterial(), nullptr);
    make(2, false);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 2u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Hiányzó material: Crystal"));
}

// With the draw at the top of its range, three rocks give index 1, so Rock B is expected and Rock
// C never appears. The child is placed during activation, so no Step is needed.
TEST_F(DecorTest, RockInitializerPicksBelowTheLastTurnsAboutYAndScalesItsHeight) {
    TopOfRangeSource top;
    ScopedRandomSource scoped(&top);
    auto make = [&](std::vector<engine::TemplateRef> rocks, engine::Vector2 scaleY) {
        engine::GameObject* go = world.CreateGameObject("Rock Spot");
        go->SetActive(false);
        auto* init = go->AddComponent<RockInitaliazer>();
        init->rocks = std::move(rocks);
        init->minMaxScaleY = scaleY;
        go->SetActive(true);
        return go->transform();
    };
    const engine::TemplateRef a = Template("Rock A", 2.0f), b = Template("Rock B", 2.0f), c = Template("Rock C");
    engine::Transform* spot = make({a, b, c}, {1.0f, 2.5f});
    ASSERT_EQ(spot->ChildCount(), 1u);
    engine::Transform* rock = spot->GetChild(0);
    EXPECT_EQ(rock->gameObject()->Name(), "Rock B(Clone)");
    EXPECT_EQ(rock->LocalPosition(), engine::Vector3::Zero());
    // The drawn height replaces the template's y scale: 2 becomes 2.5, where multiplying would
    // give 5. The x and z scales keep the template's 2.
    EXPECT_EQ(rock->LocalScale(), (engine::Vector3{2.0f, 2.5f, 2.0f}));
    const engine::Vector3 e = rock->EulerAngles();
    // The turn must leave x and z at zero, or the rock would lean. The fmod makes a reported 360
    // degrees count as 0; the angle about y is left open.
    EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0.0f, 1e-3f);

    // A height range of 0 to 0 means that the template's scale stays, rather than a rock flattened
    // to nothing. The list of one also shows that a single rock is taken although the last of
    // several is not.
    EXPECT_EQ(make({c}, {0.0f, 0.0f})->GetChild(0)->LocalScale(), engine::Vector3::One());  // kept
    EXPECT_EQ(make({}, {1.0f, 2.0f})->ChildCount(), 0u);
}

// The manager is created before the spots, so they find it when they start up. The effect appears
// in the first Step after a spot is made, which is why make can set the fields on an active
// object.
TEST_F(DecorTest, RandomEffectFollowsTheParticleSettingAndItsRarity) {
    auto* quality = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
    const engine::TemplateRef effect = Template("Fireflies");
    auto make = [&](int32_t rarety, std::vector<engine::TemplateRef> effects) {
        auto* init = world.CreateGameObject("Spot")->AddComponent<RandomEnvEffectInit>();
        init->rarety = rarety;
        init->effects = std::move(effects);
        return init;
    };
    std::vector<RandomEnvEffectInit*> on;
    // No random source is set here, so five spots that all get their effect show that a rarety of
    // 1 leaves nothing to chance.
    for (int i = 0; i < 5; ++i) on.push_back(make(1, {effect}));
    RandomEnvEffectInit* none = make(1, {});
    Step();
    for (RandomEnvEffectInit* init : on) {
        ASSERT_NE(init->Effect(), nullptr);
        EXPECT_EQ(init->Effect()->transform()->Parent(), init->transform());
        EXPECT_EQ(init->Effect()->transform()->LocalPosition(), engine::Vector3::Zero());
    }
    EXPECT_EQ(none->Effect(), nullptr);

    // A later change only updates the flag.
    for (QualitySettingsData* preset : {&quality->lowPreset, &quality->mediumPreset, &quality->highPreset})
        preset->showEnvironmentParticles = false;
    quality->SetQuality(quality->highPreset);
    EXPECT_FALSE(on[0]->quality);
    EXPECT_NE(on[0]->Effect(), nullptr);
    // A spot reads the setting when it starts up: this one begins with particles off and gets no
    // effect, while the earlier ones keep theirs.
    RandomEnvEffectInit* later = make(1, {effect});
    Step();
    EXPECT_EQ(later->Effect(), nullptr);
}

// Without a manager there is no setting to copy, so the component's own default decides. The
// effect must still appear, which makes the missing manager a warning and not a stop.
TEST_F(DecorTest, RandomEffectWithoutAQualityManagerWarnsAndKeepsItsOwnFlag) {
    auto* init = world.CreateGameObject("Spot")->AddComponent<RandomEnvEffectInit>();
    init->rarety = 1;
    init->effects = {Template("Fireflies")};
    Step();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "QualityManager is null!"));
    EXPECT_NE(init->Effect(), nullptr);
}

// The holder stands away from the origin so that a local position can be told from a world one:
// (10, 0, 0) plus (1, 2, 3) is (11, 2, 3). The layer is set before activation because the child
// takes it over when it is made.
TEST_F(DecorTest, ObjectSpawnerPlacesItsChildOnItsLayer) {
    engine::GameObject* go = world.CreateGameObject("Holder");
    go->transform()->SetPosition({10, 0, 0});
    go->SetLayer(5);
    go->SetActive(false);
    auto* spawner = go->AddComponent<ObjectSpawner>();
    spawner->prefabToInstantiate = Template("Lamp");
    spawner->localPosition = {1, 2, 3};
    spawner->localScale = {2, 2, 2};
    go->SetActive(true);
    ASSERT_EQ(go->transform()->ChildCount(), 1u);
    engine::Transform* child = go->transform()->GetChild(0);
    EXPECT_EQ(child->Position(), (engine::Vector3{11, 2, 3}));
    EXPECT_EQ(child->LocalScale(), (engine::Vector3{2, 2, 2}));
    EXPECT_EQ(child->gameObject()->Layer(), 5);
}

// The sign starts with a roll of 30 degrees, which must survive the turn toward the camera. The
// yaw is 90 degrees to the camera plus the offset of 10, so 100.
TEST_F(DecorTest, LookAtTurnsOnlyTheChosenAxesTowardTheMainCamera) {
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->SetPosition({10, 0, 0});  // looking at it: yaw 90
    engine::GameObject* go = world.CreateGameObject("Sign");
    go->transform()->SetEulerAngles({0, 0, 30});
    go->SetActive(false);
    auto* look = go->AddComponent<LookAt>();
    look->y = true;
    look->rotationOffSet = {0, 10, 0};
    go->SetActive(true);
    // The starting angles are stored during activation, before the first frame can change them.
    EXPECT_NEAR(look->origEu.z, 30.0f, 1e-3f);
    Step();
    const engine::Vector3 e = go->transform()->EulerAngles();
    EXPECT_NEAR(e.y, 100.0f, 1e-3f);
    EXPECT_NEAR(e.z, 30.0f, 1e-3f);
    EXPECT_NEAR(e.x, 0.0f, 1e-3f);
    // From the new camera position the yaw would be 180 plus 10. It stays at 100 because the
    // component no longer follows the camera.
    look->rotateOnUpdate = false;
    cam->transform()->SetPosition({0, 0, -10});
    Step();
    EXPECT_NEAR(go->transform()->EulerAngles().y, 100.0f, 1e-3f);
}

// The ball is moved by hand and each Step lets the physics notice the overlap. The first Step,
// with the ball 5 units away, shows that nothing fires without contact.
TEST_F(DecorTest, TriggerAnimLandsWithABurstAndJumpsOnLeaving) {
    engine::GameObject* pad = world.CreateGameObject("Pad");
    pad->AddComponent<engine::SphereCollider>()->isTrigger = true;
    auto* animator = pad->AddComponent<engine::Animator>();
    auto* particles = pad->AddComponent<engine::ParticleSystem>();
    auto* anim = pad->AddComponent<OnTriggerAnim>();
    anim->animator = animator;
    anim->particle = particles;
    engine::GameObject* ball = world.CreateGameObject("Ball");
    ball->transform()->SetPosition({5, 0, 0});
    ball->AddComponent<engine::SphereCollider>();
    Step();
    EXPECT_TRUE(animator->TriggerLog().empty());
    ball->transform()->SetPosition({0.5f, 0, 0});
    // Three frames inside the trigger must still count as one landing, so the burst may not repeat
    // while the ball stays. Its size is random and is checked as 15 to 29.
    Step(3);
    EXPECT_EQ(particles->EmitCalls(), 1);
    EXPECT_GE(particles->EmitTotal(), 15);
    EXPECT_LE(particles->EmitTotal(), 29);
    ball->transform()->SetPosition({5, 0, 0});
    Step();
    std::vector<std::string> triggers;
    // The animator records other calls as well; rfind with position 0 keeps just those that begin
    // with the prefix.
    for (const std::string& call : animator->Calls())
        if (call.rfind("SetTrigger:", 0) == 0) triggers.push_back(call);
    EXPECT_EQ(triggers, (std::vector<std::string>{"SetTrigger:Land", "SetTrigger:Jump"}));

    // Neither part set: nothing happens, nothing breaks.
    anim->animator = engine::Handle<engine::Animator>();
    // With both handles empty the ball enters again. The emit count from before must stay at 1.
    anim->particle = engine::Handle<engine::ParticleSystem>();
    ball->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(particles->EmitCalls(), 1);
}

// Holds the set-up shared by the block tests and a way to read a renderer's colour back from its
// material.
class BuildingBlockTest : public DecorTest {
  protected:
    // Builds a complete block while it is inactive and colours it through the final SetActive. The
    // material mat has no _Color of its own, so a colour found on a renderer was put there by the
    // block.
    BuildingBlock* Make(std::vector<engine::Color> colors, int renderers) {
        engine::GameObject* go = world.CreateGameObject("Block");
        go->SetActive(false);
        auto* block = go->AddComponent<BuildingBlock>();
        block->colors = std::move(colors);
        block->mat = std::make_shared<engine::Material>("Lit");
        for (int i = 0; i < renderers; ++i) {
            engine::GameObject* part = world.CreateGameObject("Part");
            part->transform()->SetParent(go->transform());
            block->randomColor.emplace_back(part->AddComponent<engine::MeshRenderer>());
        }
        block->edge = world.CreateGameObject("Edge")->AddComponent<engine::MeshRenderer>();
        block->edgeColor = {0.1f, 0.1f, 0.1f, 1.0f};
        block->inner = world.CreateGameObject("Inner")->AddComponent<engine::MeshRenderer>();
        block->innerColor = {0.9f, 0.9f, 0.9f, 1.0f};
        block->text = world.CreateGameObject("Label")->AddComponent<engine::TextMesh>();
        go->SetActive(true);
        return block;
    }
    // Needs a renderer that already has a material; one left uncoloured has none, so its
    // SharedMaterial is compared with null instead.
    static engine::Color ColourOf(const engine::Handle<engine::MeshRenderer>& r) {
        return r->SharedMaterial()->GetColor("_Color");
    }
};

// The colours come in with alpha 0.2 and must end at 1. Since the order is shuffled, the test
// reads the first colour back from renderer 0 and does not assume it is colors[0].
TEST_F(BuildingBlockTest, EachRendererTakesAShuffledColourAndTheTextABrighterFirst) {
    const std::vector<engine::Color> colors{{0.5f, 0, 0, 0.2f}, {0, 0.5f, 0, 0.2f}, {0, 0, 0.5f, 0.2f}};
    BuildingBlock* block = Make(colors, 3);
    std::set<float> seen;
    for (const auto& r : block->randomColor) {
        const engine::Color c = ColourOf(r);
        EXPECT_FLOAT_EQ(c.a, 1.0f);
        // Weights the channels so that each colour gives its own sum: 0.5, 1 and 2. Three
        // different sums therefore mean that no colour was used twice.
        seen.insert(c.r * 1 + c.g * 2 + c.b * 4);
    }
    EXPECT_EQ(seen.size(), 3u);  // a permutation: every colour once
    const engine::Color first = ColourOf(block->randomColor[0]);
    // The text takes 1.4 times each channel, so 0.5 becomes 0.7, with alpha kept at 1.
    EXPECT_EQ(block->text->color, (engine::Color{first.r * 1.4f, first.g * 1.4f, first.b * 1.4f, 1.0f}));
    EXPECT_EQ(ColourOf(block->edge), block->edgeColor);
    EXPECT_EQ(ColourOf(block->inner), block->innerColor);
    EXPECT_NE(block->randomColor[0]->SharedMaterial(), block->randomColor[1]->SharedMaterial());  // own copies
    // Colouring the shared material would recolour everything that uses it, so it must still lack
    // the property afterwards.
    EXPECT_FALSE(block->mat->HasProperty("_Color"));
}

// One colour for three renderers is used again for each of them. With no colours at all there is
// nothing to wrap around, so the renderers stay without a material, yet the edge is still
// coloured.
TEST_F(BuildingBlockTest, FewerColoursThanRenderersWrapWithAWarningAndNoneLogs) {
    BuildingBlock* block = Make({{0.3f, 0.3f, 0.3f, 1.0f}}, 3);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "1 colours for 3 renderers"));
    for (const auto& r : block->randomColor) EXPECT_EQ(ColourOf(r), (engine::Color{0.3f, 0.3f, 0.3f, 1.0f}));

    log.Clear();
    BuildingBlock* empty = Make({}, 2);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no colours"));
    EXPECT_EQ(empty->randomColor[0]->SharedMaterial(), nullptr);
    EXPECT_EQ(ColourOf(empty->edge), empty->edgeColor);
}

// The ids rise by one per object in order of activation. Only their differences are checked, so
// the test does not depend on the number the first one gets.
TEST_F(DecorTest, MaterialChangeTestsSwapOneAfterAnotherEveryFifthOfASecond) {
    const auto other = std::make_shared<engine::Material>("Other");
    std::vector<engine::MeshRenderer*> renderers;
    std::vector<int32_t> ids;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* go = world.CreateGameObject("Tile");
        go->SetActive(false);
        renderers.push_back(go->AddComponent<engine::MeshRenderer>());
        auto* t = go->AddComponent<MaterialChangeTest>();
        t->otherMat = other;
        go->SetActive(true);
        ids.push_back(t->id);
    }
    EXPECT_EQ(ids[1], ids[0] + 1);
    EXPECT_EQ(ids[2], ids[0] + 2);
    // Wait until the first has swapped, then the next two follow 0.2 s apart.
    int frames = 0;
    // The time of the first swap is not assumed, only awaited; the limit of 6000 frames, or 100 s,
    // keeps a swap that never comes from hanging the test.
    while (renderers[0]->SharedMaterial() != other && frames < 60 * 100) {
        Step();
        ++frames;
    }
    ASSERT_EQ(renderers[0]->SharedMaterial(), other);
    // 0.2 s is 12 frames, give or take the frame the wait ends in.
    for (size_t next : {1u, 2u}) {
        // Counted from the first swap, the second is checked at frames 10 and 13 around its due
        // frame 12. Nine more frames lead to 22 and three more to 25, around frame 24 for the
        // third.
        Step(next == 1 ? 10 : 9);
        EXPECT_NE(renderers[next]->SharedMaterial(), other) << next;
        Step(3);
        EXPECT_EQ(renderers[next]->SharedMaterial(), other) << next;
    }
}

}  // namespace

}  // namespace tilehop
