// Tile tops in the window: the shipped tile's platform, its column's top cap (level with the
// platform's top) and its glow plane (just above it) must not fight for depth. Seen from the
// game camera's direction at the game's distances, every point of a tile's top shows one
// colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/io/Application.h"
#include "engine/render/RenderComponents.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/WindowFixture.h"
#include "engine/template/TemplateRef.h"
#include "gameplay/run/RunComponents.h"
#include "visuals/VisualsComponents.h"
#include "visuals/batching/Batchable.h"

namespace tilehop {

namespace {

using windowtest::Rgb;

class WindowedTileTopTest : public windowtest::WindowTest {
  protected:
    void SetUp() override {
        engine::Application::ResetPathsForTests();  // the packaged assets
        engine::RegisterRenderComponents();
        RegisterRunComponents();
        RegisterVisualsComponents();
        WindowTest::SetUp();
    }

    // A camera looking along the batching's cull direction (the game camera's) at `target`
    // from `distance`, with the game camera's lens.
    engine::Camera* GameCamera(const engine::Vector3& target, float distance) {
        engine::Camera* cam = AddCamera("Main Camera", {0.1f, 0.1f, 0.1f, 1});
        const engine::Vector3 d = Batchable::CullDirection();
        cam->transform()->SetPosition(target - d * distance);
        cam->transform()->SetRotation(engine::Quaternion::LookRotation(d));
        cam->fieldOfView = 50.0f;
        cam->nearClipPlane = 0.3f;
        cam->farClipPlane = 120.0f;
        return cam;
    }

    // The colours of a 7 x 7 grid over the middle of a tile's top at world (x, 0, z).
    std::vector<Rgb> TopColours(const engine::Camera& cam, float x, float z) const {
        std::vector<Rgb> out;
        for (int i = -3; i <= 3; ++i) {
            for (int j = -3; j <= 3; ++j) out.push_back(PixelAt(cam, {x + 0.1f * i, 0.0f, z + 0.1f * j}));
        }
        return out;
    }
};

TEST_F(WindowedTileTopTest, TileTopsShowOneColourAtEveryDistance) {
    engine::TemplateRef ref("Prefabs/Tiles/Basic/Basic LOD0");
    engine::GameObject* tile = ref.Get();
    ASSERT_NE(tile, nullptr);
    // A row of tiles going away from the camera along the view's ground direction, some with
    // their glow shown (the glow plane lies 0.002 above the platform).
    std::vector<engine::Vector3> centres;
    for (int i = 0; i < 10; ++i) {
        const engine::Vector3 at{3.0f * static_cast<float>(i), 0.0f, 3.0f * static_cast<float>(i)};
        engine::GameObject* copy = world_->Instantiate(*tile, at, engine::Quaternion::Identity());
        engine::Transform* glow = copy->transform()->Find("Glow");
        ASSERT_NE(glow, nullptr);
        glow->GetComponent<engine::MeshRenderer>()->SetEnabled(i % 2 == 1);
        centres.push_back(at);
    }
    engine::Camera* cam = GameCamera({0, 0, 0}, 12.0f);
    Frame();
    Frame();
    if (const char* path = std::getenv("TILEHOP_TILE_SHOT")) engine::Screenshot::Capture(path);
    int checked = 0;
    for (size_t i = 0; i < centres.size(); ++i) {
        const engine::Vector3 s = cam->WorldToScreenPoint(centres[i]);
        // Far tiles are a few pixels wide: the grid would reach their edges.
        if (s.z <= 0 || s.z > 25.0f) continue;
        const std::vector<Rgb> colours = TopColours(*cam, centres[i].x, centres[i].z);
        for (const Rgb& c : colours) {
            EXPECT_TRUE(windowtest::Near(c, colours[24], 6))
                << "tile " << i << " (at " << s.z << " from the camera): " << windowtest::ToString(c) << " vs "
                << windowtest::ToString(colours[24]);
        }
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

}  // namespace

}  // namespace tilehop
