#include "meta/options/FontManager.h"

#include <gtest/gtest.h>

#include "engine/scene/World.h"

TEST(FontManager, InstancePrefersTheSceneAndFallsBackToTheTemplate) {
    {
        engine::World world;
        FontManager* made = FontManager::Instance();
        ASSERT_NE(made, nullptr) << "instantiated from the \"Font Manager\" resource";
        EXPECT_FALSE(made->defaultFont.empty());
        EXPECT_EQ(made->GetFont("xx"), made->defaultFont);
        EXPECT_EQ(FontManager::Instance(), made) << "cached";
    }
    engine::World world;
    world.Scenes().Register(0, "Fonts");
    world.LoadScene(0);
    world.ApplyPendingSceneLoad();
    auto* inScene = world.CreateGameObject("Fonts")->AddComponent<FontManager>();
    inScene->fonts = {{"de", "Fonts/A"}, {"de", "Fonts/B"}};
    inScene->defaultFont = "Fonts/Default";
    EXPECT_EQ(FontManager::Instance(), inScene) << "the old world's manager is gone with it";
    EXPECT_EQ(inScene->GetFont("de"), "Fonts/A") << "first entry wins";
    EXPECT_EQ(inScene->GetFont("DE"), "Fonts/Default") << "codes compare exactly";
}
