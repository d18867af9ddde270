#if TILEHOP_HAS_WINDOW
#include <string>
#include <vector>

#include "WindowFixture.h"

using namespace windowtest;

namespace {

constexpr int kQuadsPerBlock = 512;  // 3,072 indices: one cull block of a long list

// One long mesh of small unit quads facing the camera, 6 indices each, in the order given: quad
// i at (xs[i], 0, 0), 0.5 wide.
std::shared_ptr<Mesh> Strip(const std::vector<float>& xs) {
    auto mesh = std::make_shared<Mesh>("Strip");
    std::vector<Vector3> v;
    std::vector<uint32_t> tris;
    for (float x : xs) {
        const auto i = static_cast<uint32_t>(v.size());
        v.insert(v.end(),
                 {{x - 0.25f, -0.25f, 0}, {x - 0.25f, 0.25f, 0}, {x + 0.25f, 0.25f, 0}, {x + 0.25f, -0.25f, 0}});
        tris.insert(tris.end(), {i, i + 1, i + 2, i, i + 2, i + 3});
    }
    EXPECT_TRUE(mesh->SetVertices(v));
    EXPECT_TRUE(mesh->SetTriangles(tris, 0));
    return mesh;
}

// Quads of `blocks` blocks: block b's quads all at x = where[b] (stacked), far ones out of view.
std::vector<float> Blocks(const std::vector<float>& where, int lastBlockQuads = kQuadsPerBlock) {
    std::vector<float> xs;
    for (size_t b = 0; b < where.size(); ++b) {
        const int n = b + 1 == where.size() ? lastBlockQuads : kQuadsPerBlock;
        for (int q = 0; q < n; ++q) xs.push_back(where[b]);
    }
    return xs;
}

}  // namespace

class WindowBlockCullingTest : public WindowTest {};

TEST_F(WindowBlockCullingTest, LongListsDrawOnlyTheBlocksInViewAndLookTheSame) {
    struct Case {
        const char* name;
        std::vector<float> xs;
        int wantDraws, wantIndices;
        bool shown;  // the quad at the centre of the view is drawn
    };
    const std::vector<float> longStrip = [] {
        // 2,048 quads about half a unit apart; the view's centre in the middle of the third block.
        std::vector<float> xs;
        for (int i = 0; i < 4 * kQuadsPerBlock; ++i)
            xs.push_back(static_cast<float>(i - 5 * kQuadsPerBlock / 2) * 1000.0f / (4 * kQuadsPerBlock));
        return xs;
    }();
    const Case cases[] = {
        {"a long strip: only the block in view", longStrip, 1, 6 * kQuadsPerBlock, true},
        {"first and last block in view: one draw of everything", Blocks({0, 300, 300, 0}), 1, 24 * kQuadsPerBlock,
         true},
        {"only a middle block in view, a short last block", Blocks({-300, 0, 300}, 10), 1, 6 * kQuadsPerBlock, true},
        {"no block in view, though the mesh's box is", Blocks({-300, 300}), 0, 0, false},
        {"a short list is drawn whole", Blocks({300, 0}, kQuadsPerBlock / 2), 1, 9 * kQuadsPerBlock, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        world_ = std::make_unique<World>();
        runner_ = std::make_unique<WindowRunner>(*world_, *backend_, 1.0 / 64.0);
        Camera* cam = AddCamera("Main Camera", Color{0, 0, 0, 1});
        AddMesh(Strip(c.xs), Color{1, 0.5f, 0, 1}, {0, 0, 0}, {1, 1, 1}, "Unlit");
        Frame();
        EXPECT_EQ(backend_->Stats().drawCalls, c.wantDraws);
        EXPECT_EQ(backend_->Stats().indices, c.wantIndices);
        const Rgb centre = PixelAt(*cam, {0, 0, 0});
        EXPECT_TRUE(Near(centre, c.shown ? Rgb{255, 128, 0} : Rgb{0, 0, 0}, 2)) << ToString(centre);
        // Beside the quads: the background.
        EXPECT_TRUE(Near(PixelAt(*cam, {0, 1.0f, 0}), Rgb{0, 0, 0}, 2));
    }
}

#endif
