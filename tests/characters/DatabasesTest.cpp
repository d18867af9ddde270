// The accessory, alignment and colour databases: first entry of an id wins, None and unknown ids
// fall back to entry 0 as copies, templates load lazily from their folders, the alignment
// resource is instantiated once.
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "characters/data/ColorDatabase.h"

namespace tilehop::charactertest {

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class DatabasesTest : public CharacterFixture {};

// Leaving out pref gives an entry without a resource name, which suits tests that look only at ids
// and names.
HatAccesoryPrefabEntry Hat(const char* name, HatId id, const char* pref = "") {
    HatAccesoryPrefabEntry e;
    e.name = name;
    e.id = id;
    e.pref = pref;
    return e;
}

// Chef is listed twice, at positions 0 and 2, so a lookup that let later entries overwrite earlier
// ones would return "second chef".
TEST_F(DatabasesTest, LookupsGiveTheFirstEntryOfAnIdElseACopyOfEntryZero) {
    auto* db = world.CreateGameObject("Db")->AddComponent<AccesoriesDatabase>();
    db->hatAccesoryEntries = {Hat("first chef", HatId::Chef), Hat("crown", HatId::Crown),
                              Hat("second chef", HatId::Chef)};
    HandAccesoryPrefabEntry fur;
    fur.name = "fur";
    fur.id = HandId::FingerFur;
    HandAccesoryPrefabEntry laser;
    laser.name = "laser";
    laser.id = HandId::Laser;
    // The fur entry comes first, which makes it the answer for None and for Zombie, an id that is
    // not in the list.
    db->handAccesoryEntries = {fur, laser};
    FaceAccesoryPrefabEntry mask;
    mask.name = "mask";
    mask.id = FaceId::GasMask;
    db->faceAccesoryEntries = {mask};
    db->PopulateDictionaries();

    struct Case {
        HatId id;
        const char* expected;
    };
    // Crown at position 1 shows that a match beats the fallback. None and Wizard have no entry and
    // both end at position 0.
    for (const Case& c : {Case{HatId::Crown, "crown"}, Case{HatId::Chef, "first chef"}, Case{HatId::None, "first chef"},
                          Case{HatId::Wizard, "first chef"}}) {
        EXPECT_EQ(db->GetHat(c.id).name, c.expected) << ToName(c.id);
    }
    EXPECT_EQ(db->GetHand(HandId::Laser).name, "laser");
    EXPECT_EQ(db->GetHand(HandId::None).name, "fur");
    EXPECT_EQ(db->GetHand(HandId::Zombie).name, "fur");
    EXPECT_EQ(db->GetFace(FaceId::None).name, "mask");

    // Changing the returned entry must not reach the database, so callers can adjust what they get
    // without affecting later lookups.
    HatAccesoryPrefabEntry copy = db->GetHat(HatId::Crown);
    copy.name = "changed";
    EXPECT_EQ(db->GetHat(HatId::Crown).name, "crown") << "a lookup hands out a copy";
}

// Each accessory kind has its own folder, and the path is that folder plus the entry's resource
// name: "Wizard" as a hat becomes "Accessories/Head/Wizard". The paths are checked after the
// Prefab call, which is what triggers the load.
TEST_F(DatabasesTest, TemplatesLoadLazilyFromTheirFoldersAndMissingOnesAreEmpty) {
    HatAccesoryPrefabEntry hat = Hat("wizard", HatId::Wizard, "Wizard");
    ASSERT_NE(hat.Prefab(), nullptr);
    EXPECT_EQ(hat.prefab.Path(), "Accessories/Head/Wizard");

    HandAccesoryPrefabEntry hand;
    hand.prefLeftHand = "LaserLeft";
    // Names a template that does not exist, so the right hand gives null while the left hand of
    // the same entry still loads.
    hand.prefRightHand = "NoSuchHand";
    ASSERT_NE(hand.PrefabLeftHand(), nullptr);
    EXPECT_EQ(hand.prefabLeftHand.Path(), "Accessories/Hand/LaserLeft");
    EXPECT_EQ(hand.PrefabRightHand(), nullptr);

    FaceAccesoryPrefabEntry face;
    face.pref = "Sunglasses1";
    ASSERT_NE(face.Prefab(), nullptr);
    EXPECT_EQ(face.prefab.Path(), "Accessories/Face/Sunglasses1");

    HatAccesoryPrefabEntry none = Hat("nothing", HatId::Chef);
    EXPECT_EQ(none.Prefab(), nullptr) << "no template and no resource name";
}

// The steps build on each other: the null checks must come before the first component is added,
// and the fallback needs the first database still alive when the second goes.
TEST_F(DatabasesTest, InstancesAreTheLastCreatedOrTheFirstFound) {
    EXPECT_EQ(AccesoriesDatabase::Instance(), nullptr) << "never created by the lookup";
    EXPECT_EQ(ColorDatabase::Instance(), nullptr);
    auto* first = world.CreateGameObject("A")->AddComponent<AccesoriesDatabase>();
    EXPECT_EQ(AccesoriesDatabase::Instance(), first);
    auto* second = world.CreateGameObject("B")->AddComponent<AccesoriesDatabase>();
    EXPECT_EQ(AccesoriesDatabase::Instance(), second) << "the newest one replaces the stored one";
    // Destroys at once, without stepping a frame, so the next lookup already has to find the
    // remaining database.
    world.DestroyImmediate(second->gameObject());
    EXPECT_EQ(AccesoriesDatabase::Instance(), first) << "a destroyed one gives way to one in the scene";
}

// The first call creates the object in the world, and the second must return that same pointer.
// Counting the objects catches a duplicate that comparing pointers alone would miss.
TEST_F(DatabasesTest, AlignmentInstanceLoadsItsResourceOnce) {
    AlignmentDatabase* db = AlignmentDatabase::Instance();
    ASSERT_NE(db, nullptr);
    EXPECT_NE(db->Find(CharacterId::Panda), nullptr) << "the shipped resource lists every character";
    EXPECT_EQ(AlignmentDatabase::Instance(), db);
    EXPECT_EQ(world.FindObjectsOfType<AlignmentDatabase>().size(), 1u);
}

// Cat has three entries: the first has an empty list and is passed over, the second supplies red,
// and the third is not reached. A size of 1 also shows that the lists are not merged.
TEST_F(DatabasesTest, ColourListsComeFromTheFirstEntryWithAList) {
    auto* db = world.CreateGameObject("Colours")->AddComponent<ColorDatabase>();
    ColorUnlockedBy red{engine::Color::Red()};
    ColorUnlockedBy blue{engine::Color::Blue()};
    db->characterColorListEntries = {
        {"empty", CharacterId::Cat, {}}, {"cat", CharacterId::Cat, {red}}, {"later cat", CharacterId::Cat, {blue}}};
    db->hatColorListEntries = {{"crown", HatId::Crown, {blue, red}}};
    ASSERT_EQ(db->GetCharacterColorList(CharacterId::Cat).size(), 1u);
    // Red has a red component of 1 and blue has 0, so this one value tells which entry was used.
    EXPECT_EQ(db->GetCharacterColorList(CharacterId::Cat)[0].color.r, 1.0f);
    // An id without an entry gives an empty list; unlike the accessory lookups, there is no
    // fallback to entry 0.
    EXPECT_TRUE(db->GetCharacterColorList(CharacterId::Owl).empty());
    // The type of the id picks the list, so a hat id searches the hat entries and a hand id the
    // hand entries, which are empty here.
    EXPECT_EQ(db->GetAccessoryColorList(HatId::Crown).size(), 2u);
    EXPECT_TRUE(db->GetAccessoryColorList(HandId::Boxing).empty());
}

}  // namespace

}  // namespace tilehop::charactertest
