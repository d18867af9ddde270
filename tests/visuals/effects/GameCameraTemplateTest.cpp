// The themes' game cameras as shipped: each carries the post-render effect and the bloom
// with a flare that has a texture to draw, and each theme's background an anchor for it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "visuals/VisualsComponents.h"
#include "visuals/effects/Bloom.h"
#include "visuals/effects/PostRenderEffect.h"
#include "visuals/environment/Background.h"

namespace tilehop {
namespace {

TEST(GameCameraTemplateTest, EveryThemesCameraCarriesTheEffectAndTheBloom) {
    // Registration comes before the first load, because the templates name these components.
    RegisterVisualsComponents();
    for (const char* theme : {"Laboratory", "Jungle", "Computer", "Office", "Kidsroom"}) {
        // A fresh world and log for each theme keep one theme's objects and messages out of the
        // next one's checks.
        engine::World world;
        engine::LogCapture log;
        engine::GameObject* cam = engine::Templates::Load(std::string("Prefabs/Cameras/") + theme + " Camera");
        ASSERT_NE(cam, nullptr) << theme;
        auto* effect = cam->GetComponent<PostRenderEffect>();
        auto* bloom = cam->GetComponent<Bloom>();
        ASSERT_NE(effect, nullptr) << theme;
        ASSERT_NE(bloom, nullptr) << theme;
        // Both the normal and the low fog range must have a positive width; equal start and end
        // values fail too.
        EXPECT_GT(effect->FogCamEnd, effect->FogCamStart) << theme;
        EXPECT_GT(effect->FogCamEndLow, effect->FogCamStartLow) << theme;
        EXPECT_GT(effect->ambientColor.r, 0.0f) << theme << ": an unlit ambient would darken the scene";
        EXPECT_TRUE(bloom->enableBloom) << theme;
        // An assertion rather than an expectation, since the next line reads through the texture.
        ASSERT_TRUE(bloom->flareTexture) << theme;
        EXPECT_TRUE(bloom->flareTexture->HasPixels()) << theme;
        EXPECT_FALSE(bloom->flareElements.empty()) << theme;

        engine::GameObject* bg = engine::Templates::Load(std::string("Visuals/Backgrounds/") + theme + " Background");
        ASSERT_NE(bg, nullptr) << theme;
        auto* background = bg->GetComponent<Background>();
        ASSERT_NE(background, nullptr) << theme;
        EXPECT_TRUE(background->flarePosObject) << theme;
        // The capture began before both loads, so a warning from the camera or the background
        // fails the theme even when every component was found.
        EXPECT_EQ(log.Count(engine::LogSeverity::Error) + log.Count(engine::LogSeverity::Warning), 0u) << theme;
    }
}

}  // namespace
}  // namespace tilehop
