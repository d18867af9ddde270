/*
 * Turns PNG bytes or a PNG file into pixels, stopping at the first fault. Decode walks the chunks,
 * joins the IDAT data, inflates it in one go and then undoes each row's filter using pixels it has
 * already rebuilt. A fault leaves its reason in the image's error, so callers check ok() before
 * reading pixels; the width and height may already be set on a failed image.
 */
#pragma once
// A strict little PNG reader for tests: 8-bit RGBA, no interlace, every chunk's CRC checked,
// the chunks in IHDR ... IDAT ... IEND order, all five row filters.
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testpng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first
    std::string error;
    bool ok() const { return error.empty(); }
    // A pixel with y counted from the bottom (as the engine does).
    const uint8_t* At(int x, int yFromBottom) const {
        // Rows are stored top first, so y is mirrored: in an image 4 high, y 0 reads row 3. The
        // caller keeps x and y inside the image.
        return rgba.data() +
               (static_cast<size_t>(height - 1 - yFromBottom) * static_cast<size_t>(width) + static_cast<size_t>(x)) *
                   4;
    }
};

// PNG stores its integers with the highest byte first.
inline uint32_t U32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

inline Image Decode(const std::vector<uint8_t>& bytes) {
    Image img;
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The comma operator sets the error first and then returns the image; the other early returns
    // work the same way.
    if (bytes.size() < 8 || !std::equal(sig, sig + 8, bytes.begin())) return img.error = "signature", img;
    std::vector<uint8_t> idat;
    size_t at = 8;
    bool sawHeader = false, sawEnd = false;
    // A chunk takes 12 bytes besides its data: length, type and CRC, 4 each.
    while (at + 12 <= bytes.size() && !sawEnd) {
        const uint32_t len = U32(&bytes[at]);
        if (at + 12 + len > bytes.size()) return img.error = "chunk past the end", img;
        const std::string type(bytes.begin() + static_cast<long>(at) + 4, bytes.begin() + static_cast<long>(at) + 8);
        const uint8_t* data = &bytes[at + 8];
        const uint32_t crc = U32(&bytes[at + 8 + len]);
        // The CRC covers the type and the data but not the length field.
        if (crc32(0L, &bytes[at + 4], 4 + len) != crc) return img.error = "bad CRC in " + type, img;
        if (type == "IHDR") {
            if (len != 13) return img.error = "IHDR length", img;
            img.width = static_cast<int>(U32(data));
            img.height = static_cast<int>(U32(data + 4));
            // Depth 8 and colour type 6 mean RGBA8; the other three bytes are compression, filter
            // method and interlace.
            if (data[8] != 8 || data[9] != 6 || data[10] || data[11] || data[12]) return img.error = "not RGBA8", img;
            sawHeader = true;
        } else if (type == "IDAT") {
            if (!sawHeader) return img.error = "IDAT before IHDR", img;
            // The IDAT chunks together form one zlib stream, so they are joined before inflating.
            idat.insert(idat.end(), data, data + len);
        } else if (type == "IEND") {
            sawEnd = true;
        }
        at += 12 + len;
    }
    if (!sawHeader || !sawEnd) return img.error = "missing IHDR or IEND", img;
    if (at != bytes.size()) return img.error = "bytes after IEND", img;
    const size_t stride = static_cast<size_t>(img.width) * 4;
    // Each row has a filter byte in front: a 2 × 3 image needs (8 + 1) * 3 = 27 bytes.
    std::vector<uint8_t> raw((stride + 1) * static_cast<size_t>(img.height));
    uLongf rawSize = static_cast<uLongf>(raw.size());
    // rawSize goes in as the capacity and comes back as the bytes written; a short stream would
    // leave rows unfilled.
    if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawSize != raw.size())
        return img.error = "inflate", img;
    img.rgba.assign(stride * static_cast<size_t>(img.height), 0);
    for (size_t y = 0; y < static_cast<size_t>(img.height); ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        uint8_t* out = &img.rgba[y * stride];
        const uint8_t* up = y ? &img.rgba[(y - 1) * stride] : nullptr;
        for (size_t i = 0; i < stride; ++i) {
            // The bytes to the left, above and above left, one pixel being 4 bytes; those outside
            // the image count as 0.
            const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
            int pred = 0;
            switch (filter) {
                case 0: pred = 0; break;
                case 1: pred = a; break;
                case 2: pred = b; break;
                case 3: pred = (a + b) / 2; break;
                case 4: {
                    // Picks the neighbour nearest to a + b - c, ties going to a, then b. With a
                    // 10, b 20, c 12, p is 18, the distances are 8, 2 and 6, and b wins.
                    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                    pred = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                    break;
                }
                default: return img.error = "filter", img;
            }
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            out[i] = static_cast<uint8_t>(in[i] + pred);
        }
    }
    return img;
}

inline Image Load(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        Image img;
        img.error = "cannot open " + path;
        return img;
    }
    return Decode(std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {}));
}

}  // namespace testpng
