// The game camera's bloom and lens flare in the window: with the run frozen, the picture
// with the bloom switched off (its plain-copy pass) loses the glow, and without the effect
// at all the flare around the light goes too.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <cstdlib>
#include <string>

#include "WindowedGameFixture.h"
#include "engine/render/Camera.h"
#include "engine/sdl/Screenshot.h"
#include "engine/time/Time.h"
#include "visuals/effects/Bloom.h"

namespace tilehop {
namespace {

using namespace windowedgame;

class WindowedBloomTest : public WindowedGameFixture {
  protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        WindowedGameFixture::TearDown();
    }
    testpng::Image Shot(const std::string& name) {
        // Two frames: the change reaches the picture, and the screenshot reads a whole frame.
        EXPECT_TRUE(game->Step());
        EXPECT_TRUE(game->Step());
        const std::string path = saves.Path() + "/" + name + ".png";
        EXPECT_TRUE(engine::Screenshot::Capture(path));
        if (const char* keep = std::getenv("TILEHOP_BLOOM_SHOTS"))
            engine::Screenshot::Capture(std::string(keep) + "/" + name + ".png");
        return LoadPng(path);
    }
    // Pixels of the box (fractions of the picture) whose colour differs by more than `by`.
    static int Differing(const testpng::Image& a, const testpng::Image& b, int x0, int x1, int y0, int y1, int by) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const uint8_t *p = a.At(x, y), *q = b.At(x, y);
                if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > by) ++n;
            }
        }
        return n;
    }
};

TEST_F(WindowedBloomTest, BloomOnAndOffDifferAroundTheLight) {
    WindowedOptions options;
    options.demo = true;
    Open(options);
    // Early in the run the theme's flare anchor is in view.
    Bloom* bloom = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            engine::Camera* cam = engine::Camera::Main();
            bloom = cam ? cam->gameObject()->GetComponent<Bloom>() : nullptr;
            return Playing() && bloom && bloom->RenderFlare();
        },
        6.0))
        << "the game camera carries a bloom whose flare shows once the run is on";
    engine::Time::SetTimeScale(0.0f);
    const testpng::Image on = Shot("bloom-on");
    const engine::Vector2 light = bloom->FlarePos();
    bloom->enableBloom = false;
    const testpng::Image off = Shot("bloom-off");
    bloom->SetEnabled(false);
    const testpng::Image none = Shot("no-effect");
    ASSERT_TRUE(on.ok() && off.ok() && none.ok());

    const int w = on.width, h = on.height;
    // The glow: bright parts spread light over their surroundings.
    EXPECT_GT(Differing(on, off, 0, w, 0, h, 24), w * h / 100) << "the bloom adds a glow";
    // The flare around the light's screen point, drawn with or without the bloom.
    const int lx = static_cast<int>((light.x * 0.5f + 0.5f) * static_cast<float>(w));
    const int ly = static_cast<int>((light.y * 0.5f + 0.5f) * static_cast<float>(h));
    const int r = h / 12;
    const int x0 = std::max(0, lx - r), x1 = std::min(w, lx + r), y0 = std::max(0, ly - r), y1 = std::min(h, ly + r);
    const int box = (x1 - x0) * (y1 - y0);
    ASSERT_GT(box, 0);
    EXPECT_GT(Differing(off, none, x0, x1, y0, y1, 60), box / 4) << "the flare lights up around the light";
}

}  // namespace
}  // namespace tilehop

#endif
