// The cube-map probe in a window (debug mode): a red block above the probe and a green one in
// front of it show in the middle of the faces PositiveY and PositiveZ, and the six faces are
// saved in the probe's own folder.
#include <gtest/gtest.h>

#include "engine/sdl/WindowFixture.h"

#if TILEHOP_HAS_WINDOW
#include <string>

#include "core/util/DebugMode.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "engine/render/PrimitiveMeshes.h"
#include "visuals/effects/CubemapProbe.h"

namespace tilehop {

namespace {

class WindowedCubemapProbeTest : public windowtest::WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        engine::Application::SetDataPath(data.Path());
        engine::Application::SetPersistentDataPath(persistent.Path());
        ASSERT_TRUE(engine::FileSystem::WriteAllText(data / "debugMode.txt", "1"));
        Varel::DebugMode::ResetForTests();
    }
    void TearDown() override {
        WindowTest::TearDown();
        engine::Application::ResetPathsForTests();
        Varel::DebugMode::ResetForTests();
    }
    // The middle pixel of a face.
    static windowtest::Rgb Middle(const std::vector<uint8_t>& face, int size) {
        const size_t at =
            (static_cast<size_t>(size / 2) * static_cast<size_t>(size) + static_cast<size_t>(size / 2)) * 4;
        return {face[at], face[at + 1], face[at + 2]};
    }

    testutil::TempDir data, persistent;
};

TEST_F(WindowedCubemapProbeTest, TheFacesShowWhatLiesInTheirDirectionAndAreSaved) {
    AddCamera("Main Camera", {0.1f, 0.1f, 0.1f, 1});
    AddMesh(engine::PrimitiveMeshes::Cube(), {1, 0, 0, 1}, {0, 4, 0}, {3, 1, 3}, "Unlit");
    AddMesh(engine::PrimitiveMeshes::Cube(), {0, 1, 0, 1}, {0, 0, 4}, {3, 3, 1}, "Unlit");
    engine::GameObject* go = world_->CreateGameObject("Room/1");
    auto* probe = go->AddComponent<CubemapProbe>();
    probe->resolution = 32;
    for (int i = 0; i < 12 && probe->FacesCaptured() < 6; ++i) ASSERT_TRUE(runner_->Step());
    ASSERT_EQ(probe->FacesCaptured(), 6);
    const windowtest::Rgb up = Middle(probe->FacePixels()[0], 32);
    const windowtest::Rgb ahead = Middle(probe->FacePixels()[2], 32);
    EXPECT_GT(up.r, 200) << windowtest::ToString(up);
    EXPECT_LT(up.g, 60);
    EXPECT_GT(ahead.g, 200) << windowtest::ToString(ahead);
    EXPECT_LT(ahead.r, 60);
    for (const CubemapProbe::Face& face : CubemapProbe::Faces()) {
        const std::string path = persistent / (std::string("CubemapProbe/Room_1_") + face.name + ".png");
        EXPECT_TRUE(engine::FileSystem::Exists(path)) << path;
    }
    ASSERT_TRUE(runner_->Step());
    EXPECT_EQ(world_->Find("CubemapCamera"), nullptr);
}

}  // namespace

}  // namespace tilehop

#endif
