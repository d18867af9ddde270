// Dressing a model: the tint, the save's hat and hands placed on their spots (turned and
// mirrored), the per-character alignment (the last listing group wins), the animator flags,
// the dressed-up event, the layer of the parent and the reuse of the tint's materials.
#include <gtest/gtest.h>

#include <cmath>

#include "CharacterFixture.h"
#include "engine/scene/Transform.h"

namespace tilehop::charactertest {

namespace {

// Counts the dressed-up events and offers short helpers for reading what a spot wears. The tests
// set up the save and databases first, then make the model, and let a step dress it.
class DressingTest : public CharacterFixture {
  protected:
    // Compares each axis by plain difference, with no wrap-around for angles. A turn of -90
    // therefore has to be written as 270, the way LocalEulerAngles reads it back.
    static void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
    }
    // Gives null for a spot with no placed copy, which the tests use as their sign for nothing
    // worn.
    static engine::GameObject* Placed(const Accessories& a) { return a.instancedObject.Get(); }
    int dressedEvents = 0;
    // Must be called before the step that dresses the model, or the first event is missed. The
    // callback captures the fixture, so it may only be raised while the test is alive.
    void Count(MovableAccessories* acc) {
        acc->OnCharacterDressedUp.Add([this] { ++dressedEvents; });
    }
};

TEST_F(DressingTest, AnUnownedCharacterIsTintedButWearsNothingAndRaisesNothing) {
    AccessoryDb();
    Model m = MakeModel(CharacterId::Panda, {1.0f, 0.0f, 0.0f, 1.0f});
    Count(m.acc);
    run.Step();
    const engine::Color c = m.body->material()->color();
    // Hue of red, saturation 0.5, brightness 0.8.
    EXPECT_NEAR(c.r, 0.8f, 1e-3f);
    // Green and blue are the brightness reduced by the saturation: 0.8 * (1 - 0.5) = 0.4, while
    // red keeps the full 0.8.
    EXPECT_NEAR(c.g, 0.4f, 1e-3f);
    EXPECT_NEAR(c.b, 0.4f, 1e-3f);
    for (const Accessories& a : m.acc->accessoriesList) EXPECT_EQ(Placed(a), nullptr);
    EXPECT_EQ(m.acc->headSpot.Spot->transform()->ChildCount(), 0u);
    EXPECT_EQ(dressedEvents, 0);
}

TEST_F(DressingTest, OwnedCharactersWearTheirHatAndHandsTurnedAndMirroredAsTheTemplatesAsk) {
    struct Case {
        const char* name;
        HandId hand;
        float leftZ;       // the left copy's z turn, read back in [0, 360)
        float leftScaleY;  // the left copy's y scale (mirrored when both hands share a template)
    };
    // Boxing uses one template for both hands, so the left copy keeps the right one's 90 degree
    // turn and is mirrored by a y scale of -1. Laser has a template of its own for the left, which
    // is turned by -90, read back as 270, and not mirrored.
    for (const Case& c : {Case{"one template for both hands", HandId::Boxing, 90.0f, -1.0f},
                          Case{"a template per hand", HandId::Laser, 270.0f, 1.0f}}) {
        SCOPED_TRACE(c.name);
        AccessoryDb();
        Wear(CharacterId::Cat, HatId::Wizard, c.hand);
        Model m = MakeModel(CharacterId::Cat);
        Count(m.acc);
        // The counter belongs to the fixture and outlives a pass, so it is reset for the check
        // that exactly one event is raised per dressing.
        dressedEvents = 0;
        run.Step();

        ASSERT_EQ(m.acc->accessoriesList.size(), 4u);
        engine::GameObject* hat = Placed(m.acc->headSpot);
        engine::GameObject* left = Placed(m.acc->handLeftSpot);
        engine::GameObject* right = Placed(m.acc->handRightSpot);
        ASSERT_NE(hat, nullptr);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(Placed(m.acc->faceSpot), nullptr) << "no model wears a face accessory";
        EXPECT_EQ(hat->transform()->Parent(), m.acc->headSpot.Spot->transform());
        ExpectNear(right->transform()->LocalEulerAngles(), {0, 0, 90}, "right hand");
        ExpectNear(left->transform()->LocalEulerAngles(), {0, 0, c.leftZ}, "left hand");
        EXPECT_NEAR(left->transform()->LocalScale().y, c.leftScaleY, 1e-4f);
        EXPECT_TRUE(m.animator->GetBool("accHeadB"));
        EXPECT_TRUE(m.animator->GetBool("accHandB"));
        EXPECT_FALSE(m.animator->GetBool("accFaceB"));
        EXPECT_EQ(dressedEvents, 1);
        EXPECT_TRUE(m.acc->move);
        EXPECT_TRUE(m.acc->handRightSpot.accHelper) << "the placed copy's helper is kept";
        // Removes the dressed model at once, so the next case starts without it in the world.
        world.DestroyImmediate(m.root);
    }
}

TEST_F(DressingTest, TheLastAlignmentGroupListingTheHatWins) {
    AccessoryDb();
    AlignmentDatabase::GroupObject near;
    // Wizard comes first in this group's list and last in the next one's, so the result depends on
    // the order of the groups and not on the hat's place within a list.
    near.hatList = {HatId::Wizard, HatId::Crown};
    near.transform.pos = {0, 0.7f, 0};
    AlignmentDatabase::GroupObject far;
    far.hatList = {HatId::Crown, HatId::Wizard};
    far.transform.pos = {0, 0.9f, 0.1f};
    far.transform.scale = {2, 2, 2};
    // Comes after the winning group but lists another hat. Its {5, 5, 5} would show up if the last
    // group won without being matched.
    AlignmentDatabase::GroupObject other;
    other.hatList = {HatId::Chef};
    other.transform.pos = {5, 5, 5};
    AlignmentDatabase::GroupObject hands;
    // For hands, transform places the left spot and transformHand the right one, as the last two
    // checks show.
    hands.handList = {HandId::Boxing};
    hands.transform.pos = {-0.5f, 0.2f, 0};
    hands.transformHand.pos = {0.5f, 0.2f, 0};
    Alignment(CharacterId::Cat, {near, far, other, hands});
    Wear(CharacterId::Cat, HatId::Wizard, HandId::Boxing);
    Model m = MakeModel(CharacterId::Cat);
    run.Step();
    ExpectNear(m.acc->headSpot.Spot->transform()->LocalPosition(), {0, 0.9f, 0.1f}, "head spot");
    ExpectNear(m.acc->headSpot.Spot->transform()->LocalScale(), {2, 2, 2}, "head scale");
    ExpectNear(m.acc->headSpot.origPos, {0, 0.9f, 0.1f}, "rest is taken after the alignment");
    ExpectNear(m.acc->handLeftSpot.Spot->transform()->LocalPosition(), {-0.5f, 0.2f, 0}, "left hand");
    ExpectNear(m.acc->handRightSpot.Spot->transform()->LocalPosition(), {0.5f, 0.2f, 0}, "right hand");
}

TEST_F(DressingTest, ReDressingReplacesTheCopiesReusesTheTintMaterialsAndTakesTheParentsLayer) {
    AccessoryDb();
    Wear(CharacterId::Blob, HatId::Crown, HandId::None);
    engine::GameObject* holder = world.CreateGameObject("Holder");
    // Only the holder is given layer 30. The model is parented before the step that dresses it, so
    // both its root and the new hat must have picked the layer up from there.
    holder->SetLayer(30);
    Model m = MakeModel(CharacterId::Blob);
    m.root->transform()->SetParent(holder->transform(), false);
    run.Step();
    engine::GameObject* firstHat = Placed(m.acc->headSpot);
    ASSERT_NE(firstHat, nullptr);
    // The raw pointer must not be used once the hat is destroyed. The handle can still be asked,
    // and turns false.
    const engine::Handle<engine::GameObject> firstHatHandle(firstHat);
    EXPECT_EQ(Placed(m.acc->handLeftSpot), nullptr);
    EXPECT_EQ(firstHat->Layer(), 30);
    EXPECT_EQ(m.root->Layer(), 30);
    engine::Material* bodyMaterial = m.body->material();

    // Editing the save alone does not change the model, so DressUp is called to read it again. The
    // step after it lets the replacement finish before the children are counted.
    Save().GetCharacter(CharacterId::Blob)->hatAccesory = std::make_shared<SaveManager::Hat>(HatId::Wizard);
    m.acc->DressUp();
    run.Step();
    EXPECT_FALSE(firstHatHandle) << "the previous hat is destroyed";
    EXPECT_EQ(m.acc->headSpot.Spot->transform()->ChildCount(), 1u) << "the previous hat is gone";
    EXPECT_EQ(m.body->material(), bodyMaterial) << "the tint recolours the renderer's own instance";
}

TEST_F(DressingTest, TryOnModelsWearTheSelectionInsteadOfTheSave) {
    AccessoryDb();
    Wear(CharacterId::Blob, HatId::Crown, HandId::None);
    // The selection is static, so it is shared by all models instead of belonging to this one. It
    // differs from the save in both hat and hand, which makes the source of each worn item
    // visible.
    MovableAccessories::hatAccesorySelected = HatId::Wizard;
    MovableAccessories::handAccesorySelected = HandId::Laser;
    Model m = MakeModel(CharacterId::Blob);
    // Has to be set before the first step, since that is when the model chooses between selection
    // and save.
    m.acc->isSpawnNeededForCharCustomizationSelection = true;
    run.Step();
    ASSERT_NE(Placed(m.acc->headSpot), nullptr);
    EXPECT_EQ(m.acc->headSpot.Prefab.Path(), "Accessories/Head/Wizard");
    EXPECT_EQ(m.acc->handRightSpot.Prefab.Path(), "Accessories/Hand/LaserRight");
}

}  // namespace

}  // namespace tilehop::charactertest
