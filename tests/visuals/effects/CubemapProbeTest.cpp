/*
 * Checks how a probe scales and mirrors raw RGBA pixels, turns its object's name into file names,
 * and starts and ends a capture as the world steps. The pixel and name checks call static
 * functions on plain values. The capture checks build an object with a renderer and a probe, step
 * the world, and look at what is left behind. Debug mode must be set up before the step that could
 * start a capture.
 */
#include "visuals/effects/CubemapProbe.h"

#include <gtest/gtest.h>

#include <vector>

#include "../VisualsTestFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace tilehop {

namespace {

class CubemapProbeTest : public VisualsTest {
  protected:
    // The renderer is added before the probe and kept in the fixture, so a test can check whether
    // it is shown after a capture.
    CubemapProbe* MakeProbe(const std::string& name) {
        auto* go = world.CreateGameObject(name);
        renderer = go->AddComponent<engine::MeshRenderer>();
        return go->AddComponent<CubemapProbe>();
    }
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(CubemapProbeTest, ResizeSamplesBilinearlyAndFlipMirrorsTheRows) {
    // 2 x 2: black, white / red, blue (rows bottom up).
    const std::vector<uint8_t> src = {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    const std::vector<uint8_t> same = CubemapProbe::Resize(src, 2, 2, 2);
    EXPECT_EQ(same, src);
    const std::vector<uint8_t> one = CubemapProbe::Resize(src, 2, 2, 1);
    ASSERT_EQ(one.size(), 4u);
    EXPECT_EQ(one[0], 0) << "(0, 0) samples the first pixel";
    const std::vector<uint8_t> up = CubemapProbe::Resize(src, 2, 2, 4);
    ASSERT_EQ(up.size(), 64u);
    // Output pixel 1 reads source x = 1 * 2 / 4 = 0.5, so red is 127.5, rounded to 128. Pixel 3
    // reads x = 1.5, which has no right neighbour.
    EXPECT_EQ(up[(0 * 4 + 1) * 4], 128) << "between black and white";
    EXPECT_EQ(up[(0 * 4 + 3) * 4], 255) << "past the last pixel: the last";

    std::vector<uint8_t> flipped = src;
    CubemapProbe::Flip(flipped, 2, 2);
    EXPECT_EQ(std::vector<uint8_t>(flipped.begin(), flipped.begin() + 8),
              std::vector<uint8_t>(src.begin() + 8, src.end()));
    EXPECT_EQ(CubemapProbe::Resize({}, 0, 0, 2), std::vector<uint8_t>(16, 0)) << "no source: black, no crash";
}

TEST_F(CubemapProbeTest, NamesStayInsideTheProbesOwnFolder) {
    struct Case {
        const char* name;
        const char* safe;
    };
    for (const Case& c : {Case{"Probe 1", "Probe_1"}, Case{"../../etc/x", "______etc_x"}, Case{"a/b\\c:d", "a_b_c_d"},
                          Case{"", "Probe"}, Case{"Room-2_b", "Room-2_b"}}) {
        EXPECT_EQ(CubemapProbe::SafeName(c.name), c.safe) << c.name;
    }
    // Each of the three characters in "../" becomes an underscore, so the path gains no extra
    // folder level.
    CubemapProbe* probe = MakeProbe("../Up");
    EXPECT_EQ(probe->FacePath(CubemapProbe::Faces()[0]), persistent / "CubemapProbe/___Up_PositiveY.png");
}

TEST_F(CubemapProbeTest, OutsideDebugModeNothingHappens) {
    CubemapProbe* probe = MakeProbe("Probe");
    world.Step(0.016);
    EXPECT_FALSE(probe->Capturing());
    EXPECT_EQ(world.Find("CubemapCamera"), nullptr);
    EXPECT_TRUE(renderer->Enabled());
}

TEST_F(CubemapProbeTest, InDebugModeWithoutAPictureTheCaptureStopsAndCleansUp) {
    WriteResource("debugMode.txt", "1");
    // The reset follows the file write and precedes the probe, so the probe's first step already
    // runs in debug mode.
    Varel::DebugMode::ResetForTests();
    CubemapProbe* probe = MakeProbe("Probe");
    world.Step(0.016);  // starts, turns the camera and, at the end of the frame, finds no picture
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no drawn picture"));
    EXPECT_FALSE(probe->Capturing());
    EXPECT_EQ(probe->FacesCaptured(), 0);
    world.Step(0.016);
    EXPECT_EQ(world.Find("CubemapCamera"), nullptr) << "the camera is gone";
    EXPECT_TRUE(renderer->Enabled()) << "the renderer shows again";
}

}  // namespace

}  // namespace tilehop
