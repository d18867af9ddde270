/*
 * Checks the name tables of the identifier enums. A shared template walks one table at a time,
 * collecting names and values in sets to catch repeats and sending each entry from value to name
 * and back. That only proves a table agrees with itself, so the second test pins chosen numbers,
 * names and gaps as literals, and a consistent renumbering still fails there.
 */
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/model/AccesoryType.h"
#include "core/model/CharacterId.h"
#include "core/model/ColorId.h"
#include "core/model/FaceId.h"
#include "core/model/HandId.h"
#include "core/model/HatId.h"
#include "core/model/Rarity.h"
#include "core/model/UnlockType.h"

namespace tilehop {

namespace {

// Every table names each value once, and every name reads back as its value.
template <typename E, size_t N>
void ExpectConsistent(const std::array<engine::EnumName<E>, N>& table) {
    // The sets live for one call, so different tables may share names or numbers.
    std::set<std::string> names;
    std::set<int32_t> values;
    for (const auto& entry : table) {
        // insert gives false in second when the key is already present, so a repeat fails at its
        // second entry and prints its name.
        EXPECT_TRUE(names.insert(std::string(entry.name)).second) << entry.name;
        EXPECT_TRUE(values.insert(static_cast<int32_t>(entry.value)).second) << entry.name;
        // The null pointer carries no data; its type tells FromName which enum to look the name up
        // in.
        EXPECT_EQ(FromName(ToName(entry.value), static_cast<const E*>(nullptr)), entry.value);
    }
}

TEST(IdentifierNames, TablesAreOneToOne) {
    ExpectConsistent(kCharacterIdNames);
    ExpectConsistent(kHatIdNames);
    ExpectConsistent(kHandIdNames);
    ExpectConsistent(kFaceIdNames);
    ExpectConsistent(kUnlockTypeNames);
    ExpectConsistent(kRarityNames);
    ExpectConsistent(kColorIdNames);
    ExpectConsistent(kAccesoryTypeNames);
}

TEST(IdentifierNames, StoredNumbersAndNamesAreFixed) {
    EXPECT_EQ(kCharacterIdNames.size(), 25u);
    EXPECT_EQ(static_cast<int>(CharacterId::Blob), 10);
    EXPECT_EQ(static_cast<int>(CharacterId::Y_Tubbie), 33);
    EXPECT_EQ(ToName(CharacterId::KITT), "KITT");
    EXPECT_EQ(static_cast<int>(HatId::BaseballHat1), 3);  // no hats 1 and 2
    EXPECT_EQ(static_cast<int>(HatId::Y_Bamboo), 29);
    EXPECT_EQ(static_cast<int>(HandId::Baseball), 6);  // no hand 5
    EXPECT_EQ(static_cast<int>(HandId::Y_Pirate_HookAndMug), 27);
    EXPECT_EQ(static_cast<int>(FaceId::Pacifier), 9);  // no face 8
    EXPECT_EQ(static_cast<int>(UnlockType::VideoAd), 5);
    // Gaps and foreign names have no name; lookups are case-sensitive.
    EXPECT_EQ(ToName(static_cast<HatId>(1)), "");
    EXPECT_FALSE(IsNamed(static_cast<HandId>(5)));
    EXPECT_EQ(FromName("blob", static_cast<const CharacterId*>(nullptr)), std::nullopt);
    EXPECT_EQ(FromName("Blob", static_cast<const CharacterId*>(nullptr)), CharacterId::Blob);
}

}  // namespace

}  // namespace tilehop
