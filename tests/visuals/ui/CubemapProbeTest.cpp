/*
 * Checks the probe's static image and name helpers on small hand-made input, then whole captures
 * run frame by frame. For the captures the fixture swaps the screen read for a function that notes
 * the state of the capture camera and of the probe's renderer at that moment and returns a flat
 * grey picture. A capture spreads over several frames, so the tests step the world until it ends
 * and only then look at faces, files and leftovers. Debug mode is switched by a resource file,
 * which has to be written before the probe gets its first frame.
 */
#include <cmath>
#include <string>
#include <vector>

#include "WidgetsFixture.h"
#include "engine/io/FileSystem.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "visuals/ui/CubemapProbe.h"

namespace tilehop {
namespace {

TEST(CubemapProbeImages, ResizeSamplesBilinearlyAtTexelCentresAndFlipMirrorsRows) {
    // One row 0, 200 (red channel) stretched to four pixels.
    const std::vector<uint8_t> row = {0, 0, 0, 255, 200, 0, 0, 255};
    const std::vector<uint8_t> wide = CubemapProbe::Resize(row, 2, 1, 4, 1);
    ASSERT_EQ(wide.size(), 16u);
    // The values fit samples taken at j / 4 of the width, with the source texel centres at 0.25
    // and 0.75: j = 0 lies before the first centre and is clamped to 0, j = 1 hits it, j = 2 is
    // halfway and gives 100, j = 3 hits the second and gives 200.
    const int reds[4] = {0, 0, 100, 200};
    for (int j = 0; j < 4; ++j) EXPECT_EQ(wide[static_cast<size_t>(j) * 4], reds[j]) << j;
    EXPECT_EQ(wide[3], 255);
    // Shrinking picks between texels; a bad size gives black rather than reading past the end.
    EXPECT_EQ(CubemapProbe::Resize(row, 2, 1, 1, 1)[0], 0);
    // The row has 8 bytes where 3 x 3 pixels need 36. The answer still has the requested size, 2 x
    // 2 x 4 = 16 bytes, with alpha zero too.
    EXPECT_EQ(CubemapProbe::Resize(row, 3, 3, 2, 2), std::vector<uint8_t>(16, 0));

    // One pixel wide and three rows high, so the outer rows swap and the middle one stays.
    const std::vector<uint8_t> column = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    EXPECT_EQ(CubemapProbe::Flip(column, 1, 3), (std::vector<uint8_t>{3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1}));
}

TEST(CubemapProbeImages, FileNamesNeverLeaveTheFolder) {
    // Characters are replaced one for one: the six of "../../" become six underscores. An empty
    // name gets a fallback, so the file name still has a stem.
    const std::pair<const char*, const char*> cases[] = {
        {"Probe 1", "Probe 1"}, {"../../etc/passwd", "______etc_passwd"}, {"a/b\\c:d", "a_b_c_d"},
        {"", "Probe"},          {"Hall-East_2", "Hall-East_2"},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(CubemapProbe::SanitisedName(name), expected) << name;
}

class CubemapProbeTest : public WidgetsTest {
  protected:
    // Each call points the renderer member at the new probe's renderer. The read function looks at
    // that member, so after a second call it reports on the latest probe only.
    CubemapProbe* AddProbe(const char* name) {
        engine::GameObject* go = world.CreateGameObject(name);
        go->transform()->SetPosition({1, 2, 3});
        renderer = go->AddComponent<engine::MeshRenderer>();
        auto* probe = go->AddComponent<CubemapProbe>();
        probe->resolution = 8;
        probe->readScreen = [this](std::vector<uint8_t>& rgba, int& w, int& h) {
            engine::GameObject* cam = world.Find("CubemapCamera");
            // Failing here leaves no rotation behind, so the number of rotations counts the reads
            // made while the capture camera existed.
            if (cam == nullptr) return false;
            rotations.push_back(cam->transform()->Rotation());
            const auto* c = cam->GetComponent<engine::Camera>();
            fov = c->fieldOfView;
            depth = c->depth;
            rendererShownWhileReading = renderer->Enabled();
            w = 4;
            h = 2;
            // 4 x 2 pixels of 4 bytes, alpha also 90. The size differs from the resolution of 8 on
            // purpose of the test: the faces must be resized to 8 x 8.
            rgba.assign(32, 90);
            return screenReadable;
        };
        return probe;
    }
    std::string Folder() const { return engine::FileSystem::Combine(data.Path(), "CubemapProbe"); }

    engine::MeshRenderer* renderer = nullptr;
    std::vector<engine::Quaternion> rotations;
    float fov = 0, depth = 0;
    // Starts as true, so the later check for false can only pass if a read really took place.
    bool rendererShownWhileReading = true;
    bool screenReadable = true;
};

TEST_F(CubemapProbeTest, InDebugModeCapturesSixFacesIntoItsOwnFolder) {
    WriteResource("debugMode.txt", "1");
    world.CreateGameObject("Main Camera")->AddComponent<engine::Camera>()->depth = 3;
    CubemapProbe* probe = AddProbe("Hall/../Probe");
    // The first frame runs unconditionally because the probe is not capturing before it has
    // started; the limit of 30 stops a capture that never ends.
    for (int i = 0; i < 30 && (i == 0 || probe->Capturing()); ++i) Frames(1);
    ASSERT_FALSE(probe->Capturing());
    Frames(1);  // the camera's destruction

    ASSERT_EQ(rotations.size(), 6u);
    for (size_t f = 0; f < 6; ++f) {
        const engine::Quaternion want = engine::Quaternion::Euler(CubemapProbe::kFaces[f].euler);
        // A quaternion and its negative are the same rotation, hence the absolute value of the dot
        // product.
        EXPECT_NEAR(std::abs(engine::Quaternion::Dot(rotations[f], want)), 1.0f, 1e-5f) << f;
        // The slash, two dots and slash in "Hall/../Probe" become the four underscores.
        const std::string file = engine::FileSystem::Combine(
            Folder(), std::string("Hall____Probe_") + CubemapProbe::kFaces[f].name + ".png");
        EXPECT_TRUE(engine::FileSystem::Exists(file)) << file;
        ASSERT_TRUE(probe->Faces()[f]);
        EXPECT_EQ(probe->Faces()[f]->Width(), 8);
        // The grey survives the resize unchanged, while alpha comes out as 1 although the picture
        // had 90.
        EXPECT_EQ(probe->Faces()[f]->GetPixel(3, 3), (engine::Color{90 / 255.0f, 90 / 255.0f, 90 / 255.0f, 1}));
    }
    EXPECT_EQ(fov, 90.0f);
    EXPECT_GT(depth, 3.0f);
    EXPECT_FALSE(rendererShownWhileReading);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(world.Find("CubemapCamera"), nullptr);
}

TEST_F(CubemapProbeTest, OutsideDebugModeOrWithoutAPictureNothingIsLeftBehind) {
    CubemapProbe* quiet = AddProbe("Quiet");
    Frames(5);
    EXPECT_FALSE(quiet->Capturing());
    EXPECT_TRUE(rotations.empty());
    EXPECT_FALSE(engine::FileSystem::Exists(Folder()));

    WriteResource("debugMode.txt", "1");
    screenReadable = false;
    CubemapProbe* blind = AddProbe("Blind");
    Frames(5);
    EXPECT_FALSE(blind->Capturing());
    // One failed read ends the capture without another try in the remaining frames. The first
    // probe adds nothing either, although debug mode is on by now.
    EXPECT_EQ(rotations.size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no picture of the screen"));
    Frames(1);
    EXPECT_EQ(world.Find("CubemapCamera"), nullptr);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_FALSE(engine::FileSystem::Exists(Folder()));
}

}  // namespace
}  // namespace tilehop
