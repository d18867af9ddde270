// The menu's display pool and the body shader values: offered characters only, hats without a
// template skipped, hands with empty copies, the kind on each transformer, and the shader's
// inputs (or the log line when the body has no material of that shader).
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "characters/model/BlobMatrialController.h"
#include "characters/model/BlobToMenu.h"
#include "characters/model/BoundingCalculator.h"
#include "characters/model/Preloader.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "engine/template/Templates.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/RunComponents.h"

namespace tilehop::charactertest {

namespace {

// Adds the run component types to the character fixture and keeps pointers to the two container
// templates, which MakePreloader fills and the pool test later puts into the world's template
// cache.
class DisplayModelsTest : public CharacterFixture {
  protected:
    void SetUp() override {
        CharacterFixture::SetUp();
        RegisterRunComponents();
    }
    // Returns the pool with both templates built but not yet connected to it: the caller still has
    // to set the two prefab paths and the matching cache entries before calling any of the Load
    // methods.
    Preloader* MakePreloader() {
        nlohmann::ordered_json container = {{"name", "Character Container"}};
        // The accessory container needs a child carrying a BoundingCalculator. That child is what
        // GetHat and GetHand hand back as the transformer, and its accType is how the test tells a
        // hat container from a hand container.
        nlohmann::ordered_json accessory = {
            {"name", "Accessory Container"},
            {"children", {{{"name", "Transformer"}, {"components", {{{"type", "BoundingCalculator"}}}}}}}};
        auto* p = world.CreateGameObject("Preloader")->AddComponent<Preloader>();
        containerTemplate = engine::Templates::BuildFromJson(container, "test/Character Container");
        accessoryTemplate = engine::Templates::BuildFromJson(accessory, "test/Accessory Container");
        return p;
    }
    engine::GameObject* containerTemplate = nullptr;
    engine::GameObject* accessoryTemplate = nullptr;
};

TEST_F(DisplayModelsTest, ThePoolHoldsOfferedCharactersHatsWithTemplatesAndEveryHand) {
    auto* registry = world.CreateGameObject("Registry")->AddComponent<PrefabDatabase>();
    // Panda is the one entry with ifUsing false, so three registered characters must give a pool
    // of two.
    for (auto [id, offered] : {std::pair{CharacterId::Blob, true}, std::pair{CharacterId::Panda, false},
                               std::pair{CharacterId::Cat, true}}) {
        BallPrefabEntry e;
        e.id = id;
        e.prefab.SetPath(std::string("Prefabs/Balls/") + std::string(ToName(id)));
        e.ifUsing = offered;
        registry->ballPrefabEntries.push_back(e);
    }
    registry->PopulateDictionaries();

    auto* db = world.CreateGameObject("Accessories")->AddComponent<AccesoriesDatabase>();
    HatAccesoryPrefabEntry crown;
    crown.id = HatId::Crown;
    crown.pref = "Crown";
    HatAccesoryPrefabEntry bare;  // no template: skipped
    bare.id = HatId::Chef;
    db->hatAccesoryEntries = {crown, bare};
    // The two hands cover both degrees of absence: Laser has a left template but no right one, and
    // Glove has neither. A hat without a template is dropped, but a hand without any still gets
    // its container.
    HandAccesoryPrefabEntry leftOnly;
    leftOnly.id = HandId::Laser;
    leftOnly.prefLeftHand = "LaserLeft";
    HandAccesoryPrefabEntry none;
    none.id = HandId::Glove;
    db->handAccesoryEntries = {leftOnly, none};
    db->PopulateDictionaries();

    Preloader* pool = MakePreloader();
    // Templates are built into the pool through their resource paths in content; here by
    // building them directly and pointing the fields at them.
    pool->characterContainerPrefab.SetPath("test/Character Container");
    pool->accessoryContainerPrefab.SetPath("test/Accessory Container");
    // The cache keys must be the same strings as the paths set on the pool's fields, because no
    // content stands behind these test paths.
    world.TemplateCache()["test/Character Container"] = containerTemplate;
    world.TemplateCache()["test/Accessory Container"] = accessoryTemplate;

    pool->LoadCharacters(registry->GetAllBallPrefab());
    pool->LoadHats();
    pool->LoadHands();
    EXPECT_EQ(Preloader::Instance(), pool);

    engine::GameObject* container = nullptr;
    engine::GameObject* blob = nullptr;
    pool->GetCharacter(CharacterId::Cat, container, blob);
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->transform()->Parent(), container->transform());
    EXPECT_EQ(container->transform()->Parent(), pool->transform());
    // The variables still hold the Cat results here, so a null blob shows that a failed lookup
    // overwrites the old pointer instead of leaving it.
    pool->GetCharacter(CharacterId::Panda, container, blob);
    EXPECT_EQ(blob, nullptr) << "not offered";
    EXPECT_EQ(pool->characters.size(), 2u);

    engine::GameObject* hat = nullptr;
    engine::GameObject* transformer = nullptr;
    pool->GetHat(HatId::Crown, container, hat, transformer);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(hat->transform()->Parent(), transformer->transform());
    EXPECT_EQ(transformer->GetComponent<BoundingCalculator>()->accType, AccesoryType::Hat);
    EXPECT_EQ(pool->hatContainers.count(HatId::Chef), 0u) << "a hat without a template gets no container";

    engine::GameObject* left = nullptr;
    engine::GameObject* right = nullptr;
    pool->GetHand(HandId::Laser, container, transformer, left, right);
    EXPECT_NE(left, nullptr);
    EXPECT_EQ(right, nullptr) << "only a left template";
    EXPECT_EQ(transformer->GetComponent<BoundingCalculator>()->accType, AccesoryType::Hand);
    // left was set by the Laser lookup just before, so null here means that GetHand clears it for
    // a hand without copies.
    pool->GetHand(HandId::Glove, container, transformer, left, right);
    EXPECT_NE(container, nullptr) << "a hand without templates still gets a container";
    EXPECT_EQ(left, nullptr);
}

TEST_F(DisplayModelsTest, TheBodyShaderGetsItsBottomOnceAndItsMatrixEveryFrame) {
    const engine::Shader* blobShader = engine::Shader::Find(BlobMatrialController::kShader);
    // Both passes share one world and one log. The log is cleared at the start of each pass so
    // that a message from one cannot decide the other's check.
    for (bool withShader : {true, false}) {
        SCOPED_TRACE(withShader);
        log.Clear();
        engine::GameObject* model = world.CreateGameObject("Model");
        // The object stays inactive while its components get their fields, and switching it on
        // afterwards lets the controller start with mesh, renderer and values in place.
        model->SetActive(false);
        auto* filter = model->AddComponent<engine::MeshFilter>();
        filter->SetSharedMesh(engine::PrimitiveMeshes::Cube());
        auto* renderer = model->AddComponent<engine::MeshRenderer>();
        // The shader under test sits in slot 1 behind an ordinary material, so the controller has
        // to search the slots by shader. In the second pass slot 1 has no shader, and no slot
        // matches.
        renderer->SetSharedMaterials({std::make_shared<engine::Material>("Lit"),
                                      std::make_shared<engine::Material>(withShader ? blobShader : nullptr)});
        auto* c = model->AddComponent<BlobMatrialController>();
        c->mesh = filter;
        c->blobRender = renderer;
        c->translate = {1, 2, 3};
        c->scale = {2, 2, 2};
        c->disort = 0.25f;
        model->SetActive(true);
        run.Step();
        if (!withShader) {
            EXPECT_TRUE(log.Contains(BlobMatrialController::kNoMaterial));
            EXPECT_TRUE(c->BlobMaterials().empty());
            // Slot 1 must still hold the shared material: a controller that found nothing to drive
            // must not make the renderer create its own instance.
            EXPECT_FALSE(renderer->IsInstance(1)) << "nothing set per frame";
            continue;
        }
        EXPECT_FALSE(log.Contains(BlobMatrialController::kNoMaterial));
        ASSERT_EQ(c->BlobMaterials().size(), 1u);
        // The pointer is kept across the second step below, so the new _disort value must arrive
        // in this same instance and not in a fresh copy.
        engine::Material* m = c->BlobMaterials()[0];
        const engine::Vector4 bottom = m->GetVector("_Bottom");
        EXPECT_FLOAT_EQ(bottom.x, -0.5f);
        EXPECT_FLOAT_EQ(bottom.y, 1.0f);
        // The matrix is passed as column vectors: translate {1, 2, 3} appears in _trs_c3 and the x
        // scale of 2 in _trs_c0.x.
        EXPECT_FLOAT_EQ(m->GetVector("_trs_c3").x, 1.0f) << "translation in the last column";
        EXPECT_FLOAT_EQ(m->GetVector("_trs_c3").z, 3.0f);
        EXPECT_FLOAT_EQ(m->GetVector("_trs_c0").x, 2.0f) << "scale on the diagonal";
        EXPECT_FLOAT_EQ(m->GetFloat("_disort"), 0.25f);
        // Changed with no call to the controller, so only its per-frame update can carry 0.5 to
        // the material.
        c->disort = 0.5f;
        run.Step();
        EXPECT_FLOAT_EQ(m->GetFloat("_disort"), 0.5f);
    }
}

TEST_F(DisplayModelsTest, MenuCopiesStandAtTheOriginWithoutPlaying) {
    engine::GameObject* holder = world.CreateGameObject("Holder");
    holder->SetActive(false);
    // The holder stands away from the world origin, so a zero local position proves that the copy
    // is placed relative to its holder, at x = 4 in the world.
    holder->transform()->SetPosition({4, 0, 0});
    auto* toMenu = holder->AddComponent<BlobToMenu>();
    toMenu->blob.SetPath("Prefabs/Balls/Panda");
    holder->SetActive(true);
    // Read without stepping the world: the copy must already exist when SetActive returns.
    engine::GameObject* copy = toMenu->blobCopy.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform()->Parent(), holder->transform());
    EXPECT_EQ(copy->transform()->LocalPosition(), engine::Vector3::Zero());
    ASSERT_NE(copy->GetComponent<Ball>(), nullptr);
    // The ball component has to stay on the copy but be switched off, so the test first makes sure
    // it is there.
    EXPECT_FALSE(copy->GetComponent<Ball>()->Enabled());
}

}  // namespace

}  // namespace tilehop::charactertest
