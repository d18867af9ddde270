/*
 * Takes tiles through their life in a headless world: initialising by type, colouring, growing,
 * sliding, falling, giving up a pickup, reverting and being reused for another cell. A test sets
 * up the level, run or quality state first, because Initialize reads it when the tile is made. It
 * then calls the tile, lets simulated time pass, and compares transforms, materials and captured
 * log lines. Animations advance with the frames that are run, so a check halfway and one after the
 * end need waits of fitting length.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "TileTestFixture.h"
#include "core/model/PlayStats.h"
#include "core/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/io/Application.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/time/Time.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/Pickup.h"
#include "visuals/batching/Batchable.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using engine::Vector3;

// Compares each axis on its own with a tolerance of 0.0001, enough for rounding in summed
// animation steps. The label tells apart several calls in one test, and a mismatch does not stop
// the test.
void ExpectNear(const Vector3& a, const Vector3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Null counts as not shown, so a lookup that finds no component can be passed straight in.
bool Shown(Batchable* b) { return b != nullptr && b->Visible(); }

using TileTest = TileFixture;

// ---- initialisation by type

TEST_F(TileTest, EachTypeInitialisesWithItsParts) {
    // The template name is compared when a spike glow exists, so the types without one leave it
    // blank.
    struct Case {
        TileType type;
        bool spikeGlow;
        const char* glowTemplate;
        bool marker;
    } cases[] = {
        {TileType::Basic, false, "", false},
        {TileType::Start, false, "", false},
        {TileType::End, false, "", false},
        {TileType::Spike, true, "Spike Glow", false},
        {TileType::CeilingSpike, true, "Ceiling Spike Glow", false},
        {TileType::HorizontalMoving, false, "", false},
        {TileType::VerticalGrowing, false, "", false},
        {TileType::Checkpoint, false, "", true},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(TileTypeName(c.type)));
        // Each type gets its own index at height 2. The counter has already moved on when the
        // original position is checked below, hence i - 1 there: the Spike tile, fourth in the
        // table, stands at x = 3.
        Tile* tile = MakeTile(c.type, Position(i++, 2, 0));
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->beautifyColoumnHeight, 1);
        // Unlit: glow mesh hidden, plain cylinder shown, glowing copy hidden.
        Batchable* glow = tile->glowMeshRenderer->GetComponent<Batchable>();
        EXPECT_FALSE(Shown(glow));
        ASSERT_NE(tile->GlowCylinder(), nullptr);
        EXPECT_EQ(tile->GlowCylinder()->Name(), "Cylinder (glowing)");
        EXPECT_FALSE(Shown(tile->GlowCylinder()->GetComponentInChildren<Batchable>(true)));
        EXPECT_TRUE(Shown(tile->cylinderToGrow->GetComponentInChildren<Batchable>(true)));
        // Editor-only markers are off in the game.
        ASSERT_FALSE(tile->onlyInEditor.empty());
        for (const auto& m : tile->onlyInEditor) EXPECT_FALSE(m->ActiveSelf());

        ISpikeGlow* sg = tile->SpikeGlowObject();
        EXPECT_EQ(sg != nullptr, c.spikeGlow);
        if (sg != nullptr) {
            // The spike glow hangs under the dynamic root and not under the tile, so it does not
            // follow the tile's transform by itself. Its position has to be set by Initialize,
            // also on reuse.
            EXPECT_EQ(sg->transform()->Parent(), level->dynamicRoot);
            ExpectNear(sg->transform()->Position(), tile->transform()->Position(), "spike glow position");
            EXPECT_EQ(sg->gameObject()->Name(), std::string(c.glowTemplate) + "(Clone)");
        }
        Checkpoint* marker = tile->CheckpointMarker();
        EXPECT_EQ(marker != nullptr, c.marker);
        if (marker != nullptr) {
            engine::Transform* t = tile->transform();
            // The marker is the last child, so it comes after the parts that the template brings
            // along.
            EXPECT_EQ(t->GetChild(t->ChildCount() - 1), marker->transform());
            ExpectNear(marker->transform()->LocalPosition(), Vector3::Zero(), "marker position");
        }
        ExpectNear(tile->OriginalLocalPosition(), Vector3(static_cast<float>(i - 1), 2, 0), "original position");
    }
    // The log is not cleared between cases, so one warning or error from any of the types fails
    // here.
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0u);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);
}

// The editor flag turns both rules of the game around: the markers stay on, and a Spike tile gets
// no separate glow object.
TEST_F(TileTest, EditorShowsMarkersAndMakesNoSpikeGlow) {
    Tile* tile = MakeTile(TileType::Spike, Position(0, 0, 0), PickupType::Empty, true);
    EXPECT_TRUE(tile->IsInEditor());
    for (const auto& m : tile->onlyInEditor) EXPECT_TRUE(m->ActiveSelf());
    EXPECT_EQ(tile->SpikeGlowObject(), nullptr);
}

TEST_F(TileTest, ThemeMaterialsReachGlowsAndPooledSpikeGlowFollowsItsTile) {
    // The theme is set before the tile is made because Initialize picks the materials. The
    // fixture's prefab provider stays on the Laboratory theme, so finding Jungle materials shows
    // that they come from the level data and not from the template.
    level->levelData.themeId = ThemeId::Jungle;
    Tile* tile = MakeTile(TileType::Spike, Position(3, 1, 0));
    const ThemeData* jungle = registry->GetThemeForId(ThemeId::Jungle);
    EXPECT_EQ(tile->glowMeshRenderer->SharedMaterial(), jungle->glow.shared());
    EXPECT_EQ(tile->GlowCylinder()->GetComponentInChildren<engine::MeshRenderer>(true)->SharedMaterial(),
              jungle->platformGlow.shared());
    EXPECT_EQ(tile->belowPlatformGlow->GlowRenderer()->SharedMaterial(), jungle->belowPlatformMaterial.shared());

    // Reused for another cell: one glow, at the new cell.
    ISpikeGlow* glow = tile->SpikeGlowObject();
    // Reuse takes three steps in this order: new data, new place, then Initialize. The glow is
    // matched to the tile's place during Initialize, so moving the tile afterwards would leave the
    // glow behind. The same glow object must come back, or reuse would pile up glows under the
    // dynamic root.
    tile->data = TileData::Make(Position(9, 4, 0), TileType::Spike);
    tile->transform()->SetPosition({9, 4, 0});
    tile->Initialize(level, false);
    EXPECT_EQ(tile->SpikeGlowObject(), glow);
    ExpectNear(glow->transform()->Position(), Vector3(9, 4, 0), "glow after reuse");
}

// ---- look

TEST_F(TileTest, ColorizeSwapsCylindersAndCheckpointLightsUp) {
    // The plain and the glowing cylinder take turns, so one of the two is visible in either state.
    // Both are fetched with inactive children included, since the hidden one might otherwise not
    // be found.
    Tile* tile = MakeTile(TileType::Checkpoint, Position(0, 0, 0));
    Batchable* glow = tile->glowMeshRenderer->GetComponent<Batchable>();
    Batchable* plain = tile->cylinderToGrow->GetComponentInChildren<Batchable>(true);
    Batchable* glowing = tile->GlowCylinder()->GetComponentInChildren<Batchable>(true);
    tile->Colorize(true);
    EXPECT_TRUE(Shown(glow));
    EXPECT_FALSE(Shown(plain));
    EXPECT_TRUE(Shown(glowing));
    tile->Colorize(false);
    EXPECT_FALSE(Shown(glow));
    EXPECT_TRUE(Shown(plain));
    EXPECT_FALSE(Shown(glowing));

    Checkpoint* marker = tile->CheckpointMarker();
    ASSERT_NE(marker, nullptr);
    ASSERT_TRUE(marker->animator && marker->particle);
    tile->ActivateCheckpoint();
    EXPECT_TRUE(Shown(glow));
    // The trigger log holds exactly one entry, so neither initialising nor the Colorize calls
    // above may have fired the animator.
    EXPECT_EQ(marker->animator->TriggerLog(), std::vector<std::string>{"Activate"});
    EXPECT_EQ(marker->particle->PlayCount(), 1);
}

TEST_F(TileTest, CylinderSizePlacesTheGlowBelowIt) {
    Tile* tile = MakeTile(TileType::Basic, Position(0, 0, 0));
    // The first number scales the column across, on x and y, and the second along its length, on
    // z. The glow hangs at minus the length: {0.8, 2.45} gives the scale (0.8, 0.8, 2.45) and puts
    // the glow at y = -2.45.
    tile->SetCylinderSize({1.0f, 0.45f});
    ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 0.45f), "scale");
    ExpectNear(tile->GlowCylinder()->transform()->LocalScale(), Vector3(1, 1, 0.45f), "glowing copy");
    ExpectNear(tile->belowPlatformGlow->transform()->LocalPosition(), Vector3(0, -0.45f, 0), "glow");
    tile->SetCylinderSize({0.8f, 2.45f});
    ExpectNear(tile->CylinderLocalScale(), Vector3(0.8f, 0.8f, 2.45f), "scale");
    ExpectNear(tile->belowPlatformGlow->transform()->LocalPosition(), Vector3(0, -2.45f, 0), "glow");
}

// ---- growing

TEST_F(TileTest, GrowRaisesTheTileAndStretchesItsColumnOverGameTime) {
    Tile* tile = MakeTile(TileType::VerticalGrowing, Position(10, 1, 0));
    tile->SetCylinderSize({1.0f, 0.2f});
    // Growing by 2 lifts the tile from y = 1 to 3 and lengthens the column from 0.2 to 2.2, so its
    // foot stays where it was. After 0.06 s the tile is near the middle, and after 0.13 s of game
    // time it has arrived.
    tile->Grow(2.0f, false);
    Wait(0.06);
    EXPECT_GT(tile->transform()->LocalPosition().y, 1.5f);
    EXPECT_LT(tile->transform()->LocalPosition().y, 2.5f);
    engine::Time::SetTimeScale(0.0f);  // frozen game time: no progress
    const float frozen = tile->transform()->LocalPosition().y;
    // Frames are counted here instead of using Wait, because Wait goes by game time, which stands
    // still at scale zero. The position must then be exactly the same, not just near.
    run.RunFrames(10);
    EXPECT_EQ(tile->transform()->LocalPosition().y, frozen);
    engine::Time::SetTimeScale(1.0f);
    Wait(0.07);
    ExpectNear(tile->transform()->LocalPosition(), Vector3(10, 3, 0), "grown");
    ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 2.2f), "column");
    ExpectNear(tile->belowPlatformGlow->transform()->LocalPosition(), Vector3(0, -2.2f, 0), "glow");
    EXPECT_FALSE(tile->IsAnimating());

    // After a revert the tile is back and grows again the same way.
    tile->Revert(level);
    // Revert goes back to the column size given by SetCylinderSize, 0.2, and not to the grown one.
    // Otherwise the second growth would end at 4.2 instead of 2.2.
    ExpectNear(tile->transform()->LocalPosition(), Vector3(10, 1, 0), "reverted");
    ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 0.2f), "reverted column");
    tile->Grow(2.0f, false);
    Wait(0.13);
    ExpectNear(tile->transform()->LocalPosition(), Vector3(10, 3, 0), "grown again");
    ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 2.2f), "column again");
}

TEST_F(TileTest, SinkingByTheWholeColumnMovesTheTileOnly) {
    Tile* tile = MakeTile(TileType::VerticalGrowing, Position(0, 3, 0));
    tile->SetCylinderSize({1.0f, 2.45f});
    // The tile goes from y = 3 to 0. Adding -3 to the column length as well would give 2.45 - 3 =
    // -0.55, a column turned inside out, so the length is kept.
    tile->Grow(-3.0f, true);
    Wait(0.13);
    ExpectNear(tile->transform()->LocalPosition(), Vector3(0, 0, 0), "sunk");
    ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 2.45f), "column kept");
}

TEST_F(TileTest, InactiveTilesIgnoreMoveAndGrow) {
    Tile* tile = MakeTile(TileType::VerticalGrowing, Position(0, 1, 0));
    tile->gameObject()->SetActive(false);
    // Both calls come while the object is off. They must not be saved up either: after switching
    // it on, 0.2 s is longer than a whole slide or growth, and the tile still has not moved.
    tile->Grow(2.0f, false);
    tile->MoveTo(1);
    tile->gameObject()->SetActive(true);
    Wait(0.2);
    ExpectNear(tile->transform()->Position(), Vector3(0, 1, 0), "unchanged");
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u);  // no routine was refused
}

// ---- moving

TEST_F(TileTest, MovingTileSlidesOneCellAndBack) {
    Tile* tile = MakeTile(TileType::HorizontalMoving, Position(5, 2, 0));
    // The argument is an offset from the tile's own cell and not from where it is now: 1 means x =
    // 6, and 0 means back to x = 5.
    tile->MoveTo(1);
    Wait(0.05);
    EXPECT_GT(tile->transform()->Position().x, 5.0f);
    EXPECT_LT(tile->transform()->Position().x, 6.0f);
    Wait(0.08);
    ExpectNear(tile->transform()->Position(), Vector3(6, 2, 0), "moved");
    tile->MoveTo(0);
    Wait(0.13);
    ExpectNear(tile->transform()->Position(), Vector3(5, 2, 0), "back");
}

TEST_F(TileTest, MoveToTheSpotTheTileHoldsStartsNothingButASlideUnderWayStartsAgain) {
    Tile* tile = MakeTile(TileType::HorizontalMoving, Position(5, 2, 0));
    tile->MoveTo(1);
    Wait(0.13);
    ASSERT_FALSE(tile->IsAnimating());
    const engine::Vector3 there = tile->transform()->LocalPosition();
    tile->MoveTo(1);
    EXPECT_FALSE(tile->IsAnimating()) << "already there";
    EXPECT_EQ(tile->transform()->LocalPosition(), there);

    tile->MoveTo(0);
    Wait(0.05);
    // The first slide would end about 0.13 s after its start. At 0.05 + 0.09 = 0.14 s the tile is
    // still short of its cell, which proves the restart. Another 0.05 s completes the second
    // slide.
    tile->MoveTo(0);  // the same target while sliding: a new slide from where it is
    EXPECT_TRUE(tile->IsAnimating());
    Wait(0.09);
    EXPECT_GT(tile->transform()->Position().x, 5.0f) << "the second slide takes its full time";
    Wait(0.05);
    ExpectNear(tile->transform()->Position(), Vector3(5, 2, 0), "back");
    EXPECT_FALSE(tile->IsAnimating());
}

TEST_F(TileTest, RevertDuringAnAnimationLeavesTheTileInItsCell) {
    struct Case {
        const char* name;
        TileType type;
        void (*start)(Tile*);
    } cases[] = {
        {"move", TileType::HorizontalMoving, [](Tile* t) { t->MoveTo(1); }},
        {"grow", TileType::VerticalGrowing, [](Tile* t) { t->Grow(2.0f, false); }},
        {"fall", TileType::Basic, [](Tile* t) { t->FallDown(0.0f); }},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cells lie three apart, at index 0, 3 and 6, so a tile that slides by one cell stays
        // clear of the next case.
        const Position cell(i * 3, 1, 0);
        ++i;
        Tile* tile = MakeTile(c.type, cell);
        tile->SetCylinderSize({1.0f, 0.45f});
        c.start(tile);
        Wait(0.05);
        // Makes sure that 0.05 s really falls within the animation, since Revert on a tile at rest
        // would prove nothing here.
        ASSERT_TRUE(tile->IsAnimating());
        tile->Revert(level);
        EXPECT_FALSE(tile->IsAnimating());
        // The long wait would expose a routine that survived Revert and went on moving the tile or
        // its column.
        Wait(0.5);
        ExpectNear(tile->transform()->Position(), Vector3(static_cast<float>(cell.index), 1, 0), "in its cell");
        ExpectNear(tile->CylinderLocalScale(), Vector3(1, 1, 0.45f), "column");
    }
}

TEST_F(TileTest, FallDownDropsTheTileFaster) {
    Tile* tile = MakeTile(TileType::Basic, Position(0, 0, 0));
    // The tile starts at y = 0, so the negated height is the distance fallen. At constant speed,
    // half the time would cover half of more than 700 units, at least 350, well above the upper
    // limit of 220.
    tile->FallDown(0.0f);
    Wait(0.25);
    // Accelerating: about half of the fall time gone, about a quarter of the distance.
    const float firstHalf = -tile->transform()->LocalPosition().y;
    EXPECT_GT(firstHalf, 100.0f);
    EXPECT_LT(firstHalf, 220.0f);
    Wait(0.3);
    EXPECT_FALSE(tile->IsAnimating());
    EXPECT_LT(tile->transform()->LocalPosition().y, -700.0f);
}

TEST_F(TileTest, RevertRestoresTheColumnOfATileThatWasNeverBeautified) {
    Tile* tile = MakeTile(TileType::VerticalGrowing, Position(0, 1, 0));
    // SetCylinderSize is not called here, so the scale noted now is the one from the template.
    // Revert must have it at hand even though no size was ever given.
    const Vector3 before = tile->CylinderLocalScale();
    tile->Grow(1.0f, false);
    Wait(0.13);
    tile->Revert(level);
    ExpectNear(tile->CylinderLocalScale(), before, "template column");
}

// ---- pickups

TEST_F(TileTest, PickupIsTakenFadesAndComesBackOnRevert) {
    Tile* tile = MakeTile(TileType::Basic, Position(4, 1, 0), PickupType::Point);
    Pickup* point = tile->pickup.Get();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->transform()->Parent(), tile->transform());
    ExpectNear(point->transform()->Position(), tile->transform()->Position(), "on the tile");
    EXPECT_EQ(point->data.type, PickupType::Point);
    EXPECT_FALSE(point->IsPickedUp());
    EXPECT_FALSE(point->pickupParticle->ActiveSelf());

    // Taking moves the pickup from the tile's pickup field to PickedUpPickup. The object lives on
    // for its particles and its fade, which is still visible after 0.2 s and fully clear by 0.4 s.
    tile->DoPickup();
    EXPECT_EQ(tile->pickup.Get(), nullptr);
    EXPECT_EQ(tile->PickedUpPickup(), point);
    EXPECT_TRUE(point->IsPickedUp());
    EXPECT_TRUE(point->pickupParticle->ActiveSelf());
    EXPECT_EQ(point->animator->TriggerLog(), std::vector<std::string>{"Activate"});
    Wait(0.2);
    EXPECT_GT(point->FadeColor().a, 0.0f);
    Wait(0.2);
    EXPECT_EQ(point->FadeColor().a, 0.0f);
    EXPECT_EQ(point->meshRenderer->material()->GetColor("_Color").a, 0.0f);
    // A second call finds the pickup field empty and must not overwrite the pickup taken before,
    // which Revert still has to destroy.
    tile->DoPickup();  // nothing left to take
    EXPECT_EQ(tile->PickedUpPickup(), point);

    // A handle turns false once its object is destroyed, while the raw pointer would dangle. One
    // frame is run before the check so that the destruction can take effect.
    engine::Handle<Pickup> taken = point;
    tile->Revert(level);
    run.RunFrames(1);
    EXPECT_FALSE(taken);  // the taken pickup is destroyed
    ASSERT_NE(tile->pickup.Get(), nullptr);
    EXPECT_FALSE(tile->pickup->IsPickedUp());
}

TEST_F(TileTest, PickupsOfOtherRunsShowWithAWarningForCoins) {
    Tile* coin = MakeTile(TileType::Basic, Position(0, 0, 0), PickupType::Coin);
    ASSERT_NE(coin->pickup.Get(), nullptr);
    EXPECT_EQ(coin->pickup->data.type, PickupType::Coin);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Unknown pickup type: Coin"));
    // The coin's warning would otherwise be counted in the check that Point pickups log none.
    log.Clear();
    Tile* point = MakeTile(TileType::Basic, Position(1, 0, 0), PickupType::Point);
    ASSERT_NE(point->pickup.Get(), nullptr);
    EXPECT_EQ(log.Count(engine::LogSeverity::Warning), 0u);
}

TEST_F(TileTest, PointsTakenBeforeTheCheckpointDoNotShowAgain) {
    PlayStats snapshot;
    snapshot.pointsCollected = {Position(2, 1, 0)};
    // The run points to the snapshot and Initialize looks the cell up there, so this must be set
    // before the tiles are made.
    level->run->checkpoint = &snapshot;
    Tile* taken = MakeTile(TileType::Basic, Position(2, 1, 0), PickupType::Point);
    Tile* ahead = MakeTile(TileType::Basic, Position(3, 1, 0), PickupType::Point);
    EXPECT_EQ(taken->pickup.Get(), nullptr);
    EXPECT_NE(ahead->pickup.Get(), nullptr);

    // The same pooled tile object used for the taken cell loses the pickup it carried.
    ahead->data = TileData::Make(Position(2, 1, 0), TileType::Basic);
    ahead->data->pickupData = PickupData(PickupType::Point);
    ahead->Initialize(level, false);
    EXPECT_EQ(ahead->pickup.Get(), nullptr);
}

TEST_F(TileTest, PooledTileTakesThePickupKindOfItsNewCell) {
    Tile* tile = MakeTile(TileType::Basic, Position(0, 0, 0), PickupType::Coin);
    // Copied before Initialize, because afterwards the tile's own field refers to the new pickup
    // and the old one could no longer be checked. The same is done for the point below.
    engine::Handle<Pickup> coin = tile->pickup;
    tile->data = TileData::Make(Position(1, 0, 0), TileType::Basic);
    tile->data->pickupData = PickupData(PickupType::Point);
    tile->Initialize(level, false);
    ASSERT_NE(tile->pickup.Get(), nullptr);
    EXPECT_EQ(tile->pickup->data.type, PickupType::Point);
    run.RunFrames(1);
    EXPECT_FALSE(coin);

    tile->data->pickupData = PickupData(PickupType::Empty);
    engine::Handle<Pickup> point = tile->pickup;
    tile->Initialize(level, false);
    EXPECT_EQ(tile->pickup.Get(), nullptr);
    run.RunFrames(1);
    EXPECT_FALSE(point);
}

TEST_F(TileTest, WithoutPickupAnimationThePickupSitsOneUnitHigher) {
    engine::GameObject* q = world.CreateGameObject("Quality");
    QualityManager* quality = q->AddComponent<QualityManager>();
    // The preset is changed before the tile is made, since the pickup's height is chosen while the
    // tile initialises. The tile at (2, 1, 0) then carries its pickup at 1 + 1 = 2, where an
    // animated one starts level with the tile.
    quality->highPreset.animatePickups = false;
    ASSERT_EQ(QualityManager::Instance(), quality);
    Tile* tile = MakeTile(TileType::Basic, Position(2, 1, 0), PickupType::Point);
    ASSERT_NE(tile->pickup.Get(), nullptr);
    ExpectNear(tile->pickup->transform()->Position(), Vector3(2, 2, 0), "above");
}

// ---- editor, order, disabling

TEST_F(TileTest, EditorIndicatorNamesTheGrowth) {
    struct Case {
        int grow;
        const char* text;
    } cases[] = {{-3, "SHRINK 3"}, {0, "ZERO"}, {2, "GROW 2"}};
    // The sign of growHeight picks the word and the number is shown without it, so -3 reads
    // "SHRINK 3". Zero has a text of its own.
    for (const Case& c : cases) {
        auto data = TileData::Make(Position(0, 0, 0), TileType::VerticalGrowing);
        data->growingTileData.growHeight = c.grow;
        Tile* tile = MakeTile(data, true);
        tile->UpdateEditorIndicator();
        engine::TextMesh* label = tile->onlyInEditor[0]->GetComponent<engine::TextMesh>();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, c.text);
    }
}

TEST_F(TileTest, CompareToOrdersByIndexThenHeight) {
    Tile* a = MakeTile(TileType::Basic, Position(1, 5, 0));
    Tile* b = MakeTile(TileType::Basic, Position(2, 0, 0));
    Tile* c = MakeTile(TileType::Basic, Position(2, 3, 1));
    Tile* d = MakeTile(TileType::Basic, Position(2, 3, 0));
    EXPECT_EQ(a->CompareTo(*b), -1);
    EXPECT_EQ(b->CompareTo(*a), 1);
    EXPECT_EQ(b->CompareTo(*c), -1);
    EXPECT_EQ(c->CompareTo(*d), 0);  // the layer does not count
    // The casts select the overload for a plain object pointer. Given another tile it orders as
    // before, and given something else it logs an error and answers 0.
    EXPECT_EQ(a->CompareTo(static_cast<const engine::Object*>(b)), -1);
    EXPECT_EQ(a->CompareTo(static_cast<const engine::Object*>(level)), 0);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Hibás típus"));
}

// Counts the calls, so that a test can tell one switch-off from none or several.
struct RecordingSegment : ITileSegment {
    int calls = 0;
    void SwitchOffEnvironmentItems() override { ++calls; }
};

TEST_F(TileTest, DisablingSwitchesOffTheSegmentsStuff) {
    Tile* tile = MakeTile(TileType::Basic, Position(0, 0, 0));
    engine::GameObject* spline = world.CreateGameObject("Segment spline");
    engine::GameObject* gone = world.CreateGameObject("Gone");
    tile->stuffToDestroy = {spline, gone};
    // The list now holds a reference to a destroyed object, which disabling the tile must skip.
    // The living one is switched off but not destroyed, and the list is emptied so that nothing in
    // it is handled twice.
    world.DestroyImmediate(gone);
    auto segment = std::make_shared<RecordingSegment>();
    tile->segment = segment;
    tile->gameObject()->SetActive(false);
    EXPECT_FALSE(spline->ActiveSelf());
    EXPECT_TRUE(tile->stuffToDestroy.empty());
    EXPECT_EQ(segment->calls, 1);
}

}  // namespace

namespace {

// A save manager over a temporary save folder.
class TileSaveTest : public TileFixture {
  protected:
    std::filesystem::path dir;
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder.
        // Leftovers of an earlier run are removed first, and the path is set before the base SetUp
        // so that whatever is created there already sees it.
        dir = std::filesystem::temp_directory_path() / ("tile_save_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir.string());
        TileFixture::SetUp();
    }
    void TearDown() override {
        // Undone in reverse order: the base fixture first, then the path, and the folder last,
        // when nothing is meant to use it.
        TileFixture::TearDown();
        engine::Application::ResetPathsForTests();
        std::filesystem::remove_all(dir);
    }
};

TEST_F(TileSaveTest, CoinsTheSaveHoldsForTheStageDoNotShow) {
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    // The coin is saved under the numbers 0 and 1 plus its cell. The same cell therefore hides its
    // coin for stage {0, 1} and shows it for {0, 2}. With the run kind set to Stage, coins bring
    // no warning.
    save->CoinCollected(0, 1, Position(4, 1, 0));
    level->run->kind = TileRunKind::Stage;
    level->run->stage = {0, 1};

    EXPECT_EQ(MakeTile(TileType::Basic, Position(4, 1, 0), PickupType::Coin)->pickup.Get(), nullptr);
    EXPECT_NE(MakeTile(TileType::Basic, Position(5, 1, 0), PickupType::Coin)->pickup.Get(), nullptr);
    level->run->stage = {0, 2};
    EXPECT_NE(MakeTile(TileType::Basic, Position(4, 1, 0), PickupType::Coin)->pickup.Get(), nullptr);
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Warning, "Unknown pickup type"));
}

}  // namespace

}  // namespace tilehop
