/*
 * Checks that the switches for animators, particles, blur and world map scenery follow the preset
 * of the QualityManager. The tests share one path: switches are added beside the manager, a world
 * step starts them under the High preset, and SetQuality then reaches them through the manager's
 * event. The scenery tests also write small templates and read the result from clone names, child
 * order and batching state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../VisualsTestFixture.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "visuals/VisualsComponents.h"
#include "visuals/batching/Batchable.h"
#include "visuals/quality/IQualityBlur.h"
#include "visuals/quality/QualityCheckAnimator.h"
#include "visuals/quality/QualityCheckBlur.h"
#include "visuals/quality/QualityCheckEnvironmentLOD.h"
#include "visuals/quality/QualityCheckParticles.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

// Implements IQualityBlur, so the QualityCheckBlur added to the same object has an image to tell.
class ListImage : public IQualityBlur {
    ENGINE_COMPONENT(ListImage)
  public:
    bool needToBlur = true;
    int told = 0;
    void SetNeedToBlur(bool value) override {
        needToBlur = value;
        ++told;
    }
};

class QualitySwitchesTest : public VisualsTest {
  protected:
    void SetUp() override {
        VisualsTest::SetUp();
        // Runs before a template is loaded, since the scenery templates of EnvironmentLodTest
        // refer to Batchable by its type name.
        RegisterVisualsComponents();
        // The manager is made before any switch, because a switch that starts without one only
        // warns and does not follow later changes.
        quality = world.CreateGameObject("Quality")->AddComponent<QualityManager>();
        quality->lowPreset.preset = QualityPreset::Low;
        quality->mediumPreset.preset = QualityPreset::Medium;
        quality->highPreset.preset = QualityPreset::High;
    }
    // Low with every flag off; High keeps the defaults (on).
    void AllLowFlagsOff() {
        // Only the record is edited here. The scene changes when SetQuality next announces Low.
        QualitySettingsData& low = quality->lowPreset;
        low.showMenuAnimations = low.animatePickups = low.showEnvironmentAnimations = false;
        low.showMenuParticles = low.showBlobParticles = low.showBlobBirthDeathParticles = false;
        low.showEnvironmentParticles = low.platformParticles = low.coinParticle = low.cameraInGameParticle = false;
        low.showBlur = false;
    }

    QualityManager* quality = nullptr;
};

TEST_F(QualitySwitchesTest, AnimatorsAndParticlesFollowTheFlagOfTheirKind) {
    AllLowFlagsOff();
    std::vector<engine::Animator*> animators;
    for (AnimatorEnum kind :
         {AnimatorEnum::mainMenuAnimations, AnimatorEnum::coinAnimation, AnimatorEnum::environmentPrefabsAnimations}) {
        auto* go = world.CreateGameObject("Animated");
        // The animator sits on a child: the switch takes the first one below it.
        auto* child = world.CreateGameObject("Model");
        child->transform()->SetParent(go->transform());
        animators.push_back(child->AddComponent<engine::Animator>());
        // The kind has to be set before the world step below, in which the switch starts and
        // applies the record.
        go->AddComponent<QualityCheckAnimator>()->animatorType = kind;
    }
    std::vector<engine::ParticleSystem*> particles;
    // Kinds 0 to 6 match the seven particle flags that AllLowFlagsOff clears.
    for (int kind = 0; kind <= 6; ++kind) {
        auto* go = world.CreateGameObject("Particles " + std::to_string(kind));
        particles.push_back(go->AddComponent<engine::ParticleSystem>());
        go->AddComponent<QualityCheckParticles>()->particleType = static_cast<ParticleEnum>(kind);
    }
    world.Step(0.016);  // the switches start under High: everything on
    for (engine::Animator* a : animators) EXPECT_TRUE(a->Enabled());
    for (engine::ParticleSystem* p : particles) EXPECT_TRUE(p->gameObject()->ActiveSelf());

    quality->SetQuality(QualityPreset::Low);
    for (engine::Animator* a : animators) EXPECT_FALSE(a->Enabled());
    // The two switches act on different things: an animator is disabled as a component, while for
    // particles the whole game object is deactivated.
    for (engine::ParticleSystem* p : particles) EXPECT_FALSE(p->gameObject()->ActiveSelf()) << p->gameObject()->Name();

    // Each kind reads its own flag only.
    quality->lowPreset.animatePickups = true;
    quality->lowPreset.coinParticle = true;
    // Low is already the current preset, but setting it again still raises the event, and that is
    // how the edited record reaches the switches.
    quality->SetQuality(QualityPreset::Low);
    EXPECT_FALSE(animators[0]->Enabled());
    // animatePickups belongs to coinAnimation, the second kind in the list above, so only index 1
    // comes back.
    EXPECT_TRUE(animators[1]->Enabled());
    EXPECT_FALSE(animators[2]->Enabled());
    // Kind 5 reads coinParticle, the only particle flag set again, so the other six objects must
    // stay inactive.
    for (int kind = 0; kind <= 6; ++kind)
        EXPECT_EQ(particles[static_cast<size_t>(kind)]->gameObject()->ActiveSelf(), kind == 5) << kind;

    quality->SetQuality(QualityPreset::High);
    for (engine::ParticleSystem* p : particles) EXPECT_TRUE(p->gameObject()->ActiveSelf());
}

TEST_F(QualitySwitchesTest, SwitchesWithNothingToSwitchDoNothing) {
    AllLowFlagsOff();
    world.CreateGameObject("No animator")->AddComponent<QualityCheckAnimator>();
    world.CreateGameObject("No particles")->AddComponent<QualityCheckParticles>();
    world.CreateGameObject("No image")->AddComponent<QualityCheckBlur>();
    auto* unknown = world.CreateGameObject("Unknown kind");
    auto* ps = unknown->AddComponent<engine::ParticleSystem>();
    // The value 9 lies past the known kinds and has no flag, so the object stays active under Low
    // even though all flags are off.
    unknown->AddComponent<QualityCheckParticles>()->particleType = static_cast<ParticleEnum>(9);
    world.Step(0.016);
    quality->SetQuality(QualityPreset::Low);
    EXPECT_TRUE(ps->gameObject()->ActiveSelf());
    // Rules out that the switches were idle merely because they found no manager.
    EXPECT_FALSE(log.Contains("QualityManager is null!"));
}

TEST_F(QualitySwitchesTest, TheListImageBlursWithShowBlur) {
    AllLowFlagsOff();
    auto* go = world.CreateGameObject("List");
    ListImage* image = go->AddComponent<ListImage>();
    go->AddComponent<QualityCheckBlur>();
    world.Step(0.016);
    EXPECT_TRUE(image->needToBlur);
    // needToBlur is true from the beginning, so only the count shows that the switch told the
    // image when it started.
    EXPECT_EQ(image->told, 1);
    quality->SetQuality(QualityPreset::Low);
    EXPECT_FALSE(image->needToBlur);
}

class EnvironmentLodTest : public QualitySwitchesTest {
  protected:
    void SetUp() override {
        QualitySwitchesTest::SetUp();
        WriteResource("Mat.json", R"({"shader": "Lit"})");
        // Writes Env/Lod0 to Env/Lod2. In each, the same Rock mesh sits once under Static and once
        // under Loose, so a difference in batching can only come from the part it is under.
        for (int lod = 0; lod < 3; ++lod) {
            const nlohmann::ordered_json mesh = {
                {"name", "Rock"},
                {"components",
                 {{{"type", "MeshFilter"}, {"fields", {{"mesh", {{"asset", "Builtin/Cube"}}}}}},
                  {{"type", "MeshRenderer"}, {"fields", {{"materials", {{{"asset", "Mat"}}}}}}},
                  {{"type", "Batchable"}}}}};
            WriteTemplate("Env/Lod" + std::to_string(lod),
                          {{"name", "Env " + std::to_string(lod)},
                           {"children",
                            {{{"name", "Static"}, {"children", {mesh}}}, {{"name", "Loose"}, {"children", {mesh}}}}}});
        }
        auto* go = world.CreateGameObject("World map");
        // This child exists before the scenery, so finding the scenery at index 0 shows that it
        // was put in front and not appended.
        world.CreateGameObject("Other child")->transform()->SetParent(go->transform());
        env = go->AddComponent<QualityCheckEnvironmentLOD>();
        // The list must be filled before the first world step, in which the switch starts and
        // creates the scenery.
        for (int lod = 0; lod < 3; ++lod) env->worldmapEnvLODLevels.emplace_back("Env/Lod" + std::to_string(lod));
    }
    static bool Batched(engine::GameObject* instance, const char* part) {
        // Needs a live instance with a child of the given name that holds the rock as its first
        // child; neither lookup is checked for null, so callers assert the instance first.
        engine::Transform* rock = instance->transform()->Find(part)->GetChild(0);
        return rock->gameObject()->GetComponent<Batchable>()->IsBatched();
    }

    QualityCheckEnvironmentLOD* env = nullptr;
};

TEST_F(EnvironmentLodTest, TheFirstLevelBatchesItsStaticPartAndALaterOneIsReplacedAndBatchedWhole) {
    quality->mediumPreset.environmentLOD = 1;
    // With three templates, level 5 ends at index 2, which gives Env 2 at the end of this test.
    quality->lowPreset.environmentLOD = 5;  // past the end: the last template
    world.Step(0.016);
    engine::GameObject* first = env->worldMapEnvObject.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Name(), "Env 0(Clone)");
    EXPECT_EQ(env->transform()->GetChild(0), first->transform()) << "the scenery is the first child";
    EXPECT_TRUE(Batched(first, "Static"));
    // At the start only the rock under Static is batched. After a change of level, the rock under
    // Loose is batched as well.
    EXPECT_FALSE(Batched(first, "Loose"));

    quality->SetQuality(QualityPreset::Medium);
    engine::GameObject* second = env->worldMapEnvObject.Get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name(), "Env 1(Clone)");
    EXPECT_EQ(env->instancedWorldMapEnvObjectLODlevel, 1);
    EXPECT_EQ(env->transform()->GetChild(0), second->transform());
    EXPECT_TRUE(Batched(second, "Static"));
    EXPECT_TRUE(Batched(second, "Loose"));
    // The count is taken after a step, which gives the replaced scenery a frame to disappear. The
    // two children left are the new scenery and Other child.
    world.Step(0.016);
    EXPECT_EQ(env->worldMapEnvObject.Get(), second);
    EXPECT_EQ(env->transform()->ChildCount(), 2u) << "the old scenery is gone";

    quality->SetQuality(QualityPreset::Medium);
    // The pointer is compared, so building an equal copy of the same level would fail too.
    EXPECT_EQ(env->worldMapEnvObject.Get(), second) << "the same level changes nothing";
    quality->SetQuality(QualityPreset::Low);
    EXPECT_EQ(env->worldMapEnvObject.Get()->Name(), "Env 2(Clone)");
}

TEST_F(EnvironmentLodTest, AnEmptyListOrANegativeLevelIsSafe) {
    env->worldmapEnvLODLevels.clear();
    quality->highPreset.environmentLOD = -3;
    world.Step(0.016);
    // The start found no template to create and left the object empty, without a failure.
    EXPECT_EQ(env->worldMapEnvObject.Get(), nullptr);
    env->worldmapEnvLODLevels.emplace_back("Env/Lod0");
    // Now one template is listed, and level -3 is raised to 0. Setting High again is enough to
    // create the scenery that was not possible at the start.
    quality->SetQuality(QualityPreset::High);
    ASSERT_NE(env->worldMapEnvObject.Get(), nullptr);
    EXPECT_EQ(env->instancedWorldMapEnvObjectLODlevel, 0);
}

}  // namespace

}  // namespace tilehop
