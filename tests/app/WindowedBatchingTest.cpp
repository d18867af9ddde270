// The game's run in the window drawn twice in one moment: with the renderer's dynamic
// batching and object by object. The pictures match, and the batched one needs fewer draws.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "WindowedGameFixture.h"
#include "engine/sdl/SdlBackend.h"

namespace tilehop {
namespace {

using namespace windowedgame;

class WindowedBatchingTest : public WindowedGameFixture {
  protected:
    // Draws the world as it stands (no step) and reads the picture back.
    std::vector<uint8_t> Draw(bool batching, int& drawCalls, int& batched) {
        engine::SdlBackend& backend = game->Backend();
        backend.SetDynamicBatching(batching);
        backend.Render(game->GetWorld());
        backend.Present();
        drawCalls = backend.Stats().drawCalls;
        batched = backend.Stats().batchedDraws;
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(backend.ReadPixels(rgba, w, h));
        return rgba;
    }
};

TEST_F(WindowedBatchingTest, BatchedRunLooksLikeTheRunDrawnObjectByObject) {
    WindowedOptions options;
    options.demo = true;
    Open(options);
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(StepUntil(Playing, 6.0));
    ASSERT_TRUE(StepFor(1.0));
    int singleDraws = 0, singleBatched = 0, draws = 0, batched = 0;
    const std::vector<uint8_t> single = Draw(false, singleDraws, singleBatched);
    const std::vector<uint8_t> merged = Draw(true, draws, batched);
    game->Backend().SetDynamicBatching(true);
    ASSERT_EQ(single.size(), merged.size());
    int largest = 0;
    size_t differing = 0;
    for (size_t i = 0; i < single.size(); ++i) {
        if (i % 4 == 3) continue;
        const int d = std::abs(static_cast<int>(single[i]) - static_cast<int>(merged[i]));
        largest = std::max(largest, d);
        differing += d > 0;
    }
    EXPECT_LE(largest, 3) << differing << " channels differ";
    EXPECT_EQ(singleBatched, 0);
    EXPECT_GT(batched, 0);
    EXPECT_LT(draws, singleDraws);
}

}  // namespace
}  // namespace tilehop

#endif
