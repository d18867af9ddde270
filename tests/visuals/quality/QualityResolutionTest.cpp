#include "visuals/quality/QualityResolution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace tilehop {

namespace {

using Size = QualityResolution::Size;

TEST(QualityResolutionTest, ScalesLargeDisplaysAndRaisesSizesUnderBothFloors) {
    struct Case {
        int width, height;
        float multiplier;
        std::optional<Size> expected;
    };
    const Case cases[] = {
        {1920, 1080, 1.0f, Size{1920, 1080}},  // full size
        {1920, 1080, 0.5f, Size{1280, 720}},   // 960 x 540 is under both floors
        {1920, 1080, 0.75f, Size{1440, 810}},  // above both
        {2400, 1080, 0.5f, Size{1281, 576}},   // 1280 / 2400 rounds up in single precision
        {2160, 1080, 0.5f, Size{1280, 640}},   // raised exactly
        {2400, 1080, 0.55f, Size{1320, 594}},  // only the height is under: kept
        {1280, 720, 0.6f, Size{1280, 720}},    // the smallest display that scales
        {1080, 2400, 0.5f, std::nullopt},      // portrait: the width is too small
        {1080, 2400, 1.0f, std::nullopt},      // whatever the multiplier
        {1600, 700, 0.8f, std::nullopt},       // the height is too small
        {800, 480, 1.0f, std::nullopt},        // small
        {0, 0, 1.0f, std::nullopt},            // unknown
    };
    for (const Case& c : cases) {
        EXPECT_EQ(QualityResolution::For(c.width, c.height, c.multiplier), c.expected)
            << c.width << "x" << c.height << " x " << c.multiplier;
    }
}

TEST(QualityResolutionTest, BrokenMultipliersGiveBoundedSizes) {
    EXPECT_EQ(QualityResolution::For(1920, 1080, std::numeric_limits<float>::quiet_NaN()), (Size{1920, 1080}));
    EXPECT_EQ(QualityResolution::For(1920, 1080, std::numeric_limits<float>::infinity()), (Size{1920, 1080}));
    EXPECT_EQ(QualityResolution::For(1920, 1080, 1e30f), (Size{7680, 4320}));
    EXPECT_EQ(QualityResolution::For(1920, 1080, -1.0f), (Size{1280, 720}));
    EXPECT_EQ(QualityResolution::For(1920, 1080, 0.0f), (Size{1280, 720}));
}

}  // namespace

}  // namespace tilehop
