/*
 * Encodes generated pixels with PngWriter and reads them back with the separate test decoder, so
 * the writer is not checked against itself. Further tests cover refused sizes, replacing a file on
 * disk, and failures that have to leave an error in the log. Screenshot capture is tested only for
 * the case without a window.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "../io/TempDir.h"
#include "PngDecode.h"
#include "engine/core/Log.h"
#include "engine/sdl/PngWriter.h"
#include "engine/sdl/Screenshot.h"

using engine::PngWriter;

namespace {

// The i / 5 term keeps the bytes from repeating every 256. Without it all rows of the 64 pixel
// wide case, 256 bytes each, would be equal and swapped rows would go unnoticed.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 37 + i / 5);
    return px;
}

}  // namespace

TEST(PngWriterTest, RoundTripKeepsEveryPixelAndRowOrder) {
    struct Case {
        int w, h;
        bool bottomUp;
    };
    for (const Case& c : {Case{1, 1, false}, Case{3, 2, false}, Case{3, 2, true}, Case{64, 33, true}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.bottomUp ? " bottom-up" : " top-down"));
        const auto px = Pattern(c.w, c.h);
        const testpng::Image img = testpng::Decode(PngWriter::Encode(c.w, c.h, px, c.bottomUp));
        ASSERT_TRUE(img.ok()) << img.error;
        ASSERT_EQ(img.width, c.w);
        ASSERT_EQ(img.height, c.h);
        const size_t stride = static_cast<size_t>(c.w) * 4;
        for (int y = 0; y < c.h; ++y) {
            // The decoder returns the top row first, so for bottom-up input of height 33 its row 0
            // has to equal source row 32.
            const int src = c.bottomUp ? c.h - 1 - y : y;
            ASSERT_TRUE(std::equal(img.rgba.begin() + static_cast<long>(y * stride),
                                   img.rgba.begin() + static_cast<long>((y + 1) * stride),
                                   px.begin() + static_cast<long>(src * stride)))
                << "row " << y;
        }
    }
}

TEST(PngWriterTest, RefusesPixelsThatDoNotMatchTheSize) {
    engine::LogCapture log;
    const auto px = Pattern(2, 2);
    // 3 × 2 needs 24 bytes and gets 16. The next two would pass a check of the product alone: 0 ×
    // 0 matches no bytes, and -2 × -2 matches 16.
    EXPECT_TRUE(PngWriter::Encode(3, 2, px).empty());
    EXPECT_TRUE(PngWriter::Encode(0, 0, {}).empty());
    EXPECT_TRUE(PngWriter::Encode(-2, -2, px).empty());
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 3u);
}

TEST(PngWriterTest, WriteReplacesTheFileWholeAndFailsCleanly) {
    testutil::TempDir dir;
    const std::string path = dir / "shot.png";
    ASSERT_TRUE(PngWriter::Write(path, 4, 4, Pattern(4, 4)));
    // A different size, so the reading below can tell the second image from the first.
    ASSERT_TRUE(PngWriter::Write(path, 2, 3, Pattern(2, 3)));
    const testpng::Image img = testpng::Load(path);
    ASSERT_TRUE(img.ok()) << img.error;
    EXPECT_EQ(img.width, 2);
    EXPECT_EQ(img.height, 3);
    // No temporary file may stay behind next to the finished one.
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

    engine::LogCapture log;
    EXPECT_FALSE(PngWriter::Write(dir / "missing/folder/shot.png", 2, 2, Pattern(2, 2)));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "PngWriter.Write"));
    // A refused image leaves the earlier file as it was.
    EXPECT_FALSE(PngWriter::Write(path, 5, 5, Pattern(2, 2)));
    // Width 2 comes from the second write; the refused one asked for 5.
    EXPECT_EQ(testpng::Load(path).width, 2);
}

TEST(ScreenshotTest, FailsWithoutAWindow) {
    engine::LogCapture log;
    EXPECT_FALSE(engine::Screenshot::Capture("unused.png"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Screenshot.Capture"));
    EXPECT_FALSE(std::filesystem::exists("unused.png"));
}
