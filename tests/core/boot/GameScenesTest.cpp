/*
 * Checks that registering the game's scenes gives each one its fixed build index and name.
 */
#include "core/boot/GameScenes.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneRegistry.h"

namespace tilehop {

TEST(GameScenes, BuildListByIndexAndName) {
    engine::SceneRegistry registry;
    GameScenes::Register(registry);
    const struct {
        int index;
        const char* name;
    } cases[] = {{0, "Splash"}, {1, "Init"}, {2, "MainMenu"}, {3, "Ingame"}, {4, "Loading"}, {5, "LevelEditor"}};
    for (const auto& c : cases) {
        const auto* entry = registry.FindByIndex(c.index);
        ASSERT_NE(entry, nullptr) << c.index;
        EXPECT_EQ(entry->name, c.name);
        // Compares addresses: both lookups must lead to the same entry, not to equal copies.
        EXPECT_EQ(registry.FindByName(c.name), entry);
    }
    ASSERT_NE(registry.FindByName("AgreementScene"), nullptr);
    // Registered by name only, so its index is -1.
    EXPECT_EQ(registry.FindByName("AgreementScene")->buildIndex, -1);
}

}  // namespace tilehop
