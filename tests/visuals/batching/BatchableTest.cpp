/*
 * Checks what a Batchable does on its own and which objects may be merged. Before it is batched, a
 * visibility change acts on its own renderer. Combine goes through the objects below a root and
 * registers those that pass the checks, while a rejected object is named in the log and left as it
 * was.
 */
#include "visuals/batching/Batchable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../VisualsTestFixture.h"
#include "engine/render/Material.h"
#include "engine/render/PrimitiveMeshes.h"
#include "visuals/batching/BatchingUtility.h"

namespace tilehop {

namespace {

class BatchableTest : public VisualsTest {
  protected:
    // A mesh object under parent; slots materials, the last `emptySlots` of them empty.
    Batchable* MakeMesh(const std::string& name, engine::Transform* parent, int slots = 1, int emptySlots = 0) {
        engine::GameObject* go = world.CreateGameObject(name);
        if (parent) go->transform()->SetParent(parent);
        go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::PrimitiveMeshes::Cube());
        auto* r = go->AddComponent<engine::MeshRenderer>();
        std::vector<std::shared_ptr<engine::Material>> materials;
        // The empty slots come last: with 2 slots and 1 empty, the list is the material and then
        // null. With 0 slots the list itself is empty, which is a separate case for the checks.
        for (int i = 0; i < slots; ++i) materials.push_back(i < slots - emptySlots ? material : nullptr);
        r->SetSharedMaterials(materials);
        return go->AddComponent<Batchable>();
    }

    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Lit");
};

TEST_F(BatchableTest, VisibilityBeforeBatchingSwitchesTheOwnRenderer) {
    Batchable* b = MakeMesh("Glow", nullptr);
    // With no chunk to hide a part in, the renderer is the one thing that can be switched.
    b->SetVisible(false);
    EXPECT_FALSE(b->Renderer()->Enabled());
    EXPECT_FALSE(b->Visible());
    EXPECT_FALSE(b->IsBatched());
    b->SetVisible(true);
    EXPECT_TRUE(b->Renderer()->Enabled());
    EXPECT_TRUE(b->Visible());
}

TEST_F(BatchableTest, CombineRegistersActiveMeshesBelowTheRootThatPassTheChecks) {
    engine::Transform* root = world.CreateGameObject("Static")->transform();
    Batchable* good = MakeMesh("Good", root);
    // Sits one level deeper, to show that the search goes below the root's direct children.
    Batchable* nested = MakeMesh("Nested", good->transform());
    Batchable* inactive = MakeMesh("Inactive", root);
    inactive->gameObject()->SetActive(false);
    Batchable* emptySlot = MakeMesh("Holey", root, 2, 1);
    // Would pass the checks but is not under the root, so Combine must leave it alone.
    Batchable* outside = MakeMesh("Outside", nullptr);

    BatchingUtility::Combine(root->gameObject(), true);
    EXPECT_TRUE(good->IsBatched());
    EXPECT_TRUE(nested->IsBatched());
    EXPECT_FALSE(inactive->IsBatched());
    EXPECT_FALSE(emptySlot->IsBatched());
    EXPECT_FALSE(outside->IsBatched());
    EXPECT_TRUE(log.Contains("There is an empty material slot on [Holey]"));
    EXPECT_TRUE(emptySlot->Renderer()->Enabled());  // left as it was

    BatchingUtility::Combine(nullptr, true);  // nothing to do
}

TEST_F(BatchableTest, ObjectsThatCannotBeMergedAreNamedInTheLog) {
    engine::GameObject* noFilter = world.CreateGameObject("NoFilter");
    noFilter->AddComponent<engine::MeshRenderer>();
    noFilter->AddComponent<Batchable>()->StartBatching(false);

    engine::GameObject* noMesh = world.CreateGameObject("NoMesh");
    noMesh->AddComponent<engine::MeshFilter>();
    // This object has no renderer either, yet the log names the missing mesh.
    noMesh->AddComponent<Batchable>()->StartBatching(false);

    Batchable* noSlots = MakeMesh("NoSlots", nullptr, 0);
    noSlots->StartBatching(false);

    EXPECT_TRUE(log.Contains("MeshFilter is null on NoFilter"));
    EXPECT_TRUE(log.Contains("Mesh is null on NoMesh"));
    EXPECT_TRUE(log.Contains("SharedMaterials.Length is 0 on NoSlots"));
    EXPECT_FALSE(noSlots->IsBatched());
}

}  // namespace

}  // namespace tilehop
