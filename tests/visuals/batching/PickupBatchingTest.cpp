#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/run/RunComponents.h"
#include "visuals/VisualsComponents.h"
#include "visuals/batching/BatchFinal.h"
#include "visuals/batching/BatchPosition.h"
#include "visuals/batching/Batchable.h"
#include "visuals/batching/BatchingUtility.h"

namespace tilehop {

namespace {

// The chunk of a tag's tree in cell (0, 0) (one material, so one chunk).
BatchFinal* OnlyChunk(const std::string& tag) {
    BatchPosition* tree = BatchPosition::FindWithTag(tag);
    if (tree == nullptr || tree->AllLowerLevel().empty()) return nullptr;
    AbstractBatcher* cell = tree->AllLowerLevel()[0].Get();
    if (cell == nullptr || cell->AllLowerLevel().empty()) return nullptr;
    AbstractBatcher* limit = cell->AllLowerLevel()[0].Get();
    if (limit == nullptr || limit->AllLowerLevel().empty()) return nullptr;
    return dynamic_cast<BatchFinal*>(limit->AllLowerLevel()[0].Get());
}

// Triangles of the chunk's list that are not padding (one vertex three times).
size_t DrawnTriangles(const BatchFinal& chunk) {
    const auto& t = chunk.CombinedMesh()->GetTriangles(0);
    size_t n = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3) n += (t[i] == t[i + 1] && t[i + 1] == t[i + 2]) ? 0 : 1;
    return n;
}

// The shipped pickups share their material until taken, so the static tiles' batching merges
// the pickups of a kind into one chunk. A taken pickup leaves the merged mesh and fades through
// its own renderer and its own copy of the material, and is not drawn once faded out; the
// shared material and the other pickups keep their colour. Unmerged, the fade works the same
// way.
TEST(PickupBatchingTest, PickupsMergeByKindAndATakenOneFadesOnItsOwn) {
    struct Case {
        const char* templatePath;
        const char* tag;
        bool merge;
    };
    const Case cases[] = {
        {"Prefabs/Pickups/Coin", "Pickups/Coin", true},
        {"Prefabs/Pickups/Point", "Pickups/Point", true},
        {"Prefabs/Pickups/Coin", "Pickups/Coin", false},
    };
    engine::RegisterRenderComponents();
    RegisterRunComponents();
    RegisterVisualsComponents();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.templatePath) + (c.merge ? " merged" : " on its own"));
        engine::World world;
        engine::LogCapture log;
        engine::GameObject* templ = engine::Templates::Load(c.templatePath);
        ASSERT_NE(templ, nullptr);
        engine::GameObject* root = world.CreateGameObject("Static");
        auto* taken = world.Instantiate(*templ, root->transform())->GetComponent<Pickup>();
        auto* kept = world.Instantiate(*templ, root->transform())->GetComponent<Pickup>();
        kept->transform()->SetPosition({1.0f, 0.0f, 0.0f});
        ASSERT_NE(taken, nullptr);
        const auto shared = taken->meshRenderer->SharedMaterial();
        ASSERT_EQ(shared, kept->meshRenderer->SharedMaterial()) << "one material for every pickup of a kind";
        if (c.merge) BatchingUtility::Combine(root, true);
        for (int i = 0; i < 3; ++i) world.Step(1.0 / 60.0);

        BatchFinal* chunk = OnlyChunk(c.tag);
        size_t trianglesBoth = 0;
        if (c.merge) {
            ASSERT_NE(chunk, nullptr);
            EXPECT_EQ(chunk->MemberCount(), 2u);
            EXPECT_FALSE(taken->meshRenderer->Enabled());
            trianglesBoth = DrawnTriangles(*chunk);
            EXPECT_GT(trianglesBoth, 0u);
        } else {
            EXPECT_EQ(chunk, nullptr);
        }

        taken->DoPickup();
        EXPECT_TRUE(taken->meshRenderer->Enabled()) << "drawn by its own renderer while it fades";
        for (int i = 0; i < 30; ++i) world.Step(1.0 / 60.0);
        EXPECT_EQ(taken->FadeColor().a, 0.0f);
        EXPECT_FALSE(taken->meshRenderer->Enabled()) << "faded out, it is no longer drawn";
        EXPECT_NE(taken->meshRenderer->SharedMaterial(), shared) << "the fade works on the pickup's own copy";
        EXPECT_EQ(taken->meshRenderer->SharedMaterial()->GetColor("_Color").a, 0.0f);
        EXPECT_EQ(shared->GetColor("_Color").a, 1.0f);
        EXPECT_EQ(kept->meshRenderer->SharedMaterial(), shared);
        if (c.merge) {
            EXPECT_EQ(DrawnTriangles(*chunk), trianglesBoth / 2) << "the taken pickup's triangles left the chunk";
            EXPECT_FALSE(kept->meshRenderer->Enabled());
        }
    }
}

}  // namespace

}  // namespace tilehop
