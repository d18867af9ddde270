#pragma once
// Small PNG files of every colour type, written with libpng for the reader's tests.
#include <png.h>

#include <cstdint>
#include <vector>

namespace pngfixture {

struct ImageDesc {
    int width = 2, height = 2;
    int colorType = PNG_COLOR_TYPE_RGBA;
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<png_color> palette;      // for PNG_COLOR_TYPE_PALETTE
    std::vector<png_byte> paletteAlpha;  // tRNS for a palette
    // Rows top down, packed as libpng expects for the colour type and bit depth.
    std::vector<std::vector<png_byte>> rows;
};

inline void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

inline std::vector<uint8_t> Write(const ImageDesc& s) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(s.width), static_cast<png_uint_32>(s.height), s.bitDepth,
                 s.colorType, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (const auto& r : s.rows) rows.push_back(const_cast<png_bytep>(r.data()));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A w × h RGBA8 image whose pixel (x, y from the top) is (x * 40, y * 40, 200, 255 - x).
inline std::vector<uint8_t> Gradient(int w, int h) {
    ImageDesc s;
    s.width = w;
    s.height = h;
    for (int y = 0; y < h; ++y) {
        std::vector<png_byte> row;
        for (int x = 0; x < w; ++x) {
            row.push_back(static_cast<png_byte>(x * 40));
            row.push_back(static_cast<png_byte>(y * 40));
            row.push_back(200);
            row.push_back(static_cast<png_byte>(255 - x));
        }
        s.rows.push_back(row);
    }
    return Write(s);
}

}  // namespace pngfixture
