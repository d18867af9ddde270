#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"

using namespace windowtest;

namespace {

// The largest difference of one colour channel between two frames, and where it is.
struct FrameDiff {
    int largest = 0;
    int x = 0, y = 0;
};

FrameDiff Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    FrameDiff d;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        if (i % 4 == 3) continue;
        const int diff = std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
        if (diff > d.largest) {
            d.largest = diff;
            d.x = static_cast<int>(i / 4) % kWidth;
            d.y = static_cast<int>(i / 4) / kWidth;
        }
    }
    return d;
}

}  // namespace

class WindowDynamicBatchingTest : public WindowTest {
  protected:
    // The frame drawn object by object, then batched: the pictures must match, and the
    // batched frame has `wantDraws` GL draws.
    void ExpectSamePicture(int wantDraws) {
        backend_->SetDynamicBatching(false);
        Frame();
        const std::vector<uint8_t> single = pixels_;
        const int singleDraws = backend_->Stats().drawCalls;
        EXPECT_EQ(backend_->Stats().batchedDraws, 0);
        backend_->SetDynamicBatching(true);
        Frame();
        const FrameDiff d = Compare(single, pixels_);
        EXPECT_LE(d.largest, 3) << "at " << d.x << "," << d.y << ": " << ToString(Pixel(d.x, d.y));
        EXPECT_EQ(backend_->Stats().drawCalls, wantDraws) << "object by object: " << singleDraws;
    }
};

TEST_F(WindowDynamicBatchingTest, NeighbouringDrawsShareOneDrawAndLookTheSame) {
    AddCamera("Main Camera", Color{0, 0, 0.3f, 1});
    GameObject* sun = world_->CreateGameObject("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetRotation(Quaternion::Euler(30, 40, 0));
    // Lit cubes of three colours, turned, scaled unevenly and mirrored (normals by the
    // inverse transpose, the mirrored winding turned round).
    const Vector3 turns[] = {{0, 0, 0}, {20, 35, 0}, {-40, 10, 25}, {0, 60, 45}};
    for (int i = 0; i < 4; ++i) {
        GameObject* cube = AddMesh(PrimitiveMeshes::Cube(), Color{0.2f * static_cast<float>(i), 0.8f, 0.4f, 1},
                                   {-2.4f + 1.6f * static_cast<float>(i), 0.9f, 0}, {0.8f, 1.1f, 0.6f});
        cube->transform()->SetRotation(Quaternion::Euler(turns[i].x, turns[i].y, turns[i].z));
        if (i == 2) cube->transform()->SetLocalScale({-0.8f, 1.1f, 0.6f});
    }
    // Transparent quads overlapping in their order: blending depends on it.
    for (int i = 0; i < 3; ++i) {
        GameObject* quad = AddMesh(PrimitiveMeshes::Quad(), Color{1, 0.3f * static_cast<float>(i), 0, 0.5f},
                                   {-1.0f + 0.5f * static_cast<float>(i), -0.9f, -0.1f * static_cast<float>(i)},
                                   {1.2f, 1.2f, 1}, "Unlit");
        quad->GetComponent<MeshRenderer>()->SharedMaterial()->SetRenderQueue(3000);
    }
    // Textured additive glows sharing a texture, one with its own texture scale.
    auto tex = std::make_shared<Texture>("Stripes", 2, 1);
    ASSERT_TRUE(tex->SetPixels32({255, 255, 255, 255, 60, 60, 60, 255}));
    for (int i = 0; i < 3; ++i) {
        GameObject* glow = AddMesh(PrimitiveMeshes::Quad(), Color{0, 0.5f, 1, 0.8f},
                                   {1.4f + 0.3f * static_cast<float>(i), -0.9f, 0}, {0.8f, 0.8f, 1}, "Glow");
        auto mat = glow->GetComponent<MeshRenderer>()->SharedMaterial();
        mat->SetTexture("_MainTex", tex);
        if (i == 2) mat->SetTextureScale("_MainTex", {3, 1});
    }
    // One draw for the cubes, one for the quads, one for the two glows of one texture scale
    // and one for the last glow.
    ExpectSamePicture(4);
    EXPECT_EQ(backend_->Stats().batchedDraws, 9);
}

TEST_F(WindowDynamicBatchingTest, LargeMeshesAndOtherStatesBreakABatch) {
    struct Case {
        const char* name;
        int middleVertices;  // the middle object's mesh: a grid of about this many vertices
        const char* middleShader;
        int wantDraws;
    };
    const Case cases[] = {
        {"all small and alike", 4, "Lit", 1},
        {"a mesh over the limit draws alone between two", 2500, "Lit", 3},
        {"another shader between two", 4, "Glow", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        world_ = std::make_unique<World>();
        runner_ = std::make_unique<WindowRunner>(*world_, *backend_, 1.0 / 64.0);
        AddCamera("Main Camera", Color{0, 0, 0, 1});
        AddMesh(PrimitiveMeshes::Quad(), Color{1, 0, 0, 1}, {-1.5f, 0, 0});
        std::shared_ptr<Mesh> middle = PrimitiveMeshes::Quad();
        if (c.middleVertices > 4) {
            middle = std::make_shared<Mesh>("Grid");
            const int side = 50;  // 51 x 51 vertices
            std::vector<Vector3> v;
            std::vector<uint32_t> tris;
            for (int y = 0; y <= side; ++y)
                for (int x = 0; x <= side; ++x)
                    v.push_back({static_cast<float>(x) / side - 0.5f, static_cast<float>(y) / side - 0.5f, 0});
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    const auto i = static_cast<uint32_t>(y * (side + 1) + x);
                    tris.insert(tris.end(), {i, i + side + 1, i + 1, i + 1, i + side + 1, i + side + 2});
                }
            ASSERT_TRUE(middle->SetVertices(v));
            ASSERT_TRUE(middle->SetTriangles(tris, 0));
        }
        AddMesh(middle, Color{0, 1, 0, 1}, {0, 0, 0}, {1, 1, 1}, c.middleShader);
        AddMesh(PrimitiveMeshes::Quad(), Color{0, 0, 1, 1}, {1.5f, 0, 0});
        ExpectSamePicture(c.wantDraws);
    }
}

#endif
