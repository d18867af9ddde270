// Glows and decorations of the running game scene in a window on a private Xvfb display: a
// screenshot of the demo run shows the glow under the platforms, a spike's glow, the
// decorations drifting past the camera and the sparkles around the ball. Skipped when Xvfb is
// not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <cstdlib>
#include <string>

#include "WindowedGameFixture.h"
#include "engine/math/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "visuals/decor/PsychoPooledObject.h"
#include "visuals/effects/SpikeGlow.h"

namespace tilehop {

namespace {

using namespace windowedgame;

// Colour classes on the light grey of the first level (RGB bytes).
bool PlatformGlow(const uint8_t* p) { return p[2] > 200 && p[1] > 200 && p[2] - p[0] > 25; }
bool SpikeGlowPink(const uint8_t* p) { return p[0] > 220 && p[0] - p[1] > 45 && p[0] - p[2] > 45 && p[1] > 120; }
bool Violet(const uint8_t* p) { return p[2] > 120 && p[2] - p[1] > 60 && p[0] - p[1] > 30; }
bool Sparkle(const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[0] - p[2] > 90; }

class WindowedDecorTest : public WindowedGameFixture {};

TEST_F(WindowedDecorTest, ARunShowsItsGlowsAndDecorations) {
    WindowedOptions options;
    options.demo = true;
    options.screenshotPath = saves.Path() + "/decor.png";
    options.screenshotAt = 5.0;
    engine::Random::InitState(17);  // the same decorations every time
    Open(options);
    ASSERT_TRUE(StepUntil([&] { return game->ScreenshotTaken(); }, 6.0)) << err.str();
    if (const char* path = std::getenv("TILEHOP_DECOR_SHOT")) engine::Screenshot::Capture(path);
    const testpng::Image img = LoadPng(options.screenshotPath);
    ASSERT_TRUE(img.ok()) << img.error;
    const int w = img.width, h = img.height, all = w * h;

    // What the scene holds: lit spike glows and drifting decorations spawned from the pool.
    int litSpikeGlows = 0;
    for (SpikeGlow* glow : game->GetWorld().FindObjectsOfType<SpikeGlow>())
        litSpikeGlows += glow->GlowRenderer() && glow->GlowRenderer()->IsActiveAndEnabled() ? 1 : 0;
    EXPECT_GT(litSpikeGlows, 0) << "a spike near the camera glows";
    EXPECT_GT(game->GetWorld().FindObjectsOfType<PsychoPooledObject>().size(), 10u) << "decorations drift";
    const engine::GameObject* sparkles = game->GetWorld().Find("Sparkles");
    ASSERT_NE(sparkles, nullptr);
    EXPECT_GT(sparkles->GetComponent<engine::ParticleSystem>()->ParticleCount(), 20);

    // And what the picture shows.
    EXPECT_GT(Count(img, 0, w, 0, h / 2, PlatformGlow), all / 250) << "glow under the platforms";
    EXPECT_GT(Count(img, 0, w, 0, h, SpikeGlowPink), 20) << "a spike's glow";
    EXPECT_GT(Count(img, 0, w, 0, h, Violet), all / 400) << "drifting decorations";
    EXPECT_GT(Count(img, 0, w, 0, h, Sparkle), all / 400) << "sparkles";
}

}  // namespace

}  // namespace tilehop

#endif  // TILEHOP_HAS_WINDOW
