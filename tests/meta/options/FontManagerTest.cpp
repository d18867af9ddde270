/*
 * Checks how the font manager is found and how it maps a language code to a font path. Instance()
 * takes a manager from the current scene, or else makes one from its template, and keeps it for as
 * long as that world lives. GetFont() then looks the code up in that manager's table and falls
 * back to its default font.
 */
#include "meta/options/FontManager.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Asset.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"

namespace tilehop {

TEST(FontManager, InstancePrefersTheSceneAndFallsBackToTheTemplate) {
    {
        // The inner scope ends this world and its manager, so the second half starts with nothing
        // usable in the cache.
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

TEST(FontManager, PackagedTableNamesLoadableFontsForEveryLanguage) {
    engine::World world;
    FontManager* fonts = FontManager::Instance();
    ASSERT_NE(fonts, nullptr);
    EXPECT_EQ(fonts->GetFont("zh-CHS"), "Fonts/Chinese");
    EXPECT_EQ(fonts->GetFont("en"), "Fonts/Default");
    EXPECT_EQ(fonts->GetFont("fr"), "Fonts/Default");
    for (const char* code : {"zh-CHS", "en"}) {
        auto font = engine::AssetLibrary<engine::Font>::Resolve(fonts->GetFont(code));
        ASSERT_TRUE(font) << code;
        // The font file is compared only on machines that have it installed; elsewhere resolving a
        // font is enough.
        if (std::filesystem::exists("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")) {
            EXPECT_EQ(font->File(), "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc") << "covers Chinese and Latin";
        }
    }
}

}  // namespace tilehop
