/*
 * Decodes PNG bytes held in memory with PngReader::Decode and compares size, pixels and error,
 * then loads PNG files from disk through Texture::LoadAsset. Valid input comes from the libpng
 * writer in pngfixture, while HeaderOnly assembles headers by hand, which allows sizes such as a
 * width of zero. Decoded rows run bottom up, so TopDown flips y and the expectations can follow
 * the order in the file. The texture test changes the static data path and puts it back at its
 * end.
 */
#include "engine/render/PngReader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/render/Asset.h"
#include "engine/render/Texture.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/render/PngFixtures.h"

using namespace engine;

namespace {

using Rgba = std::array<int, 4>;

// Pixel (x, y) counted from the top, as the PNG file stores it.
Rgba TopDown(const PngImage& img, int x, int y) {
    // In a 2 × 2 image (1, 1) from the top is row 0 of the buffer, column 1, and starts at byte (0
    // * 2 + 1) * 4 = 4. The casts come before the multiplication so that the product is not
    // computed in int.
    const size_t at = (static_cast<size_t>(img.height - 1 - y) * static_cast<size_t>(img.width) + x) * 4;
    return {img.rgba[at], img.rgba[at + 1], img.rgba[at + 2], img.rgba[at + 3]};
}

// PNG stores integers with the high byte first: 13 becomes 0, 0, 0, 13.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// A signature and an IHDR chunk with a correct CRC, nothing else.
std::vector<uint8_t> HeaderOnly(uint32_t width, uint32_t height) {
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutU32(png, 13);
    // A chunk's CRC covers its type and data but not its length, so the sum has to start here.
    const size_t type = png.size();
    png.insert(png.end(), {'I', 'H', 'D', 'R'});
    PutU32(png, width);
    PutU32(png, height);
    // Bit depth 8, colour type 6 (RGBA), then compression 0, filter 0 and no interlacing.
    png.insert(png.end(), {8, 6, 0, 0, 0});
    // 17 bytes are summed: 4 of type, 4 of width, 4 of height and the 5 single bytes.
    PutU32(png, static_cast<uint32_t>(crc32(0, png.data() + type, 17)));
    return png;
}

}  // namespace

TEST(PngReaderTest, EveryColourTypeBecomesRgba8BottomUp) {
    using pngfixture::ImageDesc;
    struct Case {
        const char* name;
        ImageDesc desc;
        Rgba topLeft, bottomRight;
    };
    ImageDesc rgb;
    rgb.colorType = PNG_COLOR_TYPE_RGB;
    rgb.rows = {{10, 20, 30, 0, 0, 0}, {0, 0, 0, 40, 50, 60}};
    ImageDesc gray;
    gray.colorType = PNG_COLOR_TYPE_GRAY;
    gray.rows = {{77, 0}, {0, 200}};
    ImageDesc grayAlpha;
    grayAlpha.colorType = PNG_COLOR_TYPE_GRAY_ALPHA;
    grayAlpha.rows = {{77, 128, 0, 0}, {0, 0, 9, 1}};
    ImageDesc gray1;
    gray1.colorType = PNG_COLOR_TYPE_GRAY;
    gray1.bitDepth = 1;
    gray1.rows = {{0x80}, {0x40}};  // (0, 0) and (1, 1) white
    ImageDesc palette;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.palette = {{255, 0, 0}, {0, 255, 0}};
    // A tRNS list may be shorter than the palette; entries past its end count as opaque.
    palette.paletteAlpha = {0};  // index 0 transparent, index 1 opaque
    palette.rows = {{0, 1}, {1, 1}};
    ImageDesc rgba16;
    rgba16.colorType = PNG_COLOR_TYPE_RGBA;
    rgba16.bitDepth = 16;
    // Samples are byte pairs, high byte first. The 0xfe00 in the second row tells cutting from
    // rescaling: its high byte is 0xfe, while 65024 / 257 would round to 0xfd.
    rgba16.rows = {{0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0},
                   {0, 0, 0, 0, 0, 0, 0, 0, 0xfe, 0, 0x01, 0, 0x80, 0, 0x7f, 0}};
    const Case cases[] = {
        {"rgb", rgb, {10, 20, 30, 255}, {40, 50, 60, 255}},
        {"gray", gray, {77, 77, 77, 255}, {200, 200, 200, 255}},
        {"gray + alpha", grayAlpha, {77, 77, 77, 128}, {9, 9, 9, 1}},
        {"1-bit gray", gray1, {255, 255, 255, 255}, {255, 255, 255, 255}},
        {"palette with transparency", palette, {255, 0, 0, 0}, {0, 255, 0, 255}},
        {"16-bit rgba keeps the high bytes", rgba16, {0x12, 0x56, 0x9a, 0xff}, {0xfe, 0x01, 0x80, 0x7f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PngImage img = PngReader::Decode(pngfixture::Write(c.desc));
        ASSERT_TRUE(img.ok) << img.error;
        ASSERT_EQ(img.width, 2);
        ASSERT_EQ(img.height, 2);
        // 2 × 2 pixels of 4 bytes. This must be an assert, because TopDown indexes the buffer
        // without a check of its own.
        ASSERT_EQ(img.rgba.size(), 16u);
        EXPECT_EQ(TopDown(img, 0, 0), c.topLeft);
        EXPECT_EQ(TopDown(img, 1, 1), c.bottomRight);
    }
    // Bits are packed from the high end of the byte: 0x80 sets only x = 0 in the top row, so (1,
    // 0) stays black.
    EXPECT_EQ(TopDown(PngReader::Decode(pngfixture::Write(gray1)), 1, 0), (Rgba{0, 0, 0, 255}));
}

TEST(PngReaderTest, InterlacedImageEqualsThePlainOne) {
    pngfixture::ImageDesc desc;
    // Adam7 repeats an 8 × 8 pattern, so 9 columns start a second block and 7 rows leave the first
    // one incomplete.
    desc.width = 9;
    desc.height = 7;
    for (int y = 0; y < desc.height; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < desc.width; ++x) row.insert(row.end(), {png_byte(x * 20), png_byte(y * 30), 7, 255});
        desc.rows.push_back(row);
    }
    const PngImage plain = PngReader::Decode(pngfixture::Write(desc));
    desc.interlaced = true;
    const PngImage interlaced = PngReader::Decode(pngfixture::Write(desc));
    ASSERT_TRUE(plain.ok && interlaced.ok) << plain.error << interlaced.error;
    EXPECT_EQ(plain.rgba, interlaced.rgba);
    EXPECT_EQ(TopDown(plain, 8, 6), (Rgba{160, 180, 7, 255}));
    // Byte 1 is the green of (0, 6) from the top, 6 * 30 = 180; a buffer in file order would hold
    // 0 there.
    EXPECT_EQ(plain.rgba[0 + 1], 180) << "row 0 of the result is the file's last row";
}

TEST(PngReaderTest, BrokenInputGivesAnErrorAndNoPixels) {
    const std::vector<uint8_t> good = pngfixture::Gradient(4, 4);
    ASSERT_TRUE(PngReader::Decode(good).ok);
    std::vector<uint8_t> badCrc = good;
    // Signature 8, length 4, type 4 and data 13 bytes put this CRC at bytes 29 to 32.
    badCrc[30] ^= 0xff;  // inside the IHDR CRC
    std::vector<uint8_t> badData = good;
    // IDAT starts at byte 33 and its data at 41, so its first four data bytes stay as they are.
    // The loop stops short of the last 12 bytes, the IEND chunk, but does change IDAT's own CRC.
    for (size_t i = 45; i + 12 < badData.size(); ++i) badData[i] ^= 0x5a;  // the compressed rows
    std::vector<uint8_t> hugeText = HeaderOnly(1, 1);                      // a text chunk that claims 256 MB
    // The length field promises 268435466 bytes of data, yet only the six bytes of "Title" and its
    // terminator follow the type.
    PutU32(hugeText, 0x1000000a);
    hugeText.insert(hugeText.end(), {'t', 'E', 'X', 't', 'T', 'i', 't', 'l', 'e', 0});
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // Only the last case lowers the cap: its 4 × 4 image decodes under the default and must
        // fail under 3.
        int maxSize = PngReader::kMaxSize;
    };
    const Case cases[] = {
        {"empty", {}},
        {"not a PNG", {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
        {"signature only", std::vector<uint8_t>(good.begin(), good.begin() + 8)},
        {"cut in the middle", std::vector<uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
        {"header CRC wrong", badCrc},
        {"image data scrambled", badData},
        {"header without image data", HeaderOnly(4, 4)},
        {"chunk longer than the file", hugeText},
        {"zero width", HeaderOnly(0, 4)},
        {"wider than the cap", HeaderOnly(PngReader::kMaxSize + 1, 1)},
        {"taller than the cap", HeaderOnly(1, 0x7fffffff)},
        {"larger than the caller's cap", good, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PngImage img = PngReader::Decode(c.bytes, c.maxSize);
        EXPECT_FALSE(img.ok);
        EXPECT_FALSE(img.error.empty());
        EXPECT_TRUE(img.rgba.empty());
        EXPECT_EQ(img.width, 0);
    }
}

TEST(PngReaderTest, TextureResourcesDecodeOrFallBackToWhite) {
    testutil::TempDir dir;
    Application::SetDataPath(dir.Path());
    const std::vector<uint8_t> good = pngfixture::Gradient(3, 2);
    std::ofstream(dir / "Good.png", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), good.size());
    // Twenty bytes hold the signature, IHDR's length and type, and the width, but end before the
    // height.
    std::ofstream(dir / "Broken.png", std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 20);

    auto tex = Texture::LoadAsset("Good");
    ASSERT_TRUE(tex);
    // With two rows, y = 1 from the bottom is the file's first row: red 2 * 40, green 0, blue 200,
    // alpha 255 - 2.
    EXPECT_EQ(tex->GetPixel(2, 1), (Color{80 / 255.0f, 0, 200 / 255.0f, 253 / 255.0f})) << "(2, 0) from the top";

    LogCapture log;
    auto broken = Texture::LoadAsset("Broken");
    ASSERT_TRUE(broken);
    EXPECT_TRUE(broken->isPlaceholder);
    EXPECT_EQ(broken->GetPixel(0, 0), Color::White());
    EXPECT_TRUE(log.Contains(LogSeverity::Error, "Broken"));
    EXPECT_EQ(Texture::LoadAsset("Missing"), nullptr);
    // The two failures differ in their result: a file that does not decode gives a white
    // placeholder, an absent one gives null. Together they log two errors.
    EXPECT_EQ(log.Count(LogSeverity::Error), 2u);
    Application::ResetPathsForTests();
}
