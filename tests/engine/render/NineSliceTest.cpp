#include "engine/render/NineSlice.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(NineSliceTest, CornersKeepTheirSizeAndOversizedBordersShrink) {
    // The rect (10, 0, 20, 10) of a 40 × 20 texture with borders l 4, b 2, r 6, t 3.
    const Vector4 rect{10, 0, 20, 10}, border{4, 2, 6, 3};
    std::array<TexturedQuad, 9> quads;
    ASSERT_EQ(NineSlice({0, 0, 100, 50}, rect, border, 40, 20, quads), 9);
    EXPECT_EQ(quads[0].position, (Vector4{0, 0, 4, 2}));
    EXPECT_EQ(quads[0].uv, (Vector4{0.25f, 0, 14 / 40.0f, 2 / 20.0f}));
    EXPECT_EQ(quads[4].position, (Vector4{4, 2, 94, 47})) << "the centre stretches";
    EXPECT_EQ(quads[8].position, (Vector4{94, 47, 100, 50}));
    EXPECT_EQ(quads[8].uv, (Vector4{24 / 40.0f, 7 / 20.0f, 0.75f, 0.5f}));

    // Narrower than left + right: both shrink in proportion and the middle column vanishes.
    ASSERT_EQ(NineSlice({0, 0, 5, 50}, rect, border, 40, 20, quads), 6);
    EXPECT_EQ(quads[0].position, (Vector4{0, 0, 2, 2}));
    EXPECT_EQ(quads[1].position, (Vector4{2, 0, 5, 2}));

    ASSERT_EQ(NineSlice({1, 2, 3, 4}, {0, 0, 40, 20}, {}, 40, 20, quads), 1) << "no border: one quad";
    EXPECT_EQ(quads[0].uv, (Vector4{0, 0, 1, 1}));
    EXPECT_EQ(NineSlice({0, 0, 0, 0}, rect, border, 40, 20, quads), 0) << "an empty target draws nothing";
}
